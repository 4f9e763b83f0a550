// The knowledge menu and its lists on the sample module: each list's text as a golden on a fixture
// character, the plurals of race names, the upkeep rule of pets, quests with a script's own description,
// and the temporary files gone however the viewer was left.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_game.h"
#include "gamedata/init_tables.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "interface/commands.h"
#include "interface/knowledge_lists.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/flavors.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_type.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/prepared_object.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"
#include "support/temp_lib.h"

namespace {

constexpr int WARDEN = 7; // Warden of the Cold Stair, a unique of level 8
constexpr int ULBAR = 66; // Ulbar the Hollow King, a deeper unique
constexpr int CAVE_RAT = 2;

std::string list_text(void (*write)(FILE* f)) {
    FILE* f = std::tmpfile();
    write(f);
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        text += char(c);
    std::fclose(f);
    return text;
}

struct knowledge : testing::Test {
    temp_lib lib;
    headless_session session;
    temp_dir tmp;
    std::string saved_tmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";

    void SetUp() override {
        input_state_reset();
        character_ready = TRUE;
        init_game();
        shown_start();
        setenv("TMPDIR", tmp.path.c_str(), 1);
        for (int i = 0; i < max_r_idx; i++)
            r_info[i].max_num = (r_info[i].flags1 & RF1_UNIQUE) ? 1 : 100;
        player->lev = 30;
    }
    void TearDown() override {
        if (saved_tmpdir.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", saved_tmpdir.c_str(), 1);
        cheat_know = FALSE;
        take_notes = TRUE;
        print_hook_file = nullptr;
        shown_stop();
        input_state_reset();
    }

    // The files left in the temporary folder.
    int temp_files_left() const {
        int n = 0;
        DIR* d = opendir(tmp.path.c_str());
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') n++;
        closedir(d);
        return n;
    }
};

TEST_F(knowledge, plurals_of_race_names) {
    struct row {
        const char* name;
        const char* plural;
    } rows[] = {
        {"Cave rat", "Cave rats"},
        {"Field mouse", "Field mice"},
        {"Tunnel wolf", "Tunnel wolves"},
        {"Harpy", "Harpies"},
        {"Skelman", "Skelmen"},
        {"Vortex", "Vortices"},
        {"Witch", "Witches"},
        {"Cutlass", "Cutlasses"},
        {"Will o' the wisp", "Will o' the wisps"},
        {"Wight of the lower gate", "Wights of the lower gate"},
        {"Priestess of the moon", "Priestesses of the moon"},
        {"Copper coins", "piles of Copper coins"},
        {"Manes", "Manes"},
        {"Disembodied hand", "Disembodied hands that strangled people"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        char name[80];
        std::snprintf(name, sizeof name, "%s", r.name);
        plural_race_name(name, sizeof name);
        EXPECT_STREQ(name, r.plural);
    }
}

// The plural grows the name: in a small buffer it is cut to the buffer, never written past it.
TEST_F(knowledge, a_plural_is_held_to_its_buffer) {
    char name[12] = "Gold coins";
    plural_race_name(name, sizeof name);
    EXPECT_STREQ(name, "piles of Go");
    char hand[20] = "Disembodied hand";
    plural_race_name(hand, sizeof hand);
    EXPECT_STREQ(hand, "Disembodied hands t");
}

// An artifact lying unidentified on the floor is left out; one identified in the pack is listed.
TEST_F(knowledge, artifacts_seen) {
    cur_hgt = 5, cur_wid = 5;
    a_info[1].cur_num = 1;
    a_info[2].cur_num = 1;
    object_type floor = prepared_object(lookup_kind(a_info[1].tval, a_info[1].sval), 1, false);
    floor.name1 = 1;
    floor.ident = 0;
    place_object_copy_on_pile(o_pop(), &floor, 2, 2);
    player->inventory_real[0] = prepared_object(lookup_kind(a_info[2].tval, a_info[2].sval), 1, true);
    player->inventory_real[0].name1 = 2;
    check_golden_in("knowledge", "artifacts", list_text(knowledge_artifacts));
    o_list[cave_grid[2][2].o_idx].ident |= IDENT_KNOWN;
    EXPECT_NE(list_text(knowledge_artifacts).find("'Morrow'"), std::string::npos);
}

// Only kinds with a flavour that the character is aware of are listed.
TEST_F(knowledge, known_objects) {
    init_flavors();
    std::vector<int> flavoured;
    for (int k = 1; k < max_k_idx; k++) {
        k_info[k].aware = FALSE;
        if (k_info[k].flavor && !(k_info[k].flags3 & TR3_INSTA_ART)) flavoured.push_back(k);
    }
    ASSERT_GE(flavoured.size(), 2u);
    EXPECT_EQ(list_text(knowledge_objects), "");
    k_info[flavoured[0]].aware = TRUE;
    k_info[flavoured[1]].aware = TRUE;
    check_golden_in("knowledge", "objects", list_text(knowledge_objects));
}

// Seen alive, dead in red, and the unseen ones only with cheat_know.
TEST_F(knowledge, uniques_and_kills) {
    r_info[WARDEN].max_num = 0;
    r_info[ULBAR].r_sights = 1;
    r_info[CAVE_RAT].r_pkills = 3;
    r_info[CAVE_RAT + 1].r_pkills = 1;
    check_golden_in("knowledge", "uniques", list_text(knowledge_uniques));
    check_golden_in("knowledge", "kills", list_text(knowledge_kill_count));
    r_info[ULBAR].r_sights = 0;
    EXPECT_EQ(list_text(knowledge_uniques).find("Ulbar"), std::string::npos);
    cheat_know = TRUE;
    EXPECT_NE(list_text(knowledge_uniques).find("Ulbar"), std::string::npos);
}

TEST_F(knowledge, kill_count_openings) {
    struct row {
        int rats;
        const char* first;
        const char* total;
    } rows[] = {
        {0, "You have defeated no enemies yet.\n\n", "   Total: 0 creatures killed.\n"},
        {1, "You have defeated one enemy.\n\n", "   Total: 1 creature killed.\n"},
        {2, "You have defeated 2 enemies.\n\n", "   Total: 2 creatures killed.\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.rats);
        r_info[CAVE_RAT].r_pkills = s16(r.rats);
        std::string text = list_text(knowledge_kill_count);
        EXPECT_EQ(text.rfind(r.first, 0), 0u);
        EXPECT_NE(text.find(r.total), std::string::npos);
    }
}

// A level-30 character keeps 30 / 20 + 1 = 2 pets free: with three, the upkeep is their level sum held
// within 10 to 100.
TEST_F(knowledge, pets_and_their_upkeep) {
    struct row {
        int pets;
        int level;
        const char* upkeep;
    } rows[] = {{2, 40, "Upkeep: 0% mana."},
                {3, 2, "Upkeep: 10% mana."},
                {3, 20, "Upkeep: 60% mana."},
                {3, 45, "Upkeep: 100% mana."}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.pets * 100 + r.level);
        for (int i = 1; i <= 3; i++) {
            m_list[i] = monster_type{};
            if (i > r.pets) continue;
            m_list[i].r_idx = i == 1 ? WARDEN : CAVE_RAT;
            m_list[i].status = i == 2 ? MSTATUS_COMPANION : MSTATUS_PET;
            m_list[i].level = byte(r.level);
            m_list[i].ml = TRUE;
        }
        m_max = 4;
        std::string text = list_text(knowledge_pets);
        EXPECT_NE(text.find(r.upkeep), std::string::npos) << text;
        if (r.pets == 3 && r.level == 20) check_golden_in("knowledge", "pets", text);
    }
    for (int i = 1; i <= 3; i++)
        m_list[i] = monster_type{};
    m_max = 1;
}

// Taken quests in yellow with their lines, a completed one in green, a script's own description, and
// print_hook_file put back after the script.
TEST_F(knowledge, quests) {
    quest_type& taken = quest_aux[1];
    std::memset(taken.desc, 0, sizeof taken.desc); // the table's own lines for the quest go
    std::snprintf(taken.name, sizeof taken.name, "%s", "The rats in the cellar");
    std::snprintf(taken.desc[0], sizeof taken.desc[0], "%s", "Clear the cellar of the inn.");
    std::snprintf(taken.desc[1], sizeof taken.desc[1], "%s", "The innkeeper pays well.");
    taken.status = 1;
    taken.level = 5;
    quest_type& done = quest_aux[2];
    std::snprintf(done.name, sizeof done.name, "%s", "The lost ring");
    done.status = 2;
    done.level = 3;
    quest_type& scripted = quest_aux[7];
    scripted.dynamic_desc = TRUE;
    scripted.level = 9;
    quest_aux[3] = taken;
    quest_aux[3].silent = TRUE;
    exec_lua("__quest_dynamic_desc = { [7] = function() print_hook('#####yThe bell tower\\nRing it.\\n\\n') "
             "end }");
    FILE* before = std::tmpfile();
    print_hook_file = before;
    check_golden_in("knowledge", "quests", list_text(knowledge_quests));
    EXPECT_EQ(print_hook_file, before);
    std::fclose(before);
    print_hook_file = nullptr;
}

TEST_F(knowledge, places_and_traps) {
    max_dlv[1] = 7;
    max_dlv[2] = 3;
    player->recall_dungeon = 2;
    tr_info[1].ident = TRUE;
    check_golden_in("knowledge", "depths", list_text(knowledge_recall_depths));
    check_golden_in("knowledge", "traps", list_text(knowledge_traps));
}

// A dungeon's town slot past the towns is skipped, never read.
TEST_F(knowledge, dungeon_towns_skip_slots_past_the_towns) {
    ASSERT_GE(max_towns, 2);
    town_info[1].flags |= 3;
    d_info[1].t_idx[0] = 1;
    d_info[1].t_level[0] = 4;
    d_info[1].t_idx[1] = s16(max_towns);
    d_info[1].t_level[1] = 9;
    d_info[1].t_idx[2] = 30000;
    check_golden_in("knowledge", "towns", list_text(knowledge_dungeon_towns));
}

// (B) and its key only with take_notes; each list's file is gone afterwards, Escape or not.
TEST_F(knowledge, the_menu_and_its_temporary_files) {
    r_info[CAVE_RAT].r_pkills = 2;
    take_notes = FALSE;
    test_keys::type_each(session.backend, "4");
    test_keys::type_each(session.backend, "{Escape}");
    test_keys::type_each(session.backend, "b");
    test_keys::type_each(session.backend, "{Escape}");
    do_cmd_knowledge();
    check_golden_in("knowledge", "menu_without_notes", screen_text(session.backend));
    EXPECT_EQ(temp_files_left(), 0);

    take_notes = TRUE;
    test_keys::type_each(session.backend, "{Escape}");
    do_cmd_knowledge();
    EXPECT_NE(screen_text(session.backend).find("(B) Display notes"), std::string::npos);

    test_keys::type_each(session.backend, "{Escape}");
    knowledge_show("Kill Count", knowledge_kill_count);
    check_golden_in("knowledge", "kill_count_screen", screen_text(session.backend));
    EXPECT_EQ(temp_files_left(), 0);
}

} // namespace
