// The answer of a command whose subsystem is not built yet.
#include "game/command_standin.h"

#include "foundation/messages.h"
#include "game/game_state.h"

void command_not_available(const char* what) {
    msg_printf("%s is not available yet.", what);
    energy_use = 0;
}
