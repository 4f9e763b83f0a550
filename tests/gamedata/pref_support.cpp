// Setting up and putting back the preference-file test world.
#include "pref_support.h"

#include <cstring>

#include "foundation/key_triggers.h"
#include "foundation/keymaps.h"
#include "foundation/macros.h"
#include "foundation/memory.h"
#include "gamedata/file_paths.h"
#include "gamedata/pref_file.h"
#include "player/player_type.h"

namespace {

// Lends the preference tests a set of small info arrays through the game's globals and takes them
// back afterwards. The constructor copies the current pointers and limits into the single saved
// slot, then points the globals at the object's own vectors and strings; the destructor copies
// them back. With one slot for the whole file, two worlds must not overlap, or the second would
// save the first one's pointers over the real ones.
struct saved_globals {
    monster_race* r_info;
    u16 max_r_idx;
    object_kind* k_info;
    u16 max_k_idx;
    feature_type* f_info;
    u16 max_f_idx;
    store_info_type* st_info;
    u16 max_st_idx;
    monster_ego* re_info;
    u16 max_re_idx;
    player_race_mod* race_mod_info;
    u16 max_rmp_idx;
    char* rmp_name;
    trap_type* tr_info;
    u16 max_t_idx;
    player_race* race_info;
    u16 max_rp_idx;
    char* rp_name;
    player_class* class_info;
    u16 max_c_idx;
    char* c_name;
    skill_type* s_info;
    u16 max_s_idx;
    char* s_name;
};

saved_globals saved;

// The old string is released before the variable is overwritten. An empty path stores a null
// pointer, which is how the destructor leaves the folders unset.
void set_folder(char** variable, const std::string& path) {
    string_release(*variable);
    *variable = path.empty() ? nullptr : string_dup(path.c_str());
}

// Run at both ends of a world, so bindings neither come in from an earlier test nor stay for the
// next.
void key_tables_clear() {
    macro_table_clear();
    keymap_table_clear();
    trigger_defs_clear();
    macro_action_buffer[0] = '\0';
}

} // namespace

pref_world::pref_world() {
    // Values go in by position and must follow the field order of saved_globals; two swapped
    // limits or name pointers would still compile. This has to come before the first assignment
    // below.
    saved = {r_info,     max_r_idx,  k_info,        max_k_idx,   f_info,   max_f_idx, st_info,   max_st_idx,
             re_info,    max_re_idx, race_mod_info, max_rmp_idx, rmp_name, tr_info,   max_t_idx, race_info,
             max_rp_idx, rp_name,    class_info,    max_c_idx,   c_name,   s_info,    max_s_idx, s_name};
    r_info = races.data();
    max_r_idx = PREF_TEST_RACES;
    k_info = kinds.data();
    max_k_idx = PREF_TEST_KINDS;
    f_info = features.data();
    max_f_idx = PREF_TEST_FEATURES;
    st_info = stores.data();
    max_st_idx = PREF_TEST_STORES;
    re_info = egos.data();
    max_re_idx = PREF_TEST_EGOS;
    race_mod_info = subraces.data();
    max_rmp_idx = PREF_TEST_SUBRACES;
    rmp_name = rmp_names.data();
    tr_info = traps.data();
    max_t_idx = PREF_TEST_TRAPS;
    race_info = player_races.data();
    max_rp_idx = 2;
    rp_name = rp_names.data();
    // Titles are offsets into the name blocks: after the leading zero, "Human" takes 1 to 5 and
    // its terminator 6, so "Elf" starts at 7. "Plain" is as long, so "Grey" starts at 7 too.
    player_races[1].title = 7;
    subraces[1].title = 7;
    class_info = classes.data();
    max_c_idx = 1;
    c_name = c_names.data();
    classes[0].title = 1;
    classes[0].spec[0].title = 1;
    // "Warrior" fills 1 to 7 and its terminator 8, which puts "Archer" at 9.
    classes[0].spec[1].title = 9;
    s_info = skills.data();
    max_s_idx = PREF_TEST_SKILLS;
    s_name = s_names.data();
    skills[1].name = 1;
    key_tables_clear();
    set_folder(&OSTVALE_DIR_USER, dir.path + "/user");
    set_folder(&OSTVALE_DIR_PREF, dir.path + "/pref");
}

// The body runs before the member vectors and strings are destroyed, so the globals stop pointing
// at them in time.
pref_world::~pref_world() {
    r_info = saved.r_info;
    max_r_idx = saved.max_r_idx;
    k_info = saved.k_info;
    max_k_idx = saved.max_k_idx;
    f_info = saved.f_info;
    max_f_idx = saved.max_f_idx;
    st_info = saved.st_info;
    max_st_idx = saved.max_st_idx;
    re_info = saved.re_info;
    max_re_idx = saved.max_re_idx;
    race_mod_info = saved.race_mod_info;
    max_rmp_idx = saved.max_rmp_idx;
    rmp_name = saved.rmp_name;
    tr_info = saved.tr_info;
    max_t_idx = saved.max_t_idx;
    race_info = saved.race_info;
    max_rp_idx = saved.max_rp_idx;
    rp_name = saved.rp_name;
    class_info = saved.class_info;
    max_c_idx = saved.max_c_idx;
    c_name = saved.c_name;
    s_info = saved.s_info;
    max_s_idx = saved.max_s_idx;
    s_name = saved.s_name;
    key_tables_clear();
    set_folder(&OSTVALE_DIR_USER, "");
    set_folder(&OSTVALE_DIR_PREF, "");
}

std::string pref_world::write_user(const std::string& name, const std::string& text) const {
    return dir.write("user/" + name, text);
}

std::string pref_world::write_pref(const std::string& name, const std::string& text) const {
    return dir.write("pref/" + name, text);
}

int pref_line(const std::string& text) {
    // The parser takes a plain char pointer, so it gets a writable copy; the range leaves out the
    // terminator, which is added by hand.
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    return process_pref_line(line.data());
}
