// The rich saved game the savefile tests share.
#include "savefile_support.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "cave/cave_grid.h"
#include "cave/lasting_effects.h"
#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "foundation/hooks.h"
#include "foundation/memory.h"
#include "foundation/message_ring.h"
#include "foundation/quarks.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "game/savefile.h"
#include "game/savefile_io.h"
#include "game/savefile_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_game.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "interface/savefile_names.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "objects/random_artifacts.h"
#include "cave/wilderness.h"
#include "game/bounties.h"
#include "game/random_quests.h"
#include "player/corruptions.h"
#include "magic/random_spells.h"
#include "player/fates.h"
#include "player/inscriptions.h"
#include "player/player_type.h"
#include "player/prev_char.h"
#include "player/timed_effects.h"
#include "support/input_state.h"

namespace {
// Builds the saved game the savefile tests work on: construction starts the game up over a
// temporary library, one method fills the global state with varied values, and another widens the
// level. The state lives in globals, not in the fixture, so the destructor has to undo what would
// leak into the next test. The remaining methods move bytes between files, memory and the save
// routine, and a last function blanks the bytes that differ between two saves of the same game, so
// that images can be compared. The fixed clock value here is installed before start-up runs.
long odd_second() {
    return 7;
}
} // namespace

saved_game_fixture::saved_game_fixture() {
    startup_clock_seconds = odd_second;
    input_state_reset();
    character_ready = TRUE;
    auto_more = TRUE;
    init_game();
    std::snprintf(savefile_path, sizeof savefile_path, "%s", (lib.path + "save/hero").c_str());
    savefile_saves = 0;
    panic_save = 0;
}

// Covers all slots up to max_m_idx in both monster lists, not just those below m_max, since a test
// may have changed the counts. Each pointer is nulled after its release, so a second call finds
// nothing to free.
void release_own_races() {
    for (monster_type* list : {m_list, m_list_spare})
        for (int i = 0; list && i < max_m_idx; i++) {
            if (list[i].own_race) mem_release(list[i].own_race, sizeof(monster_race));
            list[i].own_race = nullptr;
            if (list[i].aux_byte) mem_release(list[i].aux_byte, 1);
            list[i].aux_byte = nullptr;
        }
}

// Puts back globals that outlive a fixture. Only the know flag of each inscription is cleared,
// because its other fields are not touched by the rich state.
void clear_character_records() {
    for (fate_type& f : fates)
        f = fate_type{};
    prev_char = prev_char_type{};
    for (random_quest_type& q : random_quests)
        q = random_quest_type{};
    fate_on_level = false;
    ambush_active = false;
    no_breeds = 0;
    bounty_count = 0;
    seed_spare = 0;
    for (inscription_info_type& i : inscription_info)
        i.know = false;
    random_spell_num = 0;
    // The pointer is tested along with the index, so a player without a corruptions array is
    // passed over.
    for (int i = 0; i < max_corruptions && player->corruptions_aux; i++)
        player->corruptions_aux[i] = 0;
}

saved_game_fixture::~saved_game_fixture() {
    clear_character_records();
    release_own_races();
    savefile_fault_hook = nullptr;
    savefile_path[0] = '\0';
    clear_hook_lists();
    input_state_reset();
}

namespace {
// An object as a load rebuilds it: its kind's own values in place.
object_type object_of_kind(int k_idx) {
    // Value initialization zeroes what the kind does not supply, so the note, position and list
    // links start empty and callers set only those they need.
    object_type o{};
    const object_kind& k = k_info[k_idx];
    o.k_idx = s16(k_idx);
    o.tval = k.tval;
    o.sval = k.sval;
    o.to_h = k.to_h;
    o.to_d = k.to_d;
    o.to_a = k.to_a;
    o.ac = k.ac;
    o.dd = k.dd;
    o.ds = k.ds;
    o.weight = k.weight;
    o.number = 1;
    return o;
}
} // namespace

