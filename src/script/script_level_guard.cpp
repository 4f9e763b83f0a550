// Whether a script's call finds a level to work on.
#include "script/script_level_guard.h"

#include <string>

#include "cave/cave_grid.h"
#include "gamedata/cave_info.h"

bool script_level_present() {
    return cave_grid && cur_hgt > 0 && cur_wid > 0 && f_info && max_f_idx > 0;
}

void script_no_level_error(lua_State* L, const char* name) {
    {
        // Gone before the error unwinds past this frame.
        const std::string text = std::string("no level in function '") + name + "'";
        lua_pushstring(L, text.c_str());
    }
    bind_error(L, lua_tostring(L, -1));
}
