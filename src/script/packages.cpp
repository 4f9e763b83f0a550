// The nine script packages, opened in the order the module's scripts rely on; the larger ones live in
// files of their own.
#include "script/packages.h"

#include "objects/object_type.h"
#include "script/binding.h"
#include "script/player_effect_names.h"

int tolua_spells_open(lua_State* L) {
    bind_open(L);
    BIND_USERTYPE(L, object_type);
    bind_player_effect_names(L);
    return 1;
}

int tolua_quest_open(lua_State* L) {
    bind_open(L);
    return 1;
}

void script_open_packages(lua_State* L) {
    static lua_CFunction const opens[] = {
        tolua_player_open,  tolua_skills_open, tolua_util_open,  tolua_term_open,    tolua_object_open,
        tolua_monster_open, tolua_spells_open, tolua_quest_open, tolua_dungeon_open,
    };
    for (lua_CFunction open : opens)
        open(L);
}
