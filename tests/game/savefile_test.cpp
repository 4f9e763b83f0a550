// Whole saves of a started game: the round trip, the level block, damaged files, counts past the
// module's, interrupted and failing saves, the panic save and the versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "foundation/checksum.h"
#include "foundation/hooks.h"
#include "foundation/memory.h"
#include "foundation/message_ring.h"
#include "foundation/quarks.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "game/savefile.h"
#include "game/savefile_blocks.h"
#include "gamedata/store_info.h"
#include "game/savefile_io.h"
#include "game/savefile_level.h"
#include "game/savefile_state.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_game.h"
#include "gamedata/init_tables.h"
#include "gamedata/level_desc.h"
#include "interface/game_end.h"
#include "interface/notes.h"
#include "interface/saved_levels.h"
#include "interface/savefile_names.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/player_info.h"
#include "monsters/monster_list.h"
#include "objects/lookup_kind.h"
#include "objects/object_list.h"
#include "objects/pack.h"
#include "objects/random_artifacts.h"
#include "game/bounties.h"
#include "game/random_quests.h"
#include "player/corruptions.h"
#include "magic/random_spells.h"
#include "player/fates.h"
#include "player/inscriptions.h"
#include "player/player_type.h"
#include "player/prev_char.h"
#include "player/timed_effects.h"
#include "savefile_support.h"

