// The utility script package: the scripts' view of the foundation and of the map grid (records,
// globals, constants and functions), registered in the order its scripts rely on.
#include <cstddef>
#include <cstring>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/line_of_sight.h"
#include "foundation/colors.h"
#include "foundation/exits.h"
#include "foundation/files.h"
#include "foundation/folder_scan.h"
#include "foundation/game_time.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/keymaps.h"
#include "foundation/line_editor.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/number_helpers.h"
#include "foundation/prompts.h"
#include "foundation/quarks.h"
#include "foundation/repeat_buffer.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "foundation/timers.h"
#include "game/file_exist.h"
#include "game/game_state.h"
#include "game/savefile_script_keys.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "interface/change_option.h"
#include "interface/file_viewer.h"
#include "interface/savefile_names.h"
#include "interface/targeting.h"
#include "monsters/monster_place.h"
#include "objects/object_make.h"
#include "platform/system_names.h"
#include "player/fates.h"
#include "player/stat_tables.h"
#include "script/binding.h"
#include "script/table_counts.h"
#include "script/packages.h"
#include "script/script_arg_checks.h"
#include "script/script_grid_helpers.h"
#include "script/script_level_guard.h"
#include "script/script_ui_helpers.h"

// A count kept for scripts only; the engine neither reads nor changes it.
s32 max_bact = 54;

