// The entrance to a quest's own level, taken from the grid the player stands on.
#include "game/quest_entrance.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/messages.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "player/player_type.h"

void enter_quest() {
    const cave_type& c = cave_grid[player->py][player->px];
    // An entrance naming a quest the table lacks (a map or savefile of another module) leads nowhere.
    if (c.feat != FEAT_QUEST_ENTER || c.special <= 0 || c.special >= max_q_idx) {
        msg_print("You see no quest level here.");
        return;
    }
    // Where the player comes back to when the quest is left.
    player->oldpy = player->py;
    player->oldpx = player->px;
    leaving_quest = player->inside_quest;
    player->inside_quest = c.special;
    dun_level = 1;
    player->leaving = TRUE;
}