namespace {

struct savefile : testing::Test, saved_game_fixture {};

std::vector<byte> level_image() {
    save_stream stream;
    save_stream* before = save_stream_now;
    save_stream_now = &stream;
    do_dungeon(SAVE_MODE_SAVE);
    save_stream_now = before;
    return stream.bytes;
}

// Where two images first differ, for a readable failure.
std::string first_difference(const std::vector<byte>& a, const std::vector<byte>& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        i++;
    if (i == a.size() && i == b.size()) return "same";
    return "first difference at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" +
           std::to_string(b.size());
}

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool load_level(const std::vector<byte>& bytes) {
    save_stream stream;
    stream.bytes = bytes;
    save_stream* before = save_stream_now;
    save_stream_now = &stream;
    bool ok = do_dungeon(SAVE_MODE_LOAD);
    save_stream_now = before;
    return ok;
}

TEST_F(savefile, the_level_block_round_trips_byte_for_byte) {
    make_rich_state();
    std::vector<byte> first = level_image();
    cur_hgt = 5;
    cave_grid[4][4] = cave_type{};
    ASSERT_TRUE(load_level(first));
    EXPECT_EQ(first_difference(level_image(), first), "same");
    // Floor piles come back to their grid in the file's order, a carried object to its monster.
    EXPECT_EQ(cave_grid[4][4].o_idx, 2);
    EXPECT_EQ(o_list[2].next_o_idx, 1);
    EXPECT_EQ(m_list[2].hold_o_idx, 3);
    EXPECT_EQ(cave_grid[7][12].m_idx, 2);
    ASSERT_NE(m_list[2].own_race, nullptr);
    EXPECT_EQ(m_list[2].own_race->level, 9);
    EXPECT_EQ(m_list_spare[1].hp, 4);
    EXPECT_EQ(cave_grid[0][7].special, -1);
    EXPECT_TRUE(level_ready);
}

// Empty kept slots are written from one prebuilt image: a slot holding anything (a freed slot with a
// field left set, a monster with a private block, a kept companion) must still be written field by
// field, or the kept list on disk would lose it.
TEST_F(savefile, the_kept_list_writes_each_slot_as_its_own_record_would) {
    make_rich_state();
    m_list_spare[3].hp = 7; // no race, but not cleared
    m_list_spare[4].aux_byte = static_cast<byte*>(mem_acquire(1));
    *m_list_spare[4].aux_byte = 9;
    m_list_spare[5].target = -1;
    std::vector<byte> expected;
    {
        save_stream stream;
        save_stream_use use(&stream);
        u16 count = max_m_idx;
        do_u16b(&count, SAVE_MODE_SAVE);
        for (int i = 1; i < max_m_idx; i++)
            do_monster(&m_list_spare[i], SAVE_MODE_SAVE);
        expected = stream.bytes;
    }
    std::vector<byte> level = level_image();
    ASSERT_GE(level.size(), expected.size());
    std::vector<byte> tail(level.end() - std::ptrdiff_t(expected.size()), level.end());
    EXPECT_EQ(first_difference(tail, expected), "same");
    mem_release(m_list_spare[4].aux_byte, 1);
    m_list_spare[3] = m_list_spare[4] = m_list_spare[5] = monster_type{};
}

// The lore of a race is saved as one copy of its record's bytes: a field out of the file's order or width
// (a record laid out anew) must not change the block, which holds each field little-endian in turn.
TEST_F(savefile, the_lore_block_holds_each_race_field_by_field) {
    const int races[] = {1, 2, max_r_idx - 1};
    std::vector<monster_race> kept;
    for (int i : races)
        kept.push_back(r_info[i]);
    std::vector<byte> expected;
    auto put = [&expected](u32 v, int width) {
        for (int b = 0; b < width; b++)
            expected.push_back(byte(v >> (8 * b)));
    };
    put(u32(max_r_idx), 2);
    for (int i = 0; i < max_r_idx; i++) {
        monster_race& r = r_info[i];
        if (std::find(std::begin(races), std::end(races), i) != std::end(races)) {
            const int k = i % 7 + 1;
            r.r_sights = s16(-3 * k), r.r_deaths = s16(0x1234 + k), r.r_pkills = s16(k), r.r_tkills = -1;
            byte* bytes[] = {&r.r_wake,      &r.r_ignore,     &r.r_xtra1,      &r.r_xtra2,
                             &r.r_drop_gold, &r.r_drop_item,  &r.r_cast_inate, &r.r_cast_spell,
                             &r.r_blows[0],  &r.r_blows[1],   &r.r_blows[2],   &r.r_blows[3]};
            for (int b = 0; b < 12; b++)
                *bytes[b] = byte(0xA0 + b + k);
            u32* flags[] = {&r.r_flags1, &r.r_flags2, &r.r_flags3, &r.r_flags4, &r.r_flags5,
                            &r.r_flags6, &r.r_flags7, &r.r_flags8, &r.r_flags9};
            for (int f = 0; f < 9; f++)
                *flags[f] = 0x80000001u | (u32(f + k) << 8);
            r.max_num = s16(-k);
            r.on_saved = s8(-2);
        }
        for (s16 v : {r.r_sights, r.r_deaths, r.r_pkills, r.r_tkills})
            put(u16(v), 2);
        for (byte v : {r.r_wake, r.r_ignore, r.r_xtra1, r.r_xtra2, r.r_drop_gold, r.r_drop_item, r.r_cast_inate,
                       r.r_cast_spell, r.r_blows[0], r.r_blows[1], r.r_blows[2], r.r_blows[3]})
            put(v, 1);
        for (u32 v : {r.r_flags1, r.r_flags2, r.r_flags3, r.r_flags4, r.r_flags5, r.r_flags6, r.r_flags7,
                      r.r_flags8, r.r_flags9})
            put(v, 4);
        put(u16(r.max_num), 2);
        put(byte(r.on_saved), 1);
    }
    std::vector<byte> written;
    {
        save_stream stream;
        save_stream_use use(&stream);
        ASSERT_TRUE(do_monster_lore(SAVE_MODE_SAVE));
        written = stream.bytes;
    }
    EXPECT_EQ(first_difference(written, expected), "same");
    for (size_t n = 0; n < kept.size(); n++)
        r_info[races[n]] = kept[n];
}

// Gaps left by deleted monsters and objects are packed before a save: the load hands out the same
// slots in order, with piles, carried objects and grid marks following their records.
TEST_F(savefile, the_lists_are_packed_before_the_level_is_written) {
    make_rich_state();
    delete_object_idx(1); // the lower object of the floor pile
    delete_monster_idx(1);
    ASSERT_TRUE(load_level(level_image()));
    EXPECT_EQ(m_max, 2);
    EXPECT_EQ(m_cnt, 1);
    EXPECT_EQ(o_max, 3);
    EXPECT_EQ(o_cnt, 2);
    EXPECT_EQ(m_list[1].r_idx, 2);
    EXPECT_EQ(cave_grid[7][12].m_idx, 1);
    EXPECT_EQ(cave_grid[6][11].m_idx, 0);
    ASSERT_NE(m_list[1].hold_o_idx, 0);
    EXPECT_EQ(o_list[m_list[1].hold_o_idx].held_m_idx, 1);
    EXPECT_EQ(o_list[m_list[1].hold_o_idx].k_idx, 3);
    ASSERT_NE(cave_grid[4][4].o_idx, 0);
    EXPECT_EQ(o_list[cave_grid[4][4].o_idx].k_idx, 2);
    EXPECT_EQ(o_list[cave_grid[4][4].o_idx].next_o_idx, 0);
    EXPECT_EQ(m_pop(), 2); // the next monster takes the next slot
}

// Saved, loaded into a fresh start of the same module, saved again: the same file but for the header's
// random byte, time and save count, and the same state.
TEST_F(savefile, a_game_saved_and_loaded_in_a_fresh_start_saves_the_same) {
    make_rich_state();
    // The wielded weapon is a piece of an item set, as the artifact itself gives it.
    const artifact_type& morrow = a_info[1];
    ASSERT_GE(morrow.set, 0);
    object_type& weapon = player->inventory_real[INVEN_WIELD];
    weapon.k_idx = lookup_kind(morrow.tval, morrow.sval);
    ASSERT_GT(weapon.k_idx, 0);
    weapon.tval = morrow.tval;
    weapon.sval = morrow.sval;
    weapon.name1 = 1;
    weapon.ac = morrow.ac;
    weapon.dd = morrow.dd;
    weapon.ds = morrow.ds;
    weapon.weight = morrow.weight;
    ASSERT_TRUE(save_game());
    std::vector<byte> first = file_bytes(save_path());
    EXPECT_FALSE(std::filesystem::exists(save_path() + ".new"));
    EXPECT_FALSE(std::filesystem::exists(save_path() + ".old"));

    release_own_races();
    init_game(); // everything the module defines, as a new process has it
    clear_character_records();
    std::snprintf(savefile_path, sizeof savefile_path, "%s", (lib.path + "save/hero").c_str());
    player->lev = 1;
    turn = 0;
    ASSERT_TRUE(load_savefile());
    EXPECT_EQ(fates[5].kind, FATE_FIND_O);
    EXPECT_EQ(fates[5].k_idx, 2);
    EXPECT_EQ(fates[5].know, 1);
    EXPECT_EQ(fates[199].r_idx, 2);
    EXPECT_EQ(fates[199].level, 12);
    EXPECT_EQ(prev_char.au, 321);
    EXPECT_EQ(prev_char.stat[4], 15);
    EXPECT_EQ(prev_char.quick_ok, 1);
    EXPECT_STREQ(prev_char.history[2], "Born under a grey sky.");
    EXPECT_EQ(random_quests[8].type, 6);
    EXPECT_EQ(random_quests[8].r_idx, 2);
    EXPECT_EQ(random_quests[8].done, 1);
    EXPECT_TRUE(fate_on_level);
    EXPECT_TRUE(ambush_active);
    EXPECT_EQ(no_breeds, 3);
    EXPECT_EQ(bounty_count, 4u);
    EXPECT_EQ(seed_spare, 777u);
    EXPECT_TRUE(inscription_info[6].know);
    EXPECT_FALSE(inscription_info[5].know);
    EXPECT_EQ(random_spell_num, 2);
    if (max_corruptions > 1) {
        EXPECT_EQ(player->corruptions_aux[1], 1);
    }
    EXPECT_EQ(player->lev, 7);
    EXPECT_EQ(player->au, 1234);
    EXPECT_EQ(turn, 98765);
    EXPECT_EQ(quest_aux[2].data[1], -77);
    EXPECT_STREQ(random_artifacts[3].name_full, "the Lantern of Ash");
    EXPECT_STREQ(quark_str(player->inventory_real[0].note), "@e1");
    EXPECT_EQ(player->inventory_real[INVEN_WIELD].name1, 1);
    EXPECT_EQ(pack_item_count, 2);
    EXPECT_EQ(equip_item_count, 1);
    const set_type& pair = set_info[a_info[1].set];
    EXPECT_EQ(pair.num_used, 1);
    for (const set_member& m : pair.arts)
        if (m.a_idx == 1) {
            EXPECT_TRUE(m.present);
        }
    EXPECT_EQ(dun_level, 3);
    EXPECT_STREQ(message_text_at(0), "The door opens.");

    ASSERT_TRUE(save_game());
    EXPECT_EQ(first_difference(without_varying_fields(file_bytes(save_path())), without_varying_fields(first)),
              "same");
}

// The same game loaded by a new process (this test program run again for this test alone) saves the same
// bytes: nothing a load needs is left over from the process that saved.
TEST_F(savefile, a_game_saved_and_loaded_in_a_new_process_saves_the_same) {
    if (const char* from = std::getenv("VYRE_SAVEFILE_FROM")) {
        // The new process: loads the file it is given and saves it again beside it.
        write_bytes(save_path(), file_bytes(from));
        ASSERT_TRUE(load_savefile());
        ASSERT_TRUE(save_game());
        write_bytes(std::string(from) + ".again", file_bytes(save_path()));
        return;
    }
    make_rich_state();
    ASSERT_TRUE(save_game());
    const std::vector<byte> first = file_bytes(save_path());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "VYRE_SAVEFILE_FROM='" + save_path() + "' '" + self +
                                "' --gtest_filter=savefile.a_game_saved_and_loaded_in_a_new_process_saves_the_same"
                                " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<byte> again = file_bytes(save_path() + ".again");
    ASSERT_FALSE(again.empty());
    EXPECT_EQ(first_difference(without_varying_fields(again), without_varying_fields(first)), "same");
}

// The same body sealed as builds before the faster seal sealed it (checksum_bytes).
std::vector<byte> with_old_seal(std::vector<byte> file) {
    file.resize(file.size() - 8);
    u64 sum = checksum_bytes(file.data(), file.size());
    for (int i = 0; i < 8; i++)
        file.push_back(byte(sum >> (8 * i)));
    return file;
}

// A file sealed either way loads, the way a save seals it now and the way earlier builds did, and so
// does the format's own bytes without a seal; every shorter file but the one cut at the seal (the
// format's own bytes again) and every changed byte of a sealed file is refused with a message; nothing
// is read outside the file (the sanitizers watch) and no count makes the load loop.
TEST_F(savefile, every_truncated_or_flipped_file_is_refused) {
    make_rich_state();
    ASSERT_TRUE(save_game());
    const std::vector<byte> written = file_bytes(save_path());
    const std::vector<byte> body(written.begin(), written.end() - 8);
    struct seal_case {
        const char* what;
        std::vector<byte> good;
        bool flips_refused; // without a seal, a changed byte in a field any value fits loads
    } seals[] = {{"as saved now", written, true},
                 {"sealed by an earlier build", with_old_seal(written), true},
                 {"without a seal", body, false}};
    ASSERT_NE(seals[0].good, seals[1].good);
    struct damage {
        const char* what;
        size_t step;
    } sweeps[] = {{"truncated", 97}, {"flipped", 89}};
    for (const seal_case& seal : seals) {
        SCOPED_TRACE(seal.what);
        write_bytes(save_path(), seal.good);
        EXPECT_TRUE(load_savefile());
        for (const damage& d : sweeps) {
            SCOPED_TRACE(d.what);
            const bool truncating = std::string(d.what) == "truncated";
            if (!truncating && !seal.flips_refused) continue;
            // The cut that leaves the format's own bytes is swept too.
            std::vector<size_t> offsets = {body.size() - 1, body.size(), body.size() + 1};
            for (size_t at = 0; at < seal.good.size(); at += d.step)
                offsets.push_back(at);
            for (size_t at : offsets) {
                if (at >= seal.good.size()) continue;
                std::vector<byte> bytes = seal.good;
                if (truncating)
                    bytes.resize(at);
                else
                    bytes[at] ^= 0x21;
                write_bytes(save_path(), bytes);
                message_ring_init();
                const bool whole_body = truncating && at == body.size();
                EXPECT_EQ(load_savefile(), whole_body) << at;
                if (!whole_body) {
                    EXPECT_NE(std::string(message_text_at(0)).find("reading"), std::string::npos) << at;
                }
            }
        }
    }
    write_bytes(save_path(), written);
    EXPECT_TRUE(load_savefile());
}

// A file another program of the format wrote, without a seal, loads; a seal that is there and wrong is
// refused whatever its last byte, and so are bytes after the format's end in a sealed file.
TEST_F(savefile, a_file_without_a_seal_loads_and_a_wrong_seal_is_refused) {
    make_rich_state();
    ASSERT_TRUE(save_game());
    const std::vector<byte> written = file_bytes(save_path());
    const std::vector<byte> body(written.begin(), written.end() - 8);
    ASSERT_EQ(body.back(), 0); // the format's end
    auto sealed = [](std::vector<byte> bytes) {
        u64 sum = checksum_words(bytes.data(), bytes.size());
        for (int i = 0; i < 8; i++)
            bytes.push_back(byte(sum >> (8 * i)));
        return bytes;
    };
    auto wrong_seal = [&](byte last) {
        std::vector<byte> bytes = written;
        bytes[bytes.size() - 4] ^= 0x5A;
        bytes.back() = last;
        return bytes;
    };
    std::vector<byte> extra_byte = body;
    extra_byte.push_back(0);
    struct seal_case {
        const char* what;
        std::vector<byte> bytes;
        const char* note; // nullptr when the file loads
    } cases[] = {
        {"without a seal", body, nullptr},
        {"a wrong seal", wrong_seal(0x77), "its checksum does not match"},
        // The load runs through the whole file; the seal is then what is left after the format's end.
        {"a wrong seal ending in 0", wrong_seal(0), "its checksum does not match"},
        {"without a seal, a byte after the end", extra_byte, "its checksum does not match"},
        {"sealed, a byte after the end", sealed(extra_byte), "it goes on past its end"},
    };
    for (const seal_case& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(save_path(), c.bytes);
        player->au = 0;
        Term_clear();
        EXPECT_EQ(load_savefile(), c.note == nullptr);
        if (c.note)
            EXPECT_NE(term_text(Term).find(c.note), std::string::npos) << term_text(Term);
        else
            EXPECT_EQ(player->au, 1234);
    }
}

// A panic save that is refused is not the end of the character: the savefile is tried, then the previous
// save; the refused file's messages are taken back. Only when every file is refused is the load.
TEST_F(savefile, a_refused_panic_save_falls_back_to_the_savefile_and_then_the_previous_save) {
    make_rich_state();
    player->au = 77;
    ASSERT_TRUE(save_game());
    const std::vector<byte> previous = file_bytes(save_path());
    player->au = 1234;
    ASSERT_TRUE(save_game());
    const std::vector<byte> main_file = file_bytes(save_path());
    message_ring_init();
    ASSERT_TRUE(load_savefile());
    const int messages = message_count();
    // A sealed panic save that a block refuses, after the messages were read.
    fates[5] = fate_type{FATE_FIND_O, 9, 1, s16(max_k_idx), 0, 0, 0, 0, 0, 0, 0, false};
    panic_save = 1;
    ASSERT_TRUE(save_game());
    panic_save = 0;
    fates[5] = fate_type{};
    const std::vector<byte> refused_panic = file_bytes(save_path() + ".pnc");
    const std::vector<byte> broken = {1, 2, 3};
    struct fallback_case {
        const char* what;
        const std::vector<byte>* main_bytes; // nullptr: no such file
        const std::vector<byte>* old_bytes;
        s32 au; // 0: refused
        const char* note;
    } cases[] = {
        {"the savefile", &main_file, nullptr, 1234,
         "The panic save could not be read; the savefile is tried."},
        {"the previous save after the savefile", &broken, &previous, 77,
         "The savefile could not be read; the previous save is tried."},
        {"the previous save alone", nullptr, &previous, 77,
         "The panic save could not be read; the previous save is tried."},
        {"nothing loadable", &broken, nullptr, 0, "Cannot parse savefile"},
    };
    for (const fallback_case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* suffix : {"", ".old"})
            std::filesystem::remove(save_path() + suffix);
        write_bytes(save_path() + ".pnc", refused_panic);
        if (c.main_bytes) write_bytes(save_path(), *c.main_bytes);
        if (c.old_bytes) write_bytes(save_path() + ".old", *c.old_bytes);
        message_ring_init();
        Term_clear();
        player->au = 0;
        EXPECT_EQ(load_savefile(), c.au != 0);
        EXPECT_EQ(player->au, c.au);
        const std::string shown = term_text(Term) + message_text_at(0);
        EXPECT_NE(shown.find(c.note), std::string::npos) << shown;
        if (c.au) {
            EXPECT_EQ(message_count(), messages);
        }
        // A refused panic save is kept: it is not the one loaded, and nothing of the game is lost with it.
        EXPECT_TRUE(std::filesystem::exists(save_path() + ".pnc"));
    }
}