namespace {

// ---------------------------------------------------------------------------------------------
// The package's own helpers and the adapters between script and engine shapes.

// The joined path, in a buffer of the package's that lives for the run (the script gets a copy); a nil
// text reads as "".
const char* lua_path_build(const char* dir, const char* file) {
    static char path[1024];
    path_build(path, sizeof path, dir ? dir : "", file ? file : "");
    return path;
}

// TRUE when the grid's feature has any of the flags in its first word; FALSE for no grid or a feature
// outside f_info. The mimic is not consulted.
bool cave_is(cave_type* grid, s32 flags) {
    if (!grid || !f_info || grid->feat >= max_f_idx) return false;
    return (f_info[grid->feat].flags1 & static_cast<u32>(flags)) != 0;
}

const char* script_player_name() {
    return player_name;
}

// Keys reach scripts as signed bytes: code 200 reads as -56.
s8 script_inkey() {
    return static_cast<s8>(inkey());
}

s32 script_term_save() {
    Term_save();
    return 0;
}

s32 script_term_load() {
    Term_load();
    return 0;
}

// A race or subrace outside its table names nothing.
const char* script_race_name(s32 race, s32 subrace) {
    // The counts alone do not say the tables are there: a module's first script runs before them.
    if (!race_info || !rp_name || !race_mod_info) return "";
    if (race < 0 || race >= max_rp_idx || subrace < 0 || subrace >= max_rmp_idx) return "";
    return get_player_race_name(race, subrace);
}

void script_add_hook_script(s32 hook, const char* function, const char* name) {
    add_hook_script(hook, function, name);
}

void script_module_reset_dir(const char* folder, const char* path) {
    module_reset_dir(folder, path);
}

void script_scansubdir(const char* dir) {
    scansubdir(dir);
}

s32 script_change_option(const char* name, s32 value) {
    return change_option(name, static_cast<byte>(value));
}

bool script_show_file(const char* name, const char* what, s32 line, s32 mode) {
    return show_file(name, what, line, mode);
}

void script_display_list(s32 row, s32 col, s32 height, s32 width, const char* title, list_type* list,
                         s32 count, s32 first, s32 selected, s32 colour) {
    display_list(row, col, height, width, title, list, count, first, selected, colour);
}

// A list's slots are allocated at once: a count past any list a box could show is refused.
bool list_size(lua_State* L, int pos) {
    return bind_to_s32(L, pos) <= STRING_LIST_MAX;
}
const bind_arg_check arg_list_size{list_size, "list size"};

bool timer_in_list(const timer_type* t) {
    for (const timer_type* p = first_timer; p; p = p->next)
        if (p == t) return !p->dead;
    return false;
}

// A deleted timer or list is forgotten by the binding, so a script still holding it reaches nothing.
void script_del_timer(timer_type* t) {
    if (t && timer_in_list(t)) bind_forget_record(script_host_state(), t, bind_type_of<timer_type>());
    del_timer(t);
}

void script_delete_list(list_type* list, s32 n) {
    if (list) bind_forget_record(script_host_state(), list, bind_type_of<list_type>());
    delete_list(list, n);
}

// `next` may name only a live timer from which the timer itself cannot be reached, so the list stays a
// list the world step can walk to its end.
bool timer_next_acceptable(char* place, void* incoming) {
    if (!incoming) return true;
    const auto* owner = reinterpret_cast<const timer_type*>(place - offsetof(timer_type, next));
    const auto* t = static_cast<const timer_type*>(incoming);
    if (!timer_in_list(t)) return false;
    for (const timer_type* p = t; p; p = p->next)
        if (p == owner) return false;
    return true;
}

// The line editor for scripts works on a buffer of the binding's, sized from the length the script gives.
// A script gets the truth value and then the text as the player left it (empty after Escape).
constexpr s32 SCRIPT_EDIT_MAX = 1023;

s32 script_edit_length(lua_State* L, int idx) {
    s32 len = bind_to_s32(L, idx);
    if (len < 1) len = 1;
    return len > SCRIPT_EDIT_MAX ? SCRIPT_EDIT_MAX : len;
}

std::vector<char> script_edit_buffer(const char* text, s32 len) {
    std::vector<char> buffer(size_t(len) + 1, '\0');
    if (text) std::strncpy(buffer.data(), text, size_t(len));
    return buffer;
}

int askfor_aux_wrapper(lua_State* L) {
    auto* info = static_cast<const bind_fn_info*>(lua_touserdata(L, lua_upvalueindex(1)));
    bind_failure fail;
    if (!bind_test_text(L, 1, false, &fail) || !bind_test_number(L, 2, false, &fail) ||
        !bind_test_noobj(L, 3, &fail))
        bind_function_error(L, info->name, fail);
    s32 len = script_edit_length(L, 2);
    std::vector<char> buffer = script_edit_buffer(lua_tostring(L, 1), len);
    lua_pushinteger(L, askfor_aux(buffer.data(), len) ? 1 : 0);
    lua_pushstring(L, buffer.data());
    return 2;
}

int get_string_wrapper(lua_State* L) {
    auto* info = static_cast<const bind_fn_info*>(lua_touserdata(L, lua_upvalueindex(1)));
    bind_failure fail;
    if (!bind_test_text(L, 1, false, &fail) || !bind_test_text(L, 2, false, &fail) ||
        !bind_test_number(L, 3, false, &fail) || !bind_test_noobj(L, 4, &fail))
        bind_function_error(L, info->name, fail);
    s32 len = script_edit_length(L, 3);
    std::vector<char> buffer = script_edit_buffer(lua_tostring(L, 2), len);
    const char* prompt = lua_tostring(L, 1);
    lua_pushinteger(L, get_string(prompt ? prompt : "", buffer.data(), len) ? 1 : 0);
    lua_pushstring(L, buffer.data());
    return 2;
}

void bind_own_wrapper(lua_State* L, const char* name, int required, lua_CFunction fn) {
    bind_fn_info info = bind_make_info(name, required, {});
    bind_function_raw(L, name, fn, &info, sizeof info);
}

// ---------------------------------------------------------------------------------------------
// Registration, in the package's order.

struct named_value {
    const char* name;
    s32 value;
};

void bind_constants(lua_State* L, const named_value* rows, size_t n) {
    for (size_t i = 0; i < n; i++)
        bind_constant(L, rows[i].name, rows[i].value);
}

const named_value colours[] = {
    {"TERM_DARK", TERM_DARK},       {"TERM_WHITE", TERM_WHITE},     {"TERM_SLATE", TERM_SLATE},
    {"TERM_ORANGE", TERM_ORANGE},   {"TERM_RED", TERM_RED},         {"TERM_GREEN", TERM_GREEN},
    {"TERM_BLUE", TERM_BLUE},       {"TERM_UMBER", TERM_UMBER},     {"TERM_L_DARK", TERM_L_DARK},
    {"TERM_L_WHITE", TERM_L_WHITE}, {"TERM_VIOLET", TERM_VIOLET},   {"TERM_YELLOW", TERM_YELLOW},
    {"TERM_L_RED", TERM_L_RED},     {"TERM_L_GREEN", TERM_L_GREEN}, {"TERM_L_BLUE", TERM_L_BLUE},
    {"TERM_L_UMBER", TERM_L_UMBER},
};

const named_value feature_flags[] = {
    {"FF1_NO_WALK", FF1_NO_WALK},
    {"FF1_NO_VISION", FF1_NO_VISION},
    {"FF1_CAN_LEVITATE", FF1_CAN_LEVITATE},
    {"FF1_CAN_PASS", FF1_CAN_PASS},
    {"FF1_FLOOR", FF1_FLOOR},
    {"FF1_WALL", FF1_WALL},
    {"FF1_PERMANENT", FF1_PERMANENT},
    {"FF1_CAN_FLY", FF1_CAN_FLY},
    {"FF1_REMEMBER", FF1_REMEMBER},
    {"FF1_NOTICE", FF1_NOTICE},
    {"FF1_DONT_NOTICE_RUNNING", FF1_DONT_NOTICE_RUNNING},
    {"FF1_CAN_RUN", FF1_CAN_RUN},
    {"FF1_DOOR", FF1_DOOR},
    {"FF1_SUPPORT_LIGHT", FF1_SUPPORT_LIGHT},
    {"FF1_CAN_CLIMB", FF1_CAN_CLIMB},
    {"FF1_TUNNELABLE", FF1_TUNNELABLE},
    {"FF1_WEB", FF1_WEB},
    {"FF1_ATTR_MULTI", FF1_ATTR_MULTI},
    {"FF1_SUPPORT_GROWTH", FF1_SUPPORT_GROWTH},
};

bind_slot as_kind(bind_slot s, bind_kind kind) {
    s.kind = kind;
    return s;
}

void open_constants(lua_State* L) {
    bind_constant(L, "TRUE", 1);
    bind_constant(L, "FALSE", 0);
    bind_constant(L, "ESCAPE", 27);
    bind_constants(L, colours, N_ELEMENTS(colours));
    for (const hook_event_info& e : hook_events)
        bind_constant(L, e.name, e.number);
}

void open_output_functions(lua_State* L) {
    BIND_FUNCTION(L, disturb);
    BIND_FUNCTION(L, bst);
    BIND_FUNCTION_AS(L, lua_path_build, "path_build");
    BIND_FUNCTION(L, move_cursor);
    BIND_FUNCTION(L, flush);
    bind_global(L,
                as_kind(bind_at_address(bind_storage_slot<decltype(inkey_scan)>("inkey_scan"), &inkey_scan),
                        bind_kind::s8));
    BIND_FUNCTION_AS(L, script_inkey, "inkey");
    BIND_FUNCTION(L, cmsg_print);
    BIND_FUNCTION(L, msg_print);
    BIND_FUNCTION(L, screen_save);
    BIND_FUNCTION(L, screen_load);
    BIND_FUNCTION_AS(L, script_term_save, "Term_save");
    BIND_FUNCTION_AS(L, script_term_load, "Term_load");
    BIND_FUNCTION(L, c_put_str);
    BIND_FUNCTION(L, c_prt);
    BIND_FUNCTION(L, prt);
    BIND_FUNCTION(L, message_add);
    BIND_CHECKED(L, display_message, {}, {}, {}, {}, arg_text);
    BIND_FUNCTION(L, clear_from);
    bind_own_wrapper(L, "askfor_aux", 2, askfor_aux_wrapper);
    bind_own_wrapper(L, "get_string", 3, get_string_wrapper);
    BIND_FUNCTION(L, get_check);
    BIND_FUNCTION(L, get_com, 1, {0});
    BIND_FUNCTION(L, get_quantity);
    BIND_FUNCTION(L, test_monster_name);
    BIND_FUNCTION(L, test_item_name);
    BIND_FUNCTION(L, luck);
    BIND_FUNCTION_AS(L, script_race_name, "get_player_race_name");
    BIND_FUNCTION(L, quit);
    BIND_FUNCTION(L, value_scale);
    BIND_FUNCTION(L, text_out_c);
    BIND_FUNCTION(L, text_out);
    BIND_FUNCTION_AS(L, script_change_option, "change_option");
}

void open_script_functions(lua_State* L) {
    BIND_GLOBAL(L, process_hooks_restart);
    BIND_FUNCTION(L, dump_hooks);
    BIND_FUNCTION_AS(L, script_add_hook_script, "add_hook_script");
    BIND_FUNCTION(L, del_hook_name);
    BIND_CHECKED(L, vyre_dofile, arg_text);
    BIND_FUNCTION(L, vyre_dofile_anywhere, 2, {1}, {arg_text, arg_text});
    BIND_CHECKED(L, exec_lua, arg_text);
    BIND_FUNCTION(L, dump_lua_stack);
    BIND_CHECKED(L, string_exec_lua, arg_text);
    BIND_FUNCTION(L, print_hook);
    BIND_FUNCTION(L, register_savefile);
    BIND_FUNCTION(L, save_number_key);
    // The stat adjustment tables in the package's order; adj_mag_study, adj_chr_gold, adj_int_dev,
    // adj_dex_safe and adj_con_fix join them with the code that reads them.
    BIND_GLOBAL(L, adj_wis_sav);
    BIND_GLOBAL(L, adj_dex_dis);
    BIND_GLOBAL(L, adj_int_dis);
    BIND_GLOBAL(L, adj_dex_ta);
    BIND_GLOBAL(L, adj_str_td);
    BIND_GLOBAL(L, adj_dex_th);
    BIND_GLOBAL(L, adj_str_th);
    BIND_GLOBAL(L, adj_str_wgt);
    BIND_GLOBAL(L, adj_str_hold);
    BIND_GLOBAL(L, adj_str_dig);
    BIND_GLOBAL(L, adj_str_blow);
    BIND_GLOBAL(L, adj_dex_blow);
    BIND_GLOBAL(L, adj_con_mhp);
    BIND_GLOBAL(L, adj_mag_mana);
    BIND_GLOBAL(L, adj_mag_fail);
    BIND_GLOBAL(L, adj_mag_stat);
    BIND_FUNCTION(L, repeat_push);
    BIND_FUNCTION(L, repeat_pull, 0, {0});
    BIND_FUNCTION(L, repeat_check);
    BIND_FUNCTION(L, get_count);
    bind_constants(L, feature_flags, N_ELEMENTS(feature_flags));
}

void open_grid(lua_State* L) {
    BIND_CLASS(L, cave_type);
    bind_field(L, bind_type_of<cave_type>(),
               bind_shown_as(
                   bind_after_store(bind_at_offset(bind_storage_slot<u16>("info"), offsetof(cave_type, info)),
                                    cave_info_stored),
                   cave_info_as_read));
    BIND_FIELD_LIMITED(L, cave_type, feat, table_count_features);
    BIND_FIELD_LIMITED(L, cave_type, o_idx, table_count_object_entries);
    BIND_FIELD_LIMITED(L, cave_type, m_idx, table_count_monster_entries);
    BIND_FIELD_LIMITED(L, cave_type, t_idx, table_count_traps);
    BIND_FIELD(L, cave_type, special);
    BIND_FIELD(L, cave_type, special2);
    BIND_FIELD_LIMITED(L, cave_type, inscription, table_count_inscriptions);
    BIND_FIELD(L, cave_type, mana);
    BIND_FIELD_LIMITED(L, cave_type, mimic, table_count_features);
    BIND_FIELD_LIMITED(L, cave_type, effect, table_count_effect_slots);
}

// The system names are the front end's texts; the folder texts are the engine's, which frees them when
// it sets the paths up again, so assignments store copies.
void open_names(lua_State* L) {
    BIND_GLOBAL(L, OSTVALE_SYS);
    BIND_GLOBAL(L, OSTVALE_KEYBOARD);
    BIND_GLOBAL(L, OSTVALE_GRAF);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_APEX);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_BONE);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_CORE);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_DNGN);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_DATA);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_EDIT);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_FILE);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_HELP);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_INFO);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_MODULES);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_NOTE);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_SAVE);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_SCPT);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_PREF);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_PATCH);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_USER);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_XTRA);
    BIND_GLOBAL_OWNED(L, OSTVALE_DIR_CMOV);
}

