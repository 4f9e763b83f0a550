// The debug commands that reach the module's scripts: run a line of script, show the global "a".
#include <algorithm>

#include "foundation/format.h"
#include "foundation/term.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/script_host.h"
#include "interface/debug_commands.h"

// The line takes what the top row has room for after the prompt.
void wiz_script_prompt() {
    static const char prompt[] = "Script: ";
    int w = 80, h = 24;
    Term_get_size(&w, &h);
    char buffer[1024] = "";
    const int room = std::clamp(w - int(sizeof prompt - 1) - 1, 1, int(sizeof buffer) - 1);
    if (get_string(prompt, buffer, room)) exec_lua(buffer);
}

void wiz_show_script_a() {
    int a = 0;
    get_lua_var("a", 'd', &a);
    msg_printf("a: %d", a);
}