// A count above the module's own size gives its message (the file came from a bigger module).
TEST_F(savefile, counts_past_the_module_are_refused_with_their_messages) {
    make_rich_state();
    ASSERT_TRUE(save_game());
    struct count_case {
        const char* message;
        u16* limit;
    } cases[] = {
        {"Too many (", &max_r_idx}, {"Too many (", &max_k_idx}, {"Too many (", &max_a_idx},
        {"Too many (", &max_t_idx}, {"Too many (", &max_towns},
    };
    const char* const expected[] = {"monster races!", "object kinds!", "artifacts!", "traps!", "towns!"};
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(expected[i]);
        u16 saved = *cases[i].limit;
        *cases[i].limit = u16(saved - 1);
        EXPECT_FALSE(load_savefile());
        *cases[i].limit = saved;
        EXPECT_NE(term_text(Term).find(expected[i]), std::string::npos) << term_text(Term);
    }
}

// A fate, a random quest or the previous character naming something the module lacks is refused on
// load, not left for the level builder or a quick start to index with.
TEST_F(savefile, records_naming_what_the_module_lacks_are_refused) {
    struct index_case {
        const char* message;
        void (*spoil)();
    } cases[] = {
        {"Fate 5 names", [] { fates[5] = fate_type{FATE_FIND_O, 9, 1, s16(max_k_idx), 0, 0, 0, 0, 0, 0, 0, false}; }},
        {"Fate 6 names", [] { fates[6] = fate_type{FATE_FIND_R, 9, 1, 0, 0, 0, 0, s16(-1), 0, 0, 0, false}; }},
        {"random quest's monster race", [] { random_quests[3] = random_quest_type{5, s16(max_r_idx), 0}; }},
        {"random spells!", [] { random_spell_num = MAX_RANDOM_SPELLS + 1; }},
        {"previous character's race", [] {
             prev_char.quick_ok = 1;
             prev_char.race = s16(max_rp_idx);
         }},
        {"previous character's race", [] {
             prev_char.quick_ok = 1;
             prev_char.spec = PLAYER_SPECS;
         }},
    };
    for (const index_case& c : cases) {
        SCOPED_TRACE(c.message);
        make_rich_state();
        c.spoil();
        ASSERT_TRUE(save_game());
        EXPECT_FALSE(load_savefile());
        EXPECT_NE(term_text(Term).find(c.message), std::string::npos) << term_text(Term);
        clear_character_records();
        release_own_races();
    }
    // A free fate slot's indexes are not looked at.
    make_rich_state();
    fates[7] = fate_type{0, 0, 0, s16(max_k_idx), 0, 0, 0, 0, 0, 0, 0, false};
    ASSERT_TRUE(save_game());
    EXPECT_TRUE(load_savefile());
}

