// The quest-giver quests' test world: a test module installed over the sample's tables and put back.
#include "giver_quest_world.h"

#include <cstdio>
#include <sstream>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "game/quest_inits.h"
#include "game/quest_records.h"
#include "gamedata/file_paths.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/consumable_svals.h"
#include "objects/object_make.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

using namespace giver_world;

// Swaps the game's global tables for small test ones and puts them back. Building kept_tables
// copies the globals' current pointers and counts through its member initialisers; kept is the
// world's last member, so the copy comes after the fixture and session exist and before the
// constructor's body changes anything. The body then points the globals into vectors and strings
// the world owns, which must not be resized during a test. A test calls start to put one quest at
// a status, fires hooks and reads the results through the helpers. quest_plots is copied by value
// because tests write into the array itself.
struct giver_quest_world::kept_tables {
    quest_type* quests = quest_aux;
    s16 quest_count = max_q_idx;
    monster_race* races = r_info;
    u16 race_count = max_r_idx;
    char* race_names = r_name;
    char* edit = OSTVALE_DIR_EDIT;
    char* kind_names = k_name;
    byte* kind_allowed = k_allow_special;
    ego_item_type* egos = e_info;
    u16 ego_count = max_e_idx;
    char* ego_names = e_name;
    wilderness_map** wild = wild_map;
    u16 wild_y = max_wild_y, wild_x = max_wild_x;
    wilderness_type_info* terrains = wf_info;
    u16 terrain_count = max_wf_idx;
    town_type* towns = town_info;
    u16 town_count = max_towns;
    std::vector<s16> plots = std::vector<s16>(quest_plots, quest_plots + QUEST_PLOT_LINES);
};

namespace {

// Returns the offset at which the name begins, which is what the records store. With the list
// started as one zero byte, "Somebody" lands at 1 and the next name at 1 + 8 + 1 = 10. Appending
// can move the buffer, so callers take data() after their last name.
u32 add_name(std::string& names, const char* name) {
    const u32 at = u32(names.size());
    names += name;
    names += '\0';
    return at;
}

// Every race first gets the same filler name, and the few that the quests look for are overridden
// after that. Offset 0 stays an empty name.
void install_races(std::vector<monster_race>& races, std::string& names) {
    names.assign(1, '\0');
    const u32 nameless = add_name(names, "Somebody");
    for (monster_race& race : races) {
        race.name = nameless;
        race.max_num = 100;
        race.flags8 = ~(RF8_PELLMOOR | RF8_GRAVENHOLT | RF8_LARKMOOR);
        race.rarity = 1;
        race.level = 0;
        race.d_char = 'p';
    }
    races[RACE_EOL].name = add_name(names, "Eol, the Dark Elf");
    races[RACE_EOL].max_num = 1;
    races[RACE_MAEGLIN].name = add_name(names, "Maeglin, the Traitor of Gondolin");
    for (int r = RACE_GUARD; r < RACE_OTHER; r++) {
        races[size_t(r)].d_char = 'm';
        races[size_t(r)].level = 5;
    }
    r_info = races.data(), max_r_idx = RACES, r_name = names.data();
    monster_fixture::rebuild_allocation();
}

// Writes by index, so kinds must already have five entries and egos at least 164. Kind 0 is left
// blank.
void install_objects(std::vector<object_kind>& kinds, std::string& kind_names,
                     std::vector<ego_item_type>& egos, std::string& ego_names) {
    kind_names.assign(1, '\0');
    const struct {
        int k, tval, sval;
        const char* name;
    } rows[] = {
        {.k = KIND_BLUE_ARMOUR,
         .tval = TV_DRAG_ARMOR,
         .sval = SV_DRAGON_BLUE,
         .name = "Blue Dragon Scale Mail"},
        {.k = KIND_LAMP, .tval = TV_LITE, .sval = 3, .name = "& Lamp~"},
        {.k = KIND_CURE_POTION, .tval = TV_POTION2, .sval = SV_POTION2_CURE_WATER, .name = "Cure Water"},
        {.k = KIND_HORN,
         .tval = TV_INSTRUMENT,
         .sval = SV_HORN,
         .name = "& Golden Horn~ of the Thunderlords"},
    };
    for (const auto& row : rows) {
        object_kind& kind = kinds[size_t(row.k)];
        kind.tval = byte(row.tval), kind.sval = byte(row.sval), kind.name = add_name(kind_names, row.name);
        kind.weight = 10;
    }
    kinds[KIND_BLUE_ARMOUR].chance[0] = 1; // the allocation tables want one kind made on the surface
    k_name = kind_names.data();
    ego_names.assign(1, '\0');
    egos[10].name = add_name(ego_names, "of Resistance");
    egos[163].name = add_name(ego_names, "of Light");
    e_info = egos.data(), max_e_idx = u16(egos.size()), e_name = ego_names.data();
}

} // namespace

