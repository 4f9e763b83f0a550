// Messages about monsters acting on monsters.
#include "monsters/monster_messages.h"

#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "gamedata/options.h"
#include "player/pending_work.h"
#include "player/player_type.h"

// Prints a finished line at once, or with disturb_other off stores it and marks the message window
// for redrawing, if a player exists.
void monster_msg_text(byte colour, const char* text) {
    if (disturb_other) {
        cmsg_print(colour, text);
        return;
    }
    message_add(MESSAGE_GAME, text, colour);
    if (player) player->window |= PW_MESSAGE;
}