// Each file operation of a save fails in turn (a write error, a full disk) or the program dies there:
// a whole earlier save always remains loadable, and a failure is reported, never taken for success.
TEST_F(savefile, a_save_failing_or_killed_at_any_step_keeps_a_loadable_game) {
    make_rich_state();
    make_level_full_size();
    ASSERT_TRUE(save_game());
    const std::vector<byte> earlier = file_bytes(save_path());
    static int count, fail_at, fail_with, writes;
    struct killed {};
    savefile_fault_hook = [](const char* operation) {
        count++;
        if (std::string(operation) == "write") writes++;
        if (count != fail_at) return 0;
        if (fail_with < 0) throw killed{};
        return fail_with;
    };
    count = writes = 0;
    fail_at = -1;
    player->au = 99; // the game changed since
    ASSERT_TRUE(save_game());
    const int operations = count;
    const std::vector<byte> later = file_bytes(save_path());
    ASSERT_GT(operations, 5);
    // The file goes out in parts, so a failure can fall in the middle of it.
    ASSERT_GT(writes, 2);
    for (int error : {EIO, ENOSPC, -1}) {
        for (int at = 1; at <= operations; at++) {
            SCOPED_TRACE("operation " + std::to_string(at) + " error " + std::to_string(error));
            write_bytes(save_path(), earlier);
            std::filesystem::remove(save_path() + ".old");
            std::filesystem::remove(save_path() + ".new");
            count = 0;
            fail_at = at;
            fail_with = error;
            bool saved = false;
            try {
                saved = save_game();
            } catch (const killed&) {
                saved = false;
            }
            count = 0;
            fail_at = -1;
            // What a new start finds: the earlier game, or the later one when the save got through.
            std::vector<byte> now = std::filesystem::exists(save_path()) ? file_bytes(save_path()) : earlier;
            if (!saved && error > 0) {
                EXPECT_EQ(now, earlier);
            }
            player->au = 0;
            EXPECT_TRUE(load_savefile());
            EXPECT_TRUE(player->au == 1234 || player->au == 99) << player->au;
            player->au = 99;
            // A second save on what the first left behind, itself killed at every step, still leaves one.
            if (error == -1) {
                fail_at = (at % operations) + 1;
                fail_with = -1;
                try {
                    save_game();
                } catch (const killed&) {
                }
                count = 0;
                fail_at = -1;
                player->au = 0;
                EXPECT_TRUE(load_savefile());
                EXPECT_TRUE(player->au == 1234 || player->au == 99) << player->au;
                player->au = 99;
            }
        }
    }
    savefile_fault_hook = nullptr;
    (void)later;
}

