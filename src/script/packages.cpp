// The nine script packages. Each registers what its subsystem has built so far; a package grows into
// its own file as its names arrive.
#include "script/packages.h"

#include "cave/level_state.h"
#include "objects/object_type.h"
#include "platform/zsock.h"
#include "player/corruptions.h"
#include "player/player_type.h"
#include "script/binding.h"
#include "script/cave_names.h"
#include "script/player_effect_names.h"
#include "script/script_grid_helpers.h"

namespace {
// The player record is the engine's: scripts change its fields, never which record it is.
bool refuse_new_record(char*, void*) {
    return false;
}
} // namespace

int tolua_player_open(lua_State* L) {
    bind_open(L);
    BIND_USERTYPE(L, player_type);
    BIND_CLASS(L, player_type);
    BIND_FIELD(L, player_type, town_num);
    BIND_FIELD(L, player_type, wild_mode);
    BIND_ARRAY(L, player_type, corruptions_aux, &max_corruptions);
    bind_global(L,
                bind_accepting(bind_at_address(bind_storage_slot<decltype(player)>("player"), (void*)&player),
                               refuse_new_record));
    return 1;
}

int tolua_skills_open(lua_State* L) {
    bind_open(L);
    return 1;
}

int tolua_term_open(lua_State* L) {
    bind_open(L);
    BIND_USERTYPE(L, zsock_hooks);
    BIND_USERTYPE(L, ip_connection);
    BIND_CLASS(L, zsock_hooks);
    return 1;
}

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

int tolua_dungeon_open(lua_State* L) {
    bind_open(L);
    bind_cave_names(L);
    BIND_FUNCTION(L, add_scripted_generator);
    BIND_GLOBAL(L, dun_level);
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
