// The dungeon script package: the current level's flags, the dungeon types with their generation rules,
// the wilderness features and map, the towns, and the functions that place floors, fillers, traps and
// the player, register script level generators and read the level description files.
#include "cave/cave_grid.h"
#include "cave/gen_helpers.h"
#include "cave/level_state.h"
#include "cave/trap_place.h"
#include "cave/wilderness.h"
#include "game/store_type.h"
#include "gamedata/cave_info.h"
#include "gamedata/game_modules.h"
#include "gamedata/level_desc.h"
#include "gamedata/object_info.h"
#include "gamedata/store_info.h"
#include "script/binding.h"
#include "script/table_counts.h"
#include "script/cave_names.h"
#include "script/dungeon_constants.h"
#include "script/packages.h"
#include "script/script_arg_checks.h"
#include "script/script_grid_helpers.h"

namespace {

// Tests the script argument at stack position pos as a row of wild_map. A null wild_map fails
// before any index is considered, so script_wild_map is not reached without a map. Rows run from 0
// to max_wild_y - 1: with max_wild_y at 50, 49 passes while 50 and -1 fail.
bool wild_row(lua_State* L, int pos) {
    const s32 y = bind_to_s32(L, pos);
    return wild_map && y >= 0 && y < max_wild_y;
}

// The bound is read at each call, so the test follows the current map width rather than the one at
// registration.
bool wild_column(lua_State* L, int pos) {
    const s32 x = bind_to_s32(L, pos);
    return wild_map && x >= 0 && x < max_wild_x;
}

// Each check pairs a test with the wording for its argument. They are matched to parameters by
// position, so open_functions must list the row before the column, as script_wild_map takes them;
// swapped, a map that is not square would be tested against the wrong bounds.
const bind_arg_check arg_wild_row{wild_row, "row of the wilderness map"};
const bind_arg_check arg_wild_column{wild_column, "column of the wilderness map"};

// Returns the address of the entry inside the map, not of a copy. It tests nothing itself: both
// indexes must already have passed arg_wild_row and arg_wild_column.
wilderness_map* script_wild_map(s32 y, s32 x) {
    return &wild_map[y][x];
}

// Fixes what a script sees of place_trap: two numbers in, nothing back. The coordinates go on
// untested, so the binding has to keep its level row and column checks.
void script_place_trap(s32 y, s32 x) {
    place_trap(y, x);
}

void script_place_floor(s32 y, s32 x) {
    place_floor(y, x);
}

void script_place_filler(s32 y, s32 x) {
    place_filler(y, x);
}

// Unlike the placing wrappers this one hands back a result, which tells the script whether a spot
// was found.
bool script_new_player_spot(s32 flag) {
    return new_player_spot(flag);
}

// The readers fill a buffer of the engine's; the script gets the truth value and, when found, the text.
int push_found_text(lua_State* L, bool found, const char* text) {
    // The truth value is a number, and Lua counts 0 as true. A script has to compare it with 1 or
    // 0, since a bare "if found" would also be taken when nothing was read.
    lua_pushinteger(L, found ? 1 : 0);
    // The second result is filled in both cases, so the count returned below holds. lua_pushstring
    // makes Lua's own copy, which lets callers pass a buffer on their stack.
    if (found)
        lua_pushstring(L, text);
    else
        lua_pushnil(L);
    return 2;
}

// Makes one Lua function for each reader given as Read. Read is fixed at compile time, so the
// upvalue only has to carry the bind_fn_info that supplies the function's name for errors.
template <bool (*Read)(char*)> int text_reader(lua_State* L) {
    auto* info = static_cast<const bind_fn_info*>(lua_touserdata(L, lua_upvalueindex(1)));
    bind_failure fail;
    // The script must pass one text and nothing after it. That text is checked but its content is
    // not used: what was read comes back as the second result. The tests stop at the first
    // failure, so fail describes that one.
    if (!bind_test_text(L, 1, false, &fail) || !bind_test_noobj(L, 2, &fail)) bind_function_error(L, info->name, fail);
    // Read gets only a pointer, so no reader may write more than LEVEL_DESC_LINE_SIZE bytes,
    // terminator included. Starting empty keeps the buffer a valid string even if a reader leaves
    // it untouched.
    char text[LEVEL_DESC_LINE_SIZE] = "";
    const bool found = Read(text);
    return push_found_text(L, found, text);
}

// Written apart from text_reader because get_command needs two inputs of its own, the file name
// and the command character. The third argument is the unused text, and the found text is again a
// result.
int get_command_wrapper(lua_State* L) {
    auto* info = static_cast<const bind_fn_info*>(lua_touserdata(L, lua_upvalueindex(1)));
    bind_failure fail;
    // The order matters: argument 1 is tested as text before check 0, the arg_text given to
    // bind_reader, runs on it. Position 4 must be empty.
    if (!bind_test_text(L, 1, false, &fail) || !bind_run_check(L, info, 0, 1, &fail) ||
        !bind_test_number(L, 2, false, &fail) || !bind_test_text(L, 3, false, &fail) ||
        !bind_test_noobj(L, 4, &fail))
        bind_function_error(L, info->name, fail);
    char text[LEVEL_DESC_LINE_SIZE] = "";
    // The script passes the command as a character code, which is narrowed to a char: 78 arrives
    // as 'N'. Larger numbers lose their high bits, so 334 would name the same command.
    const bool found = get_command(lua_tostring(L, 1), char(bind_to_s32(L, 2)), text);
    return push_found_text(L, found, text);
}

// Registers a hand-written Lua function along with its bind_fn_info, which the wrappers read back
// as upvalue 1. The required count should agree with the positions the wrapper tests: 1 for
// text_reader, 3 for get_command_wrapper.
void bind_reader(lua_State* L, const char* name, int required, lua_CFunction fn,
                 std::initializer_list<bind_arg_check> checks = {}) {
    bind_fn_info info = bind_make_info(name, required, {}, checks);
    bind_function_raw(L, name, fn, &info, sizeof info);
}

// Runs before the records and tables are opened, so that fields, arrays and functions can refer to
// these types. store_type is only declared here and gets no fields in this package.
void declare_types(lua_State* L) {
    BIND_USERTYPE(L, rule_type);
    BIND_USERTYPE(L, wilderness_type_info);
    BIND_USERTYPE(L, wilderness_map);
    BIND_USERTYPE(L, town_type);
    BIND_USERTYPE(L, border_type);
    BIND_USERTYPE(L, store_type);
    BIND_USERTYPE(L, obj_theme);
    BIND_USERTYPE(L, dungeon_info_type);
}

void open_world_records(lua_State* L) {
    BIND_CLASS(L, border_type);
    BIND_FIELD(L, border_type, north);
    BIND_FIELD(L, border_type, south);
    BIND_FIELD(L, border_type, east);
    BIND_FIELD(L, border_type, west);
    BIND_FIELD(L, border_type, north_west);
    BIND_FIELD(L, border_type, north_east);
    BIND_FIELD(L, border_type, south_west);
    BIND_FIELD(L, border_type, south_east);
    BIND_CLASS(L, wilderness_type_info);
    // name and text are numbers, not strings: byte offsets into the texts exposed as wf_name and
    // wf_text. The limits keep a script from storing an offset past the end of those blocks.
    BIND_FIELD_LIMITED(L, wilderness_type_info, name, table_name_bytes<&wf_head>);
    BIND_FIELD_LIMITED(L, wilderness_type_info, text, table_text_bytes<&wf_head>);
    BIND_FIELD(L, wilderness_type_info, entrance);
    BIND_FIELD(L, wilderness_type_info, road);
    BIND_FIELD(L, wilderness_type_info, level);
    BIND_FIELD(L, wilderness_type_info, flags1);
    BIND_FIELD_LIMITED(L, wilderness_type_info, feat, table_count_features);
    BIND_FIELD(L, wilderness_type_info, terrain_idx);
    BIND_ARRAY_LIMITED(L, wilderness_type_info, terrain, table_count_features, 0);
    BIND_CLASS(L, wilderness_map);
    // Limited by the wilderness feature count, whereas feat in wilderness_type_info is limited by
    // the count of dungeon features. The two fields share a name but index different tables.
    BIND_FIELD_LIMITED(L, wilderness_map, feat, table_count_wild_features);
    BIND_FIELD(L, wilderness_map, seed);
    BIND_FIELD(L, wilderness_map, entrance);
    BIND_FIELD(L, wilderness_map, known);
    BIND_CLASS(L, town_type);
    BIND_FIELD(L, town_type, name);
    BIND_FIELD(L, town_type, seed);
    BIND_ARRAY(L, town_type, store, &max_st_idx);
    // The engine walks a town's stores up to numstores: it stays within the stores the town was given.
    BIND_FIELD_LIMITED(L, town_type, numstores, table_count_stores_and_end);
    BIND_FIELD(L, town_type, flags);
    BIND_FIELD(L, town_type, stocked);
    BIND_FIELD(L, town_type, destroyed);
    // Read-only because the same variable bounds town_info below: a script that raised it would
    // widen the array past its real entries.
    BIND_GLOBAL_READ_ONLY(L, max_towns); // bounds an engine table
    BIND_GLOBAL_ARRAY(L, town_info, &max_towns);
}

void open_dungeon_records(lua_State* L) {
    BIND_CLASS(L, rule_type);
    BIND_FIELD(L, rule_type, mode);
    BIND_FIELD(L, rule_type, percent);
    BIND_FIELD(L, rule_type, mflags1);
    BIND_FIELD(L, rule_type, mflags2);
    BIND_FIELD(L, rule_type, mflags3);
    BIND_FIELD(L, rule_type, mflags4);
    BIND_FIELD(L, rule_type, mflags5);
    BIND_FIELD(L, rule_type, mflags6);
    BIND_FIELD(L, rule_type, mflags7);
    BIND_FIELD(L, rule_type, mflags8);
    BIND_FIELD(L, rule_type, mflags9);
    BIND_FIELD(L, rule_type, r_char);
    BIND_CLASS(L, obj_theme);
    BIND_FIELD(L, obj_theme, treasure);
    BIND_FIELD(L, obj_theme, combat);
    BIND_FIELD(L, obj_theme, magic);
    BIND_FIELD(L, obj_theme, tools);
    BIND_CLASS(L, dungeon_info_type);
    BIND_FIELD_LIMITED(L, dungeon_info_type, name, table_name_bytes<&d_head>);
    BIND_FIELD_LIMITED(L, dungeon_info_type, text, table_text_bytes<&d_head>);
    BIND_FIELD(L, dungeon_info_type, short_name);
    // The floor, wall and fill fields hold feature numbers and share one limit; the percentages
    // beside them index nothing and are bound plainly.
    BIND_FIELD_LIMITED(L, dungeon_info_type, floor1, table_count_features);
    BIND_FIELD(L, dungeon_info_type, floor_percent1);
    BIND_FIELD_LIMITED(L, dungeon_info_type, floor2, table_count_features);
    BIND_FIELD(L, dungeon_info_type, floor_percent2);
    BIND_FIELD_LIMITED(L, dungeon_info_type, floor3, table_count_features);
    BIND_FIELD(L, dungeon_info_type, floor_percent3);
    BIND_FIELD_LIMITED(L, dungeon_info_type, outer_wall, table_count_features);
    BIND_FIELD_LIMITED(L, dungeon_info_type, inner_wall, table_count_features);
    BIND_FIELD_LIMITED(L, dungeon_info_type, fill_type1, table_count_features);
    BIND_FIELD(L, dungeon_info_type, fill_percent1);
    BIND_FIELD_LIMITED(L, dungeon_info_type, fill_type2, table_count_features);
    BIND_FIELD(L, dungeon_info_type, fill_percent2);
    BIND_FIELD_LIMITED(L, dungeon_info_type, fill_type3, table_count_features);
    BIND_FIELD(L, dungeon_info_type, fill_percent3);
    BIND_FIELD(L, dungeon_info_type, fill_method);
    BIND_FIELD(L, dungeon_info_type, mindepth);
    BIND_FIELD(L, dungeon_info_type, maxdepth);
    BIND_FIELD(L, dungeon_info_type, principal);
    BIND_FIELD_LIMITED(L, dungeon_info_type, next, table_count_dungeons);
    BIND_FIELD(L, dungeon_info_type, min_plev);
    BIND_FIELD(L, dungeon_info_type, min_m_alloc_level);
    BIND_FIELD(L, dungeon_info_type, max_m_alloc_chance);
    BIND_FIELD(L, dungeon_info_type, flags1);
    BIND_FIELD(L, dungeon_info_type, flags2);
    BIND_FIELD(L, dungeon_info_type, size_x);
    BIND_FIELD(L, dungeon_info_type, size_y);
    // Despite the name, the entries are limited by the count of dungeon rules: each one selects an
    // entry of rules and is not itself a percentage.
    BIND_ARRAY_LIMITED(L, dungeon_info_type, rule_percents, table_count_dungeon_rules, 0);
    BIND_FIELD(L, dungeon_info_type, rules);
    // The three rewards and guardians index three different tables, so each needs its own count as
    // limit.
    BIND_FIELD_LIMITED(L, dungeon_info_type, final_object, table_count_object_kinds);
    BIND_FIELD_LIMITED(L, dungeon_info_type, final_artifact, table_count_artifacts);
    BIND_FIELD_LIMITED(L, dungeon_info_type, final_guardian, table_count_monster_races);
    BIND_FIELD(L, dungeon_info_type, ix);
    BIND_FIELD(L, dungeon_info_type, iy);
    BIND_FIELD(L, dungeon_info_type, ox);
    BIND_FIELD(L, dungeon_info_type, oy);
    BIND_FIELD(L, dungeon_info_type, objs);
    BIND_FIELD(L, dungeon_info_type, d_dice);
    BIND_FIELD(L, dungeon_info_type, d_side);
    BIND_FIELD(L, dungeon_info_type, d_frequency);
    BIND_FIELD(L, dungeon_info_type, d_type);
    BIND_ARRAY_LIMITED(L, dungeon_info_type, t_idx, table_count_towns, 0);
    BIND_FIELD(L, dungeon_info_type, t_level);
    BIND_FIELD(L, dungeon_info_type, t_num);
}

void open_tables(lua_State* L) {
    BIND_GLOBAL_READ_ONLY(L, max_d_idx); // bounds an engine table
    BIND_GLOBAL_ARRAY(L, d_info, &max_d_idx);
    BIND_GLOBAL_READ_ONLY(L, d_name);
    BIND_GLOBAL_READ_ONLY(L, d_text);
    // wild_row and wild_column test against these two sizes, so a script able to change them could
    // move the bounds those checks rely on.
    BIND_GLOBAL_READ_ONLY(L, max_wild_x); // bounds an engine table
    BIND_GLOBAL_READ_ONLY(L, max_wild_y); // bounds an engine table
    BIND_GLOBAL_READ_ONLY(L, max_wf_idx); // bounds an engine table
    BIND_GLOBAL_ARRAY(L, wf_info, &max_wf_idx);
    BIND_GLOBAL_READ_ONLY(L, wf_name);
    BIND_GLOBAL_READ_ONLY(L, wf_text);
    BIND_GLOBAL(L, DUNGEON_DEATH);
    BIND_GLOBAL(L, current_dungeon_idx);
}

void open_functions(lua_State* L) {
    // Scripts see the quoted name, not the wrapper's. A new wrapper that takes coordinates needs
    // its checks listed here, since the wrappers do no testing.
    BIND_CHECKED_AS(L, script_wild_map, "wild_map", arg_wild_row, arg_wild_column);
    BIND_CHECKED_AS(L, script_place_trap, "place_trap", arg_level_row, arg_level_column);
    BIND_CHECKED_AS(L, script_place_floor, "place_floor", arg_level_row, arg_level_column);
    BIND_CHECKED_AS(L, script_place_filler, "place_filler", arg_level_row, arg_level_column);
    BIND_FUNCTION(L, add_scripted_generator);
    BIND_FUNCTION_AS(L, script_new_player_spot, "new_player_spot");
    bind_reader(L, "get_level_desc", 1, text_reader<get_level_desc>);
    BIND_FUNCTION(L, get_level_flags);
    bind_reader(L, "get_dungeon_name", 1, text_reader<get_dungeon_name>);
    bind_reader(L, "get_dungeon_special", 1, text_reader<get_dungeon_special>);
    // The file name is read as a path: nil is no file.
    bind_reader(L, "get_command", 3, get_command_wrapper, {arg_text});
    BIND_FUNCTION(L, get_branch);
    BIND_FUNCTION(L, get_fbranch);
    BIND_FUNCTION(L, get_flevel);
    bind_reader(L, "get_dungeon_save", 1, text_reader<get_dungeon_save>);
}

} // namespace

// Types come first because everything later refers to them. The level flags are bound between the
// two constant families to keep the package's order, so new entries should not be moved there
// merely to group them.
int tolua_dungeon_open(lua_State* L) {
    bind_open(L);
    declare_types(L);
    bind_grid_and_flag_constants(L);
    BIND_GLOBAL(L, level_flags1);
    BIND_GLOBAL(L, level_flags2);
    bind_map_constants(L);
    open_world_records(L);
    open_dungeon_records(L);
    open_tables(L);
    open_functions(L);
    bind_cave_names(L);
    return 1;
}