TEST_F(savefile, a_full_disk_is_reported) {
    make_rich_state();
    ASSERT_TRUE(save_game());
    savefile_fault_hook = [](const char* operation) { return std::string(operation) == "write" ? ENOSPC : 0; };
    message_ring_init();
    EXPECT_FALSE(save_game());
    savefile_fault_hook = nullptr;
    EXPECT_NE(std::string(message_text_at(0)).find("No space left on device"), std::string::npos)
        << message_text_at(0);
    EXPECT_FALSE(std::filesystem::exists(save_path() + ".new"));
    EXPECT_TRUE(load_savefile());
}

TEST_F(savefile, the_panic_save_is_preferred_and_then_removed) {
    make_rich_state();
    ASSERT_TRUE(save_game());
    panic_save = 1;
    player->au = 5;
    ASSERT_TRUE(save_game());
    panic_save = 0;
    ASSERT_TRUE(std::filesystem::exists(save_path() + ".pnc"));
    player->au = 0;
    ASSERT_TRUE(load_savefile());
    EXPECT_EQ(player->au, 5);
    EXPECT_FALSE(std::filesystem::exists(save_path() + ".pnc"));
    // A panic save alone is found too.
    panic_save = 1;
    ASSERT_TRUE(save_game());
    panic_save = 0;
    std::filesystem::remove(save_path());
    player->au = 0;
    ASSERT_TRUE(load_savefile());
    EXPECT_EQ(player->au, 5);
}

// A panic save that cannot be written says so (it used to report success whatever happened), leaves no
// part-written file, and the last save still loads.
TEST_F(savefile, a_failed_panic_save_is_reported) {
    make_rich_state();
    ASSERT_TRUE(save_game());
    player->au = 5;
    panic_save = 1;
    savefile_fault_hook = [](const char* operation) { return std::string(operation) == "write" ? EIO : 0; };
    EXPECT_FALSE(save_game());
    savefile_fault_hook = nullptr;
    panic_save = 0;
    EXPECT_FALSE(std::filesystem::exists(save_path() + ".pnc"));
    EXPECT_FALSE(std::filesystem::exists(save_path() + ".pnc.new"));
    ASSERT_TRUE(load_savefile());
    EXPECT_EQ(player->au, 1234);
    EXPECT_EXIT(
        {
            character_ready = TRUE;
            savefile_fault_hook = [](const char* operation) { return std::string(operation) == "create" ? EACCES : 0; };
            emergency_save();
        },
        testing::ExitedWithCode(255), "panic save failed!");
}

// A panic save killed at any of its steps (a second crash while the first is saved) leaves the game
// loadable: the last save or the whole panic save, never a part-written one that the load would prefer
// to the sound savefile and refuse.
TEST_F(savefile, a_panic_save_killed_at_any_step_keeps_a_loadable_game) {
    make_rich_state();
    make_level_full_size();
    ASSERT_TRUE(save_game());
    static int count, fail_at, writes;
    struct killed {};
    savefile_fault_hook = [](const char* operation) {
        count++;
        if (std::string(operation) == "write") writes++;
        if (count == fail_at) throw killed{};
        return 0;
    };
    count = writes = 0;
    fail_at = -1;
    panic_save = 1;
    player->au = 5;
    ASSERT_TRUE(save_game());
    const int operations = count;
    ASSERT_GT(writes, 2);
    for (int at = 1; at <= operations; at++) {
        SCOPED_TRACE("operation " + std::to_string(at));
        std::filesystem::remove(save_path() + ".pnc");
        count = 0;
        fail_at = at;
        try {
            save_game();
        } catch (const killed&) {
        }
        fail_at = -1;
        panic_save = 0;
        player->au = 0;
        EXPECT_TRUE(load_savefile());
        EXPECT_TRUE(player->au == 1234 || player->au == 5) << player->au;
        panic_save = 1;
        player->au = 5;
    }
    savefile_fault_hook = nullptr;
    panic_save = 0;
}

// A save replaces the file in one step and leaves no companion; what an interrupted save left as .new is
// made again, never loaded.
TEST_F(savefile, a_save_leaves_only_the_savefile_and_remakes_a_stale_new_file) {
    make_rich_state();
    ASSERT_TRUE(save_game());
    write_bytes(save_path() + ".new", {1, 2, 3});
    player->au = 77;
    ASSERT_TRUE(save_game());
    EXPECT_FALSE(std::filesystem::exists(save_path() + ".new"));
    EXPECT_FALSE(std::filesystem::exists(save_path() + ".old"));
    player->au = 0;
    ASSERT_TRUE(load_savefile());
    EXPECT_EQ(player->au, 77);
}

// After a save the list of saved characters names this one; a later save that changes nothing of the
// entry leaves the list file as it is, and one that does rewrites it.
TEST_F(savefile, the_list_of_saved_characters_follows_the_saves) {
    make_rich_state();
    std::snprintf(savefile_base, sizeof savefile_base, "hero");
    const std::string list = lib.path + "save/global.svg";
    auto list_text = [&] {
        std::vector<byte> bytes = file_bytes(list);
        return std::string(bytes.begin(), bytes.end());
    };
    auto inode = [&] {
        struct stat st{};
        stat(list.c_str(), &st);
        return st.st_ino;
    };
    ASSERT_TRUE(save_game());
    EXPECT_NE(list_text().find("@1hero@Tessel"), std::string::npos) << list_text();
    EXPECT_EQ(save_path(), lib.path + "save/hero"); // the list's reader leaves the path the save used
    const auto first = inode();
    player->au = 5;
    ASSERT_TRUE(save_game());
    EXPECT_EQ(inode(), first);
    std::snprintf(player_name, PLAYER_NAME_SIZE, "Ardent");
    ASSERT_TRUE(save_game());
    EXPECT_NE(list_text().find("@1hero@Ardent"), std::string::npos) << list_text();
    EXPECT_EQ(list_text().find("Tessel"), std::string::npos) << list_text();
    savefile_base[0] = '\0';
}

