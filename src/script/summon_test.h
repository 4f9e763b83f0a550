// The script summon test: the script function that chooses the races of a SUMMON_LUA summon.
#pragma once

// Remembers the name of the script function that answers for each race (the text is copied).
void summon_lua_set_function(const char* name);
// Whether the remembered function exists now; asked once per summon, before any race is tested.
bool summon_lua_function_exists();
// The remembered function's answer for the race: non-zero lets it through; 0 when the call fails.
bool summon_lua_okay(int r_idx);
