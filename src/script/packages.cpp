// The nine script packages, opened in the order the module's scripts rely on; the larger ones live in
// files of their own.
#include "script/packages.h"

#include "foundation/random.h"
#include "platform/zsock.h"
#include "script/binding.h"

namespace {

// The engine's random numbers for scripts: the module's spells roll with the game's own generator.
s32 script_rand_int(s32 m) {
    return rand_div_int(m);
}

s32 script_randint(s32 m) {
    return randint(m);
}

s32 script_damroll(s32 num, s32 sides) {
    return static_cast<s16>(damroll(num, sides));
}

} // namespace

int tolua_term_open(lua_State* L) {
    bind_open(L);
    BIND_USERTYPE(L, zsock_hooks);
    BIND_USERTYPE(L, ip_connection);
    BIND_CLASS(L, zsock_hooks);
    BIND_FUNCTION_AS(L, script_rand_int, "rand_int");
    BIND_FUNCTION_AS(L, script_randint, "randint");
    BIND_FUNCTION_AS(L, script_damroll, "damroll");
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