// The subrace record a switch of subrace keeps (record 9, where the module has one) comes back whole.
TEST_F(savefile, the_subrace_slot_round_trips_where_the_module_has_it) {
    make_rich_state();
    std::vector<player_race_mod> records(10);
    for (int i = 0; i < max_rmp_idx && i < 10; i++)
        records[size_t(i)] = race_mod_info[i];
    player_race_mod& slot = records[9];
    slot = race_mod_info[0];
    slot.r_adj[2] = -3;
    slot.mana = 140;
    slot.b_age = 11, slot.m_age = 12, slot.m_b_ht = 13, slot.m_m_ht = 14, slot.f_b_ht = 15, slot.f_m_ht = 16;
    slot.m_b_wt = 18, slot.m_m_wt = 19, slot.f_b_wt = 20, slot.f_m_wt = 17, slot.infra = 3;
    slot.powers[1] = 6;
    slot.body_parts[5] = 2;
    slot.flags2 = 0x80000001u;
    slot.oflags4[50] = 0x1234u;
    slot.opval[12] = -9;
    slot.g_char = 'q';
    slot.skill_base[199] = -40000;
    slot.skill_mod[3] = 700;
    const player_race_mod kept = slot;
    player_race_mod* module_records = race_mod_info;
    u16 module_count = max_rmp_idx;
    race_mod_info = records.data();
    max_rmp_idx = 10;
    bool saved = save_game();
    slot = player_race_mod{};
    slot.title = kept.title;
    slot.desc = kept.desc;
    bool loaded = saved && load_savefile();
    race_mod_info = module_records;
    max_rmp_idx = module_count;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(slot.r_adj[2], -3);
    EXPECT_EQ(slot.mana, 140);
    EXPECT_EQ(slot.f_m_wt, 17);
    EXPECT_EQ(slot.powers[1], 6);
    EXPECT_EQ(slot.body_parts[5], 2);
    EXPECT_EQ(slot.flags2, 0x80000001u);
    EXPECT_EQ(slot.oflags4[50], 0x1234u);
    EXPECT_EQ(slot.opval[12], -9);
    EXPECT_EQ(slot.g_char, 'q');
    EXPECT_EQ(slot.skill_base[199], -40000);
    EXPECT_EQ(slot.skill_mod[3], 700);
    // Every byte of the age, height and weight group comes back.
    const s8 player_race_mod::*ages[] = {
        &player_race_mod::b_age,  &player_race_mod::m_age,  &player_race_mod::m_b_ht,
        &player_race_mod::m_m_ht, &player_race_mod::f_b_ht, &player_race_mod::f_m_ht,
        &player_race_mod::m_b_wt, &player_race_mod::m_m_wt, &player_race_mod::f_b_wt,
        &player_race_mod::f_m_wt, &player_race_mod::infra};
    for (const auto field : ages)
        EXPECT_EQ(slot.*field, kept.*field);
}

// A file with more powers than the program knows is read by its own count: the note is shown, the known
// ones are kept and everything after stays in step.
TEST_F(savefile, more_powers_than_the_program_knows_are_read_past) {
    make_rich_state();
    player->body_monster = 0xBEEF;
    player->disembodied = 0x5A;
    player->astral = 0x3C;
    player->combat_tactic = 6;
    std::vector<byte> image = save_image();
    const byte marks[] = {0xEF, 0xBE, 0x5A, 0x3C, byte(POWERS_MOD_COUNT), 0};
    auto found = std::search(image.begin(), image.end(), std::begin(marks), std::end(marks));
    ASSERT_NE(found, image.end());
    size_t count_at = size_t(found - image.begin()) + 4;
    image[count_at] = byte(POWERS_MOD_COUNT + 1);
    image.insert(image.begin() + std::ptrdiff_t(count_at + 2 + POWERS_MOD_COUNT), byte(9));
    player->powers_mod[3] = 0;
    player->combat_tactic = 0;
    save_stream stream;
    stream.bytes = image;
    Term_clear();
    {
        save_stream_use use(&stream);
        EXPECT_TRUE(do_savefile(SAVE_MODE_LOAD));
    }
    EXPECT_NE(term_text(Term).find("Too many (63) powers!"), std::string::npos) << term_text(Term);
    EXPECT_EQ(player->powers_mod[3], -2);
    EXPECT_EQ(player->combat_tactic, 6);
}

