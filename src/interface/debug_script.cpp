// The debug commands that reach the module's scripts: run a line of script, show the global "a".
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/script_host.h"
#include "interface/debug_commands.h"

void wiz_script_prompt() {
    char buffer[81];
    format_into(buffer, sizeof buffer, "%s", "vyre_dofile_anywhere(OSTVALE_DIR_CORE, 'gen_idx.lua')");
    if (get_string("Script:", buffer, 80)) exec_lua(buffer);
}

void wiz_show_script_a() {
    int a = 0;
    get_lua_var("a", 'd', &a);
    msg_printf("a: %d", a);
}
