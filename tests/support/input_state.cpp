// Resetting the key input and message state between tests.
#include "support/input_state.h"

#include "foundation/command_reader.h"
#include "foundation/inkey.h"
#include "foundation/key_triggers.h"
#include "foundation/keymaps.h"
#include "foundation/line_editor.h"
#include "foundation/macros.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/repeat_buffer.h"
#include "game/game_state.h"
#include "gamedata/options.h"

// The state is plain globals, each reset by name, so a new input flag needs its own line here or
// its value carries over from one test to the next.
void input_state_reset() {
    macro_table_clear();
    keymap_table_clear();
    trigger_defs_clear();
    repeat_reset();
    message_ring_init();
    keymap_buffer = nullptr;
    inkey_scan = inkey_raw = waiting_for_command = FALSE;
    inkey_macro_active = inkey_trigger_active = inkey_drop_request = FALSE;
    command_key = command_count = command_dir = command_new = 0;
    message_shown = FALSE;
    message_column = 0;
    full_screen_active = 0;
    screen_save_depth = 0;
    askfor_completion_mode = FALSE;
    character_ready = FALSE;
    rogue_like_commands = FALSE;
    // Among the options, quick_messages, always_repeat and use_color start on; the others set here
    // start off. A test that wants another setting has to change it after this call.
    quick_messages = TRUE;
    always_repeat = TRUE;
    ring_bell = FALSE;
    use_color = TRUE;
    hilite_player = FALSE;
    fresh_message = FALSE;
    auto_more = FALSE;
    flush_command = FALSE;
}