giver_quest_world::giver_quest_world() : kept(new kept_tables) {
    quests.assign(builtin_quest_records, builtin_quest_records + QUEST_BUILTIN_COUNT);
    for (int q = 0; q < QUEST_BUILTIN_COUNT; q++)
        quests[size_t(q)].init = builtin_quest_init(q);
    quest_aux = quests.data(), max_q_idx = QUEST_BUILTIN_COUNT;
    install_races(races, race_names);
    // The kinds are filled in this copy, which k_info points at, while the world's own kinds
    // member stays blank. A test that alters a kind must therefore write to world.kinds.
    world.kinds = kinds;
    k_info = world.kinds.data(), max_k_idx = u16(world.kinds.size());
    install_objects(world.kinds, kind_names, egos, ego_names);
    k_allow_special = kind_allowed.data();
    // Gondolin's cell leads into town 2; every other cell is plain land.
    terrains[2].entrance = 2;
    wild_rows.assign(WILD_HGT, std::vector<wilderness_map>(WILD_WID));
    for (auto& r : wild_rows)
        wild_row_pointers.push_back(r.data());
    // Row first, then column. The feat 2 picks terrains[2], whose entrance names the town.
    wild_rows[11][49].feat = 2;
    wild_map = wild_row_pointers.data(), max_wild_y = WILD_HGT, max_wild_x = WILD_WID;
    wf_info = terrains.data(), max_wf_idx = u16(terrains.size());
    town_info = towns.data(), max_towns = u16(towns.size());
    OSTVALE_DIR_EDIT = edit_path.data();
    for (int f : {FEAT_FLOOR, FEAT_LESS, FEAT_SHAL_WATER, FEAT_DEEP_WATER, FEAT_TAINTED_WATER, FEAT_MARKER,
                  FEAT_SHOP})
        world.cave.set_flags(f, FF1_FLOOR);
    world.cave.set_flags(FEAT_PERM_SOLID, FF1_PERMANENT);
    session.backend.set_script_end(headless_script_end::fail);
    shown_start();
}

// Hooks are cleared while the test tables still stand. The member vectors are freed after this
// body, when the restored globals no longer point into them.
giver_quest_world::~giver_quest_world() {
    shown_stop();
    input_state_reset();
    clear_hook_lists();
    player->inside_quest = 0;
    quest_aux = kept->quests, max_q_idx = kept->quest_count;
    r_info = kept->races, max_r_idx = kept->race_count, r_name = kept->race_names;
    OSTVALE_DIR_EDIT = kept->edit;
    k_name = kept->kind_names;
    k_allow_special = kept->kind_allowed;
    e_info = kept->egos, max_e_idx = kept->ego_count, e_name = kept->ego_names;
    wild_map = kept->wild, max_wild_y = kept->wild_y, max_wild_x = kept->wild_x;
    wf_info = kept->terrains, max_wf_idx = kept->terrain_count;
    town_info = kept->towns, max_towns = kept->town_count;
    std::copy(kept->plots.begin(), kept->plots.end(), quest_plots);
    monster_fixture::rebuild_allocation();
    // The header only declares kept_tables, so it is held by a plain pointer and deleted here,
    // where the type is complete.
    delete kept;
}

// The status is set before init because init picks its callbacks by status. Clearing the lists
// also drops hooks a test added itself. inside_quest, quest_plots, the towns and the map are not
// reset here, so a test that loops over cases must do that where it matters.
void giver_quest_world::start(int q, s16 status) {
    clear_hook_lists();
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx) delete_monster_idx(i);
    quests[size_t(q)].status = status;
    quests[size_t(q)].init(q);
}

void giver_quest_world::keys(const std::string& script) {
    test_keys::type_each(session.backend, script);
}

// Slots start at 1, and r_idx 0 marks an emptied slot. The results are m_list indexes, not race
// numbers.
std::vector<s16> giver_quest_world::live_monsters() {
    std::vector<s16> live;
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx) live.push_back(s16(i));
    return live;
}

// The dump callbacks write to the file in the global print_hook_file, here a temporary one that is
// rewound and read back. At most 511 bytes are read, so a longer dump would come back cut.
std::string giver_quest_world::dump_text() {
    FILE* f = std::tmpfile();
    print_hook_file = f;
    process_hooks(HOOK_CHAR_DUMP, "()");
    print_hook_file = nullptr;
    std::rewind(f);
    char text[512] = "";
    text[std::fread(text, 1, sizeof text - 1, f)] = '\0';
    std::fclose(f);
    return text;
}

// A removed callback can stay in the list marked dead, so such entries are not counted.
int giver_quest_world::hooks_named(int event, const char* name) {
    int n = 0;
    for (const hook_entry_type* h = hook_lists[event]; h; h = h->next)
        n += !h->dead && std::string(h->name) == name;
    return n;
}

int giver_quest_world::pack_slot_of(int k_idx) {
    for (int i = 0; i < INVEN_PACK; i++)
        if (player->inventory_real[i].k_idx == k_idx) return i;
    return -1;
}

std::string giver_quest_world::row(int y) const {
    std::istringstream lines(term_text(session.term()));
    std::string line;
    for (int i = 0; std::getline(lines, line); i++)
        if (i == y) return line;
    return "";
}