// Needs the tables that the constructor's init_game loads. Values are mostly distinct and some are
// negative, so a field that is lost, swapped or read with the wrong sign shows up in a comparison.
void saved_game_fixture::make_rich_state() {
    player_type* p = player;
    // The race and class pointers, as birth or a load leaves them: an earlier test's point into tables
    // this start-up has replaced.
    player_point_records();
    std::snprintf(player_name, PLAYER_NAME_SIZE, "Tessel");
    std::snprintf(died_from, sizeof died_from, "(alive and well)"); // what a load of a living one sets
    p->lev = 7;
    p->max_plv = 7;
    p->au = 1234;
    p->exp = 456;
    p->max_exp = 500;
    p->mhp = 40;
    p->chp = 33;
    p->stat_cur[2] = 17;
    p->fast = 5;
    p->powers_mod[3] = -2;
    turn = 98765;
    old_turn = 98000;
    seed_flavor = 4242;
    quest_aux[2].status = 1;
    quest_aux[2].data[1] = -77;
    std::snprintf(random_artifacts[3].name_full, RANDART_NAME_LEN, "the Lantern of Ash");
    random_artifacts[3].value = 900;
    r_info[2].r_sights = 3;
    k_info[1].aware = TRUE;
    message_add(0, "You feel rested.", 1);
    message_add(0, "The door opens.", 2);

    // Fates, the previous character, a random quest and the level's own flags.
    fates[5] = fate_type{FATE_FIND_O, 9, 1, 2, 0, 0, 0, 0, 0, 0, 1, false};
    fates[199] = fate_type{FATE_FIND_R, 12, 0, 0, 0, 0, 0, 2, 0, 0, 0, false};
    prev_char = prev_char_type{};
    prev_char.race = 1;
    prev_char.au = 321;
    prev_char.stat[4] = 15;
    prev_char.quick_ok = 1;
    std::snprintf(prev_char.history[2], PLAYER_HISTORY_WIDTH, "Born under a grey sky.");
    random_quests[8] = random_quest_type{6, 2, 1};
    fate_on_level = true;
    ambush_active = true;
    no_breeds = 3;
    bounty_count = 4;
    seed_spare = 777;
    inscription_info[6].know = true;
    random_spell_num = 2;
    if (max_corruptions > 1) p->corruptions_aux[1] = 1;

    // Pack: two objects, one inscribed, and a worn one.
    p->inventory_real[0] = object_of_kind(1);
    p->inventory_real[0].number = 3;
    // The note holds the number quark_add returns for the text, not the text itself.
    p->inventory_real[0].note = u16(quark_add("@e1"));
    p->inventory_real[1] = object_of_kind(2);
    p->inventory_real[INVEN_WIELD] = object_of_kind(2);
    p->inventory_real[INVEN_WIELD].pval = 4;

    // A dungeon level of 30 x 60 with every field varied.
    dun_level = 3;
    current_dungeon_idx = 1;
    cur_hgt = 30;
    cur_wid = 60;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            cave_type& c = cave_grid[y][x];
            // Wiping the grid also clears its monster and object links, so monsters and objects
            // must be placed after this loop.
            c = cave_type{};
            // The remainder keeps the feature index below max_f_idx: with 40 features, 56 would
            // become 16. Along a row the pattern is one grid of feature 1, then two of the other,
            // which gives short runs.
            c.feat = byte((x + y) % 3 == 0 ? 1 : 56 % max_f_idx);
            // Rows 0 to 9 hold 600 equal grids, more than one run's limit of 255, so they are
            // saved as runs of 255, 255 and 90.
            cave_set_info(y, x, u16(y < 10 ? 0x0001 : 0x0003));
            c.mimic = byte(x == 5 ? 1 : 0);
            // Column 7 takes precedence over row 3, so grid (3, 7) holds -1. Read as 16 unsigned
            // bits that is 65535, a value that never extends a run.
            c.special = s16(x == 7 ? -1 : (y == 3 ? 12 : 0));
            c.special2 = s16(y * 2);
            c.mana = byte(x % 5);
            // The one grid with an effect names slot 4, which is filled in after the loop.
            c.effect = s16(x == 9 && y == 9 ? 4 : 0);
        }
    view_plane_forget_marks();
    p->py = 10;
    p->px = 20;
    effects[4] = effect_type{6, 20, 3, 9, 9, 2, 0x3};
    floor_mix[0] = 1;
    filler_mix[5] = 56;
    level_flags1 = 0x11;

    // Monsters: one plain, one with its own race and a carried object; a kept companion.
    for (int i = 1; i < 3; i++) {
        monster_type& m = m_list[i];
        m = monster_type{};
        m.r_idx = s16(i);
        m.fy = byte(5 + i);
        m.fx = byte(10 + i);
        m.hp = m.maxhp = 9 * i;
        m.target = -1;
        // The grid and the monster must point at each other: monster 1 stands at row 6, column 11,
        // and monster 2 at row 7, column 12.
        cave_grid[m.fy][m.fx].m_idx = s16(i);
    }
    // Allocated with the same size that release_own_races gives back. The level is changed on the
    // copy alone, leaving the shared race table as it was.
    m_list[2].own_race = static_cast<monster_race*>(mem_acquire(sizeof(monster_race)));
    *m_list[2].own_race = r_info[2];
    m_list[2].own_race->level = 9;
    m_list_spare[1] = monster_type{};
    m_list_spare[1].r_idx = 1;
    m_list_spare[1].hp = 4;

    // Objects: a pile of two on one grid, one carried by monster 2.
    for (int i = 1; i < 4; i++)
        o_list[i] = object_of_kind(i);
    o_list[1].iy = o_list[2].iy = 4;
    o_list[1].ix = o_list[2].ix = 4;
    // The grid names the head of the pile: object 2 leads to object 1, whose zero link ends the
    // chain.
    cave_grid[4][4].o_idx = 2;
    o_list[2].next_o_idx = 1;
    // A carried object is linked from both ends and keeps position 0, 0, as no grid refers to it.
    o_list[3].held_m_idx = 2;
    m_list[2].hold_o_idx = 3;
    // The max values are one past the last used slot, while the counts are the entries in use:
    // slots 1 to 3 give 4 and 3.
    o_max = 4;
    o_cnt = 3;
    m_max = 3;
    m_cnt = 2;
    // The game's start runs every quest's init before anything is saved, and some fill their data
    // once: a file written without them would differ from one written after a load.
    run_quest_inits();
}

