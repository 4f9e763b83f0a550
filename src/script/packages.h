// The nine script packages, opened by the script host in this order.
#pragma once

#include <lua.hpp>

int tolua_player_open(lua_State* L);
int tolua_skills_open(lua_State* L);
int tolua_util_open(lua_State* L);
int tolua_term_open(lua_State* L);
int tolua_object_open(lua_State* L);
int tolua_monster_open(lua_State* L);
int tolua_spells_open(lua_State* L);
int tolua_quest_open(lua_State* L);
int tolua_dungeon_open(lua_State* L);

// Opens the nine in their order.
void script_open_packages(lua_State* L);

// The term package's methods of zsock_hooks (zsock_methods.cpp).
void script_register_zsock_methods(lua_State* L);

// The host's own method zsock_hooks:read, added after the packages.
void script_register_zsock_read(lua_State* L);