// A pack of 24 objects (the overflow slot filled) loads with the 24th back in the overflow slot; a 25th
// pack object, which no save writes, is refused.
TEST_F(savefile, the_overflow_slot_loads_and_a_twenty_fifth_pack_object_is_refused) {
    make_rich_state();
    for (int i = 0; i <= INVEN_PACK; i++) {
        player->inventory_real[i] = o_list[1];
        player->inventory_real[i].number = byte(i + 1);
    }
    pack_item_count = INVEN_PACK + 1;
    const std::vector<byte> full = save_image();
    player->inventory_real[INVEN_WIELD] = object_type{};
    const std::vector<byte> unarmed = save_image();
    // The wielded object's entry starts where the two saves part: its slot number, made a pack slot.
    const std::vector<byte> a = without_varying_fields(full, false),
                            b = without_varying_fields(unarmed, false);
    const size_t entry = size_t(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    ASSERT_EQ(full[entry], byte(INVEN_WIELD));
    std::vector<byte> crowded = full;
    crowded[entry] = 5;
    struct pack_case {
        const char* what;
        const std::vector<byte>* image;
        bool loads;
    } cases[] = {{"24 pack objects and a wielded one", &full, true}, {"25 pack objects", &crowded, false}};
    for (const pack_case& c : cases) {
        SCOPED_TRACE(c.what);
        for (object_type& o : player->inventory_real)
            o = object_type{};
        save_stream stream;
        stream.bytes = *c.image;
        Term_clear();
        {
            save_stream_use use(&stream);
            EXPECT_EQ(do_savefile(SAVE_MODE_LOAD), c.loads);
        }
        if (c.loads) {
            EXPECT_EQ(pack_item_count, INVEN_PACK + 1);
            EXPECT_EQ(player->inventory_real[INVEN_PACK].number, INVEN_PACK + 1);
            EXPECT_EQ(equip_item_count, 1);
        } else {
            EXPECT_NE(term_text(Term).find("Too many items in the inventory!"), std::string::npos)
                << term_text(Term);
        }
    }
}

// Every store slot of a stocked town has its record in the file, so a town that holds fewer stores when
// the file is read (its module changed) still reads in step and keeps what its stores had.
TEST_F(savefile, stores_read_in_step_when_a_town_holds_fewer) {
    make_rich_state();
    town_type& town = town_info[1];
    ASSERT_GE(town.numstores, 2);
    alloc_town_stores(1);
    town.flags |= 1;
    store_type& first = town.store[0];
    ASSERT_GT(first.stock_size, 0);
    first.stock[0] = o_list[1];
    first.stock_count = 1;
    first.insults = 3;
    ASSERT_TRUE(save_game());
    const byte held = town.numstores;
    town.numstores = byte(held - 1);
    first.stock_count = 0;
    first.insults = 0;
    player->au = 0;
    bool loaded = load_savefile();
    town.numstores = held;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(first.stock_count, 1);
    EXPECT_EQ(first.stock[0].k_idx, o_list[1].k_idx);
    EXPECT_EQ(first.insults, 3);
    EXPECT_EQ(player->au, 1234);
    EXPECT_EQ(dun_level, 3); // the level after the stores is in step too
}

// A stocked store, a locked one and the home come back with their stock, owners and dealings; an owner
// the module does not have is refused rather than used to index its owners.
TEST_F(savefile, stores_keep_stock_owners_and_locks) {
    make_rich_state();
    town_type& town = town_info[1];
    ASSERT_GE(town.numstores, 8);
    alloc_town_stores(1);
    town.flags |= 1;
    ASSERT_GE(max_ow_idx, 2);
    store_type& shop = town.store[1];
    store_type& home = town.store[7];
    shop.stock[0] = o_list[1];
    shop.stock_count = 1;
    shop.owner = 1;
    shop.good_buys = 7;
    shop.opening_turn = turn + 30000;
    home.stock[0] = o_list[1];
    home.stock[0].number = 3;
    home.stock_count = 1;
    ASSERT_TRUE(save_game());
    shop.stock_count = 0;
    shop.owner = 0;
    shop.good_buys = 0;
    shop.opening_turn = 0;
    home.stock_count = 0;
    ASSERT_TRUE(load_savefile());
    EXPECT_EQ(shop.stock_count, 1);
    EXPECT_EQ(shop.stock[0].k_idx, o_list[1].k_idx);
    EXPECT_EQ(shop.owner, 1);
    EXPECT_EQ(shop.good_buys, 7);
    EXPECT_GE(shop.opening_turn, turn);
    EXPECT_EQ(home.stock_count, 1);
    EXPECT_EQ(home.stock[0].number, 3);
    shop.owner = u16(max_ow_idx);
    ASSERT_TRUE(save_game());
    EXPECT_FALSE(load_savefile());
}

// The stores of town 1 as text: each store's owner, lock, dealings and stock.
std::string town_stores_text() {
    std::ostringstream out;
    const town_type& town = town_info[1];
    for (int s = 0; s < town.numstores; s++) {
        const store_type& st = town.store[s];
        out << s << ": owner " << st.owner << " open " << st.opening_turn << " visit " << st.last_visit_turn
            << " good " << st.good_buys << " bad " << st.bad_buys << " insults " << st.insults << "\n";
        for (int i = 0; i < st.stock_count; i++)
            out << "  " << st.stock[i].k_idx << " x" << int(st.stock[i].number) << " pval " << st.stock[i].pval
                << " discount " << int(st.stock[i].discount) << "\n";
    }
    return out.str();
}

// Stocked stores, a locked one and the home read by a new process (this test program run again for
// this test alone): nothing of the stores is left over from the process that saved.
TEST_F(savefile, stores_keep_stock_owners_and_locks_in_a_new_process) {
    if (const char* from = std::getenv("VYRE_STORES_FROM")) {
        write_bytes(save_path(), file_bytes(from));
        ASSERT_TRUE(load_savefile());
        std::ofstream(std::string(from) + ".stores") << town_stores_text();
        return;
    }
    make_rich_state();
    town_type& town = town_info[1];
    ASSERT_GE(town.numstores, 8);
    alloc_town_stores(1);
    town.flags |= 1;
    ASSERT_GE(max_ow_idx, 2);
    store_type& shop = town.store[1];
    shop.stock[0] = o_list[1];
    shop.stock[1] = o_list[1];
    shop.stock[1].number = 5;
    shop.stock[1].discount = 50;
    shop.stock_count = 2;
    shop.owner = 1;
    shop.bad_buys = 2;
    shop.last_visit_turn = turn - 7;
    store_type& locked = town.store[2];
    locked.opening_turn = turn + 600000;
    locked.insults = 3;
    store_type& home = town.store[STORE_HOME];
    home.stock[0] = o_list[1];
    home.stock[0].number = 3;
    home.stock_count = 1;
    ASSERT_TRUE(save_game());
    const std::string saved = town_stores_text();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "VYRE_STORES_FROM='" + save_path() + "' '" + self +
                                "' --gtest_filter=savefile.stores_keep_stock_owners_and_locks_in_a_new_process"
                                " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(read_text(save_path() + ".stores"), saved);
}

// The bounty table and the count of corpses sold come back from the file; a race the module does not
// have is refused rather than kept to index the races later.
TEST_F(savefile, the_bounty_table_round_trips_and_a_foreign_race_is_refused) {
    make_rich_state();
    for (int i = 0; i < MAX_BOUNTIES; i++)
        bounty_list[i] = {.r_idx = s16(i % 2 ? 1 : 0), .value = s16(i * 100)};
    bounty_count = 17;
    ASSERT_TRUE(save_game());
    for (bounty_type& b : bounty_list)
        b = bounty_type{};
    bounty_count = 0;
    ASSERT_TRUE(load_savefile());
    for (int i = 0; i < MAX_BOUNTIES; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bounty_list[i].r_idx, i % 2 ? 1 : 0);
        EXPECT_EQ(bounty_list[i].value, i * 100);
    }
    EXPECT_EQ(bounty_count, 17u);
    bounty_list[5].r_idx = s16(max_r_idx);
    ASSERT_TRUE(save_game());
    EXPECT_FALSE(load_savefile());
    bounty_list[5].r_idx = 0;
}