// The permission arrays are bytes in the engine but signed for scripts.
template <typename C>
void bind_permission_array(lua_State* L, const char* name, byte** array, const C* count) {
    bind_global(L, as_kind(bind_at_address(bind_storage_array<byte*>(name, count), array), bind_kind::s8));
}

void open_targets_and_maps(lua_State* L) {
    BIND_CHECKED(L, los, arg_level_row, arg_level_column, arg_level_row, arg_level_column);
    BIND_FUNCTION(L, cave_is);
    BIND_FUNCTION(L, cave);
    BIND_FUNCTION(L, set_target);
    BIND_FUNCTION(L, get_target, 1, {0, 0});
    bind_permission_array(L, "m_allow_special", &m_allow_special, &max_r_idx);
    bind_permission_array(L, "k_allow_special", &k_allow_special, &max_k_idx);
    bind_permission_array(L, "a_allow_special", &a_allow_special, &max_a_idx);
    BIND_CHECKED(L, cave_set_feat, arg_level_row, arg_level_column);
    BIND_FUNCTION_AS(L, script_show_file, "show_file");
    BIND_GLOBAL(L, target_who);
    BIND_GLOBAL(L, target_col);
    BIND_GLOBAL(L, target_row);
    BIND_GLOBAL(L, max_bact);
    BIND_GLOBAL(L, ddd);
    BIND_GLOBAL(L, ddx);
    BIND_GLOBAL(L, ddy);
    BIND_GLOBAL(L, ddx_ddd);
    BIND_GLOBAL(L, ddy_ddd);
    BIND_FUNCTION(L, get_map_size, 2, {0, 0});
    // It builds into the level.
    bind_level_function<&load_map>(L, "load_map", 2, {2, 2}, {});
    BIND_FUNCTION(L, alloc_room, 4, {0, 0, 0, 0});
    bind_global(L, as_kind(bind_at_address(bind_storage_slot<byte>("option_ingame_help"), &ingame_help),
                           bind_kind::s8));
}

