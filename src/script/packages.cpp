// The nine script packages, opened in the order the module's scripts rely on; each lives in a file of
// its own.
#include "script/packages.h"

void script_open_packages(lua_State* L) {
    static lua_CFunction const opens[] = {
        tolua_player_open,  tolua_skills_open, tolua_util_open,  tolua_term_open,    tolua_object_open,
        tolua_monster_open, tolua_spells_open, tolua_quest_open, tolua_dungeon_open,
    };
    for (lua_CFunction open : opens)
        open(L);
}