// Held shut: the file keeps has_won as a 16-bit word, but a load turned any win into 1, so a character
// who had won twice (2) came back with the first ending only.
TEST_F(savefile, every_ending_survives_a_save) {
    make_rich_state();
    struct row {
        const char* label;
        s16 total_winner;
        u16 has_won;
    } rows[] = {
        {"never won", 0, 0},
        {"won once", 1, 1},
        {"won twice", 2, 2},
        {"each field kept on its own", 0, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.label);
        total_winner = r.total_winner, has_won = r.has_won;
        ASSERT_TRUE(save_game());
        total_winner = 0, has_won = 0;
        ASSERT_TRUE(load_savefile());
        EXPECT_EQ(total_winner, r.total_winner);
        EXPECT_EQ(has_won, r.has_won);
    }
    total_winner = 0, has_won = 0;
}

// Versions outside 100..101 are refused with their note; a missing savefile means a new character.
TEST_F(savefile, versions_outside_the_readable_ones_are_refused) {
    make_rich_state();
    struct version_case {
        u32 version;
        const char* note;
    } cases[] = {{99, "Savefile version 99 too old!"},
                 {102, "Savefile version 102 is newer than this program!"}};
    for (const version_case& c : cases) {
        SCOPED_TRACE(c.version);
        std::vector<byte> image = save_image();
        for (int i = 0; i < 4; i++)
            image[size_t(i)] = byte(c.version >> (8 * i));
        save_stream stream;
        stream.bytes = image;
        save_stream* before = save_stream_now;
        save_stream_now = &stream;
        Term_clear();
        EXPECT_FALSE(do_savefile(SAVE_MODE_LOAD));
        save_stream_now = before;
        EXPECT_NE(term_text(Term).find(c.note), std::string::npos) << term_text(Term);
    }
    std::filesystem::remove(save_path());
    EXPECT_TRUE(load_savefile());
}

} // namespace

namespace {

std::vector<std::pair<std::string, s32>> keys_loaded;

bool write_two_keys(const char*) {
    save_number_key("alpha", 7);
    save_number_key(std::string(300, 'k').c_str(), 0xFFFFFFFFu);
    return false;
}

bool note_key(const char* fmt) {
    std::string key = hook_arg_str(fmt);
    s32 value = hook_arg_int(fmt);
    keys_loaded.emplace_back(key, value);
    return false;
}

// Keys written in the save hook arrive in the load hook; the count is what was written, not what was
// registered; an overlong key is kept to 100 characters; outside the hook nothing is written.
TEST_F(savefile, script_keys_come_back_in_the_load_hook) {
    make_rich_state();
    register_savefile(5);
    add_hook(HOOK_SAVE_GAME, write_two_keys, "savefile test keys");
    add_hook(HOOK_LOAD_GAME, note_key, "savefile test load");
    save_number_key("outside", 1);
    ASSERT_TRUE(save_game());
    keys_loaded.clear();
    player->au = 0;
    ASSERT_TRUE(load_savefile());
    EXPECT_EQ(player->au, 1234); // everything after the keys is still in step
    ASSERT_EQ(keys_loaded.size(), 2u);
    EXPECT_EQ(keys_loaded[0], (std::pair<std::string, s32>{"alpha", 7}));
    EXPECT_EQ(keys_loaded[1].first, std::string(100, 'k'));
    EXPECT_EQ(keys_loaded[1].second, -1);
    script_key_count = 0;
}

// A level kept by its description file's save name comes back from its own file, named by the
// character's savefile; a name that is a path writes nothing.
TEST_F(savefile, a_persistent_level_round_trips_in_its_own_file) {
    make_rich_state();
    savefile_name_set("Ayla");
    current_dungeon_idx = 1;
    dun_level = d_info[1].mindepth;
    char name[64];
    level_desc_file_name(name, sizeof name);
    lib.write("dngn/" + std::string(name), "N:Kept hall\nS:kept\n");
    save_persistent_level();
    ASSERT_TRUE(std::filesystem::exists(lib.path + "save/Ayla.kept"));
    std::vector<byte> first = level_image();
    cave_grid[4][4] = cave_type{};
    ASSERT_TRUE(load_persistent_level("kept"));
    EXPECT_EQ(first_difference(level_image(), first), "same");
    lib.write("dngn/" + std::string(name), "N:Kept hall\nS:../escape\n");
    save_persistent_level();
    EXPECT_FALSE(std::filesystem::exists(lib.path + "save/escape"));
    EXPECT_FALSE(std::filesystem::exists(lib.path + "escape"));
    EXPECT_FALSE(load_persistent_level("../escape"));
    savefile_base[0] = '\0';
}

// Two characters keep the same special level and their notes in files of their own, and the clean-up at
// one's death removes that character's level file alone. The files were named from the cleaned base
// name, so savefiles whose names clean alike ("Character1" and "Character2" both to "Characte") shared
// them, and one character's death deleted the other's kept level.
TEST_F(savefile, a_dead_characters_kept_levels_go_and_anothers_stay) {
    make_rich_state();
    current_dungeon_idx = 1;
    dun_level = d_info[1].mindepth;
    char name[64];
    level_desc_file_name(name, sizeof name);
    lib.write("dngn/" + std::string(name), "N:Kept hall\nS:kept\n");
    const std::pair<const char*, const char*> pairs[] = {
        {"Ayla", "Bren"}, {"Character1", "Character2"}, {"Odd name", "Odd_name"}};
    for (const auto& [dead, alive] : pairs) {
        SCOPED_TRACE(std::string(dead) + " / " + alive);
        dun_level = d_info[1].mindepth;
        std::string notes[2];
        for (int i = 0; i < 2; i++) {
            savefile_name_set(i ? alive : dead);
            save_persistent_level();
            append_note_line(i ? "alive" : "dead");
            char path[1024];
            notes_file_path(path, sizeof path);
            notes[i] = path;
        }
        EXPECT_NE(notes[0], notes[1]);
        EXPECT_EQ(read_text(notes[0]), "dead\n");
        EXPECT_EQ(read_text(notes[1]), "alive\n");
        std::string dead_level = lib.path + "save/" + dead + ".kept";
        std::string alive_level = lib.path + "save/" + alive + ".kept";
        ASSERT_TRUE(std::filesystem::exists(dead_level));
        ASSERT_TRUE(std::filesystem::exists(alive_level));
        savefile_name_set(dead);
        dun_level = 0;
        wipe_saved_levels();
        EXPECT_EQ(dun_level, 0);
        EXPECT_FALSE(std::filesystem::exists(dead_level));
        EXPECT_TRUE(std::filesystem::exists(alive_level));
    }
    savefile_base[0] = '\0';
}

} // namespace