void open_boxes_and_files(lua_State* L) {
    BIND_FUNCTION(L, input_box);
    BIND_FUNCTION(L, msg_box);
    BIND_FUNCTION(L, rescale);
    BIND_FUNCTION_AS(L, script_player_name, "player_name");
    BIND_FUNCTION(L, make_temp_file);
    BIND_FUNCTION(L, close_temp_file);
    BIND_FUNCTION(L, end_temp_file);
    BIND_FUNCTION(L, get_temp_name);
    BIND_FUNCTION(L, quark_str);
    BIND_FUNCTION(L, quark_add);
    BIND_CHECKED_AS(L, script_module_reset_dir, "module_reset_dir", arg_text, arg_text);
    BIND_FUNCTION_AS(L, script_scansubdir, "scansubdir");
    BIND_CHECKED(L, file_exist, arg_text);
    BIND_GLOBAL_OWNED(L, game_module);
    BIND_FUNCTION(L, get_keymap_dir);
}

void open_timers_and_lists(lua_State* L) {
    BIND_CLASS(L, timer_type);
    bind_field(
        L, bind_type_of<timer_type>(),
        bind_accepting(bind_at_offset(bind_storage_slot<timer_type*>("next"), offsetof(timer_type, next)),
                       timer_next_acceptable));
    BIND_FIELD(L, timer_type, enabled);
    BIND_FIELD(L, timer_type, delay);
    BIND_FIELD(L, timer_type, countdown);
    BIND_FIELD_OWNED(L, timer_type, callback);
    BIND_FUNCTION(L, new_timer);
    BIND_FUNCTION_AS(L, script_del_timer, "del_timer");
    BIND_CLASS(L, list_type);
    BIND_CHECKED(L, create_list, arg_list_size);
    BIND_FUNCTION_AS(L, script_delete_list, "delete_list");
    BIND_FUNCTION(L, add_to_list);
    BIND_FUNCTION_AS(L, script_display_list, "display_list");
}

} // namespace

int tolua_util_open(lua_State* L) {
    bind_open(L);
    BIND_USERTYPE(L, list_type);
    BIND_USERTYPE(L, timer_type);
    BIND_USERTYPE(L, cave_type);
    open_constants(L);
    BIND_GLOBAL(L, turn);
    BIND_GLOBAL(L, old_turn);
    // Every level loop runs over cur_hgt x cur_wid grids of the fixed map storage.
    BIND_GLOBAL_RANGED(L, cur_wid, 1, MAX_WID);
    BIND_GLOBAL_RANGED(L, cur_hgt, 1, MAX_HGT);
    open_output_functions(L);
    open_script_functions(L);
    open_grid(L);
    open_names(L);
    open_targets_and_maps(L);
    open_boxes_and_files(L);
    open_timers_and_lists(L);
    return 1;
}