// Changes only the size, info, special2 and mana, so links made earlier survive. Neighbours in a
// row never share an info value (0, 1, 2, 0 and so on), so runs there have length one and the
// image grows large.
void saved_game_fixture::make_level_full_size() {
    cur_hgt = MAX_HGT;
    cur_wid = MAX_WID;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            cave_type& c = cave_grid[y][x];
            cave_set_info(y, x, u16((x + y) % 3));
            c.special2 = s16(x * y);
            c.mana = byte(x % 2);
        }
}

std::string saved_game_fixture::save_path() const {
    return savefile_path;
}

// Stream buffer iterators take the bytes raw, without skipping whitespace. A file that cannot be
// opened yields an empty vector.
std::vector<byte> saved_game_fixture::file_bytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::vector<byte>(std::istreambuf_iterator<char>(in), {});
}

void saved_game_fixture::write_bytes(const std::string& path, const std::vector<byte>& bytes) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Redirects the save routine into a local stream, so no file is written. The former stream must be
// restored before returning, or the global would point at a destroyed object.
std::vector<byte> saved_game_fixture::save_image() const {
    save_stream stream;
    save_stream* before = save_stream_now;
    save_stream_now = &stream;
    do_savefile(SAVE_MODE_SAVE);
    save_stream_now = before;
    return stream.bytes;
}

// Works on its own copy. The sealed flag says that the last 8 bytes are a tail to drop first; the
// image must reach past offset 17 and hold a zero-terminated text there.
std::vector<byte> without_varying_fields(std::vector<byte> bytes, bool sealed) {
    if (sealed && bytes.size() >= 8) bytes.resize(bytes.size() - 8);
    for (size_t i : {size_t(4), size_t(9), size_t(10), size_t(11), size_t(12), size_t(15), size_t(16)})
        if (i < bytes.size()) bytes[i] = 0;
    // The generator's state: a load draws new wilderness seeds after restoring it, as the format says.
    size_t rng_at = 17 + std::strlen(reinterpret_cast<const char*>(bytes.data() + 17)) + 1;
    // The text's length decides where this block starts: 5 characters at offset 17 put it at 17 +
    // 5 + 1 = 23, and its 4 + 252 = 256 bytes end at 278.
    for (size_t i = rng_at; i < rng_at + 4 + 63 * 4 && i < bytes.size(); i++)
        bytes[i] = 0;
    return bytes;
}
