// The character dump of a fixture character on the sample module, as a text golden, and the rules
// that keep the dump safe: the old file survives a failed dump, script output goes back where it went,
// and stores and towns the module does not have are skipped.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/script_host.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "game/store_type.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_game.h"
#include "gamedata/init_tables.h"
#include "gamedata/map_file.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "interface/character_dump.h"
#include "interface/commands.h"
#include "interface/savefile_names.h"
#include "monsters/monster_flags.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "player/fates.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"
#include "support/game_session.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/prepared_object.h"
#include "support/shown_messages.h"
#include "support/temp_lib.h"

namespace {

// Greyford, the sample module's first town (wilderness feature 4, town 1).
constexpr int GREYFORD = 4;
constexpr int GREYFORD_TOWN = 1;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct character_dump : testing::Test {
    temp_lib lib;
    headless_session session;

    void SetUp() override {
        input_state_reset();
        character_ready = TRUE;
        init_game();
        shown_start();
        make_character();
    }
    void TearDown() override {
        for (fate_type& f : fates)
            f = fate_type{};
        clear_hook_lists();
        print_hook_file = nullptr;
        player_dead = false;
        noscore = 0;
        persistent_level_seed = 0;
        shown_stop();
        input_state_reset();
    }

    std::string user_file(const std::string& name) const {
        return std::string(OSTVALE_DIR_USER) + "/" + name;
    }

    // A known character standing in Greyford, with a weapon, a pack, a fate, kills and a stocked home.
    void make_character() {
        int wy = 0, wx = 0;
        process_map_file(nullptr, "w_info.txt", &wy, &wx, MAX_HGT, MAX_WID, true);
        for (int i = 0; i < max_r_idx; i++) // as a new character finds them
            r_info[i].max_num = (r_info[i].flags1 & RF1_UNIQUE) ? 1 : 100;
        player_type& p = *player;
        for (int i = 0; i < STAT_COUNT; i++) {
            p.stat_cur[i] = p.stat_max[i] = p.stat_use[i] = p.stat_top[i] = s16(14 + i);
            p.stat_ind[i] = s16(player_stat_index(14 + i));
        }
        p.age = 20;
        p.ht = 70;
        p.wt = 160;
        p.sc = 40;
        format_into(player_name, sizeof player_name, "%s", "Ailin");
        p.lev = p.max_plv = 12;
        p.exp = 1500;
        p.max_exp = 1800;
        p.au = 345;
        p.mhp = 90;
        p.chp = 40;
        p.combat_tactic = 4;
        p.move_mode = 4;
        p.companion_killed = 2;
        format_into(player_history[0], PLAYER_HISTORY_WIDTH, "%s", "You are the only child of a tanner.");
        turn = 19468800 + 3 * 115200 + 4800;
        dun_level = 0;
        current_dungeon_idx = 0;
        p.wild_mode = 0;
        p.wilderness_x = wf_info[GREYFORD].entrance_x;
        p.wilderness_y = wf_info[GREYFORD].entrance_y;
        max_dlv[1] = 5;
        r_info[1].r_pkills = 3;
        r_info[7].max_num = 0; // the unique guard of the lower gate is dead
        p.inventory_real[INVEN_WIELD] = prepared_object(6, 1, true); // a long sword
        p.body_slots[0] = 1;
        p.inventory_real[INVEN_WIELD].art_flags1 |= TR1_STR; // a marked row on the first flag page
        p.inventory_real[INVEN_WIELD].pval = 2;
        p.inventory_real[INVEN_WIELD].ident |= IDENT_MENTAL;
        p.inventory_real[0] = prepared_object(1, 3, true);  // rations
        p.inventory_real[1] = prepared_object(17, 1, true); // a ring of speed, examined
        p.inventory_real[1].ident |= IDENT_MENTAL;
        p.inventory_real[1].pval = 3;
        fates[0] = fate_type{FATE_FIND_O, 9, 1, 2, 0, 0, 0, 0, 0, 0, 1, false};
        alloc_town_stores(GREYFORD_TOWN);
        store_type& home = town_info[GREYFORD_TOWN].store[DUMP_STORE_HOME];
        home.stock[0] = prepared_object(3, 1, true); // a torch kept at home
        home.stock_count = 1;
    }

    std::string dump_of(const char* name) {
        EXPECT_EQ(write_character_dump(name, 0), 0);
        return read_file(user_file(name));
    }
};

TEST_F(character_dump, a_fixture_character_matches_its_golden) {
    std::string text = dump_of("Ailin.txt");
    std::string golden = std::string(VYRE_TEST_DATA_DIR) + "/character_dump/alive.txt";
    if (std::getenv("VYRE_UPDATE_GOLDENS")) write_file(golden, text);
    EXPECT_EQ(text, read_file(golden));
    EXPECT_EQ(shown().back(), "Character dump successful.");
}

TEST_F(character_dump, a_dead_character_is_told_in_the_past) {
    player_dead = true;
    exec_lua("town_bell.enabled = 0"); // the sample module's dump hook tells of the bell once it rang
    std::string text = dump_of("dead.txt");
    EXPECT_NE(text.find("\n You heard the town bell ring."), std::string::npos);
    EXPECT_NE(text.find("\n You ended your adventure the "), std::string::npos);
    EXPECT_NE(text.find("\n Your adventure lasted 3 days."), std::string::npos);
    EXPECT_EQ(text.find("You are currently"), std::string::npos);
}

// A full dump lists what the character knows of itself in place of the flag pages.
TEST_F(character_dump, a_full_dump_lists_the_self_knowledge) {
    player->free_act = 1;
    EXPECT_EQ(write_character_dump("full.txt", 1), 0);
    std::string text = read_file(user_file("full.txt"));
    EXPECT_NE(text.find("     Your Attributes:\nYou have free action.\n"), std::string::npos) << text;
}

// Lines that appear only in some states, each with the state that brings it.
TEST_F(character_dump, lines_that_follow_the_characters_state) {
    exec_lua("function get_mimic_info(form, field) if field == 'name' then return 'Bear' end return 0 end");
    struct state_case {
        const char* what;
        void (*set)();
        const char* line;
    } cases[] = {
        {"a cheater", [] { noscore = 0x0100; }, "\n You have done something illegal."},
        {"persistent levels", [] { persistent_level_seed = 77; }, "\n You have done something experimental."},
        {"persistent levels shown", [] { persistent_level_seed = 77; }, "\n Persistent Dungeons:  ON"},
        {"stupid monsters", [] { stupid_monsters = TRUE; }, "\n Your opponents are behaving stupidly."},
        {"always small", [] { always_small_level = TRUE; }, "\n Small Levels:         ALWAYS"},
        {"disguised", [] { player->tim_mimic = 10, player->mimic_form = 1; },
         "\n You are disguised as a Bear."},
        {"one kill", [] { r_info[1].r_pkills = 0; }, "\n You have defeated one enemy."},
        {"a year and a day", [] { turn = 19468800 + 366 * 115200; },
         "\n You have been adventuring for 1 day."},
    };
    for (const state_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string plain = dump_of("plain.txt");
        EXPECT_EQ(plain.find(c.line), std::string::npos);
        c.set();
        std::remove(user_file("state.txt").c_str());
        std::string text = dump_of("state.txt");
        EXPECT_NE(text.find(c.line), std::string::npos);
        noscore = 0, persistent_level_seed = 0, stupid_monsters = FALSE, always_small_level = FALSE;
        player->tim_mimic = 0, r_info[1].r_pkills = 3, turn = 19468800 + 3 * 115200 + 4800;
        std::remove(user_file("plain.txt").c_str());
    }
    exec_lua("function get_mimic_info(form, field) if field == 'level' then return 0 end return '' end");
}

// The full description follows an item line only for fully known objects that are special, or for
// every fully known object in a full dump.
TEST_F(character_dump, item_lines_describe_what_is_fully_known) {
    struct item_case {
        const char* what;
        int k_idx;
        bool mental, full, described;
    } cases[] = {
        {"plain, short dump", 6, true, false, false},
        {"plain, full dump", 6, true, true, true},
        {"a ring", 17, true, false, true},
        {"a ring not examined", 17, false, true, false},
    };
    for (const item_case& c : cases) {
        SCOPED_TRACE(c.what);
        object_type o = prepared_object(c.k_idx, 1, true);
        if (c.mental) o.ident |= IDENT_MENTAL;
        std::string path = user_file("item.txt");
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        dump_item_line(f, 'c', &o, c.full);
        std::fclose(f);
        std::string text = read_file(path);
        EXPECT_EQ(text.rfind("c) ", 0), 0u) << text;
        EXPECT_EQ(text.find("\n    ") != std::string::npos, c.described) << text;
    }
}

// Replacing asks first; a no keeps the old file and reports the failure.
TEST_F(character_dump, an_existing_file_is_replaced_only_when_the_player_agrees) {
    write_file(user_file("Ailin.txt"), "old dump\n");
    test_keys::type_each(session.backend, "n");
    EXPECT_EQ(write_character_dump("Ailin.txt", 0), -1);
    EXPECT_EQ(read_file(user_file("Ailin.txt")), "old dump\n");
    EXPECT_EQ(shown().back(), "Character dump failed!");
    test_keys::type_each(session.backend, "y");
    EXPECT_EQ(write_character_dump("Ailin.txt", 0), 0);
    EXPECT_NE(read_file(user_file("Ailin.txt")).find("Character Dump]"), std::string::npos);
}

// A dump that cannot be written whole leaves the previous dump as it was and no half file beside it.
TEST_F(character_dump, a_failed_write_leaves_the_old_dump_whole) {
    write_file(user_file("Ailin.txt"), "old dump\n");
    test_keys::type_each(session.backend, "y");
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 64; // far less than a dump
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    int result = write_character_dump("Ailin.txt", 0);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(read_file(user_file("Ailin.txt")), "old dump\n");
    EXPECT_EQ(shown().back(), "Character dump failed!");
}

TEST_F(character_dump, names_with_control_characters_are_refused) {
    for (const char* name : {"bad\nname.txt", "bell\x07.txt", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(write_character_dump(name, 0), -1);
        EXPECT_EQ(shown().back(), "Character dump failed!");
    }
}

// Scripts write into the dump while it lends them print_hook_file, and the file they wrote to before is
// theirs again afterwards. A script closing its temporary file does not close the dump.
TEST_F(character_dump, script_output_goes_back_to_its_own_file_after_each_run) {
    exec_lua("function patchs_list() print_hook('\\n  [from patchs_list]\\n') close_temp_file() end");
    exec_lua("function dump_line() print_hook('\\n [from the dump hook]') return FALSE end");
    add_hook_script(HOOK_CHAR_DUMP, "dump_line", "dump_line");
    std::string own_path = user_file("scripts_own.txt");
    FILE* own = std::fopen(own_path.c_str(), "w");
    ASSERT_NE(own, nullptr);
    print_hook_file = own;
    std::string text = dump_of("Ailin.txt");
    EXPECT_EQ(print_hook_file, own);
    print_hook("after the dump");
    std::fclose(own);
    print_hook_file = nullptr;
    EXPECT_NE(text.find("\n  [from patchs_list]\n"), std::string::npos);
    EXPECT_NE(text.find("\n [from the dump hook]"), std::string::npos);
    EXPECT_NE(text.find("  [Character Inventory]"), std::string::npos); // written to the end
    EXPECT_EQ(read_file(own_path), "after the dump");
}

// Towns reached twice, entrances that lead to a dungeon or past the towns, a town whose stores were
// never stocked and the museum index beyond the module's stores: each home is listed once, the rest
// skipped without reading outside the arrays.
TEST_F(character_dump, stores_and_towns_the_module_lacks_are_skipped) {
    ASSERT_GE(max_wf_idx, 8);
    wf_info[7].feat = FEAT_TOWN; // the road leads to Greyford too
    wf_info[7].entrance = GREYFORD_TOWN;
    wf_info[3].feat = FEAT_TOWN; // a "town" that is a dungeon
    wf_info[3].entrance = 1001;
    wf_info[2].feat = FEAT_TOWN; // a town past the last one
    wf_info[2].entrance = u16(max_towns);
    ASSERT_LT(DUMP_STORE_MUSEUM, town_info[GREYFORD_TOWN].numstores + 50); // the sample has 10 stores
    std::string text = dump_of("Ailin.txt");
    size_t first = text.find("  [Home Inventory - Greyford]");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("  [Home Inventory", first + 1), std::string::npos); // Highwatch was never stocked
    EXPECT_NE(text.find("a) a Wooden Torch"), std::string::npos);
    EXPECT_EQ(text.find("Inventory - stair"), std::string::npos);
}

TEST_F(character_dump, an_empty_home_writes_nothing) {
    town_info[GREYFORD_TOWN].store[DUMP_STORE_HOME].stock_count = 0;
    EXPECT_EQ(dump_of("Ailin.txt").find("Home Inventory"), std::string::npos);
}

// The marks start right after the row name's ':', so the first shown slot (usually the weapon) counts
// too: a row marked only by the weapon used to be left out of the dump.
TEST_F(character_dump, marks_from_the_first_mark_column) {
    struct mark_case {
        const char* line;
        bool marked;
    } cases[] = {
        {"Add Str   :...", false}, {"Add Str   :2..", true},
        {"Add Str   :..+", true},  {"Imm Fire  :..*", true},
        {"Add Str   :.0.", false}, {"Res 9     :...", false}, // a digit in the name is no mark
        {"short", false},
    };
    for (const mark_case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(line_has_mark(c.line), c.marked);
    }
}

// Where the character stands, by the cell it is on and the nearest known entrance.
TEST_F(character_dump, the_location_text) {
    player_type& p = *player;
    // Greyford's cell is known; move Greyford to the middle of an overworld of grassland.
    for (int y = 0; y < max_wild_y; y++)
        for (int x = 0; x < max_wild_x; x++)
            wild_map[y][x] = wilderness_map{1, 0, 0, 0};
    ASSERT_GE(max_wild_y, 6);
    ASSERT_GE(max_wild_x, 4);
    int ty = max_wild_y - 1, tx = 0;
    wild_map[ty][tx] = wilderness_map{GREYFORD, 0, GREYFORD_TOWN, 1};
    wf_info[GREYFORD].entrance_y = ty;
    wf_info[GREYFORD].entrance_x = tx;
    wf_info[5].entrance = 0; // leave one town with an entrance
    wf_info[6].entrance = 0;
    struct place {
        const char* what;
        int dy, dx;
        int dungeon, depth;
        const char* text;
    } cases[] = {
        {"in the town", 0, 0, 0, 0, "in the town of Greyford"},
        {"in a dungeon", 0, 0, 1, 3, "on level 3 of "},
        {"steep: north only", -5, 1, 0, 0, "in the sheep's short grass north of Greyford"},
        {"diagonal", -3, 3, 0, 0, "in the sheep's short grass northeast of Greyford"},
        {"flat: east only", 0, 3, 0, 0, "in the sheep's short grass east of Greyford"},
    };
    for (const place& c : cases) {
        SCOPED_TRACE(c.what);
        p.wilderness_y = ty + c.dy;
        p.wilderness_x = tx + c.dx;
        current_dungeon_idx = s16(c.dungeon);
        dun_level = s16(c.depth);
        std::string text = describe_player_location();
        EXPECT_EQ(text.substr(0, std::string(c.text).size()), c.text);
    }
    current_dungeon_idx = 0;
    dun_level = 0;
    wild_map[ty][tx].known = 0; // nothing known: the cell's own description
    p.wilderness_y = ty - 1;
    p.wilderness_x = tx;
    EXPECT_EQ(std::string(describe_player_location()), "in the sheep's short grass");
    wild_map[ty][tx].known = 1;
    wild_map[ty - 1][tx] = wilderness_map{6, 0, 0, 0}; // a cell whose feature has an entrance of its own
    wf_info[6].entrance = 1001;
    EXPECT_EQ(std::string(describe_player_location()), "near the stair into the hills");
}

// The sheet command's keys: pages, the tactic and movement steps on the first page only, the dump to a
// file under the character's name, and Escape.
TEST_F(character_dump, the_sheet_command_keys) {
    struct key_case {
        const char* keys;
        int tactic, movement;
        bool dumped;
    } cases[] = {
        {"{Escape}", 4, 4, false},         {"T{Escape}", 5, 4, false},
        {"tt{Escape}", 2, 4, false},       {"eE{Escape}", 4, 4, false},
        {"E{Escape}", 4, 5, false},        {"nT{Escape}", 4, 4, false}, // not on the second page
        {"nnnnnnT{Escape}", 5, 4, false},                               // six pages bring the first back
        {"pT{Escape}", 4, 4, false},                                    // the last page
        {"f{Return}{Escape}", 4, 4, true}, {"f{Escape}{Escape}", 4, 4, false},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.keys);
        player->combat_tactic = 4;
        player->move_mode = 4;
        std::remove(user_file("Ailin.txt").c_str());
        test_keys::type_each(session.backend, c.keys);
        do_cmd_character();
        EXPECT_EQ(player->combat_tactic, c.tactic);
        EXPECT_EQ(player->move_mode, c.movement);
        EXPECT_EQ(read_file(user_file("Ailin.txt")).empty(), !c.dumped);
    }
}

// The sample module named a placeholder site in its prompts; it sets none, and the prompt leaves that out.
TEST_F(character_dump, the_file_prompts_name_the_modules_site_when_it_has_one) {
    char prompt[256];
    character_dump_prompt(prompt, sizeof prompt);
    EXPECT_EQ(std::string(prompt), "Filename: ");
    struct prompt_case {
        const char* site;
        const char* lead;
        const char* shown;
    };
    const prompt_case cases[] = {
        {"nil", "File", "File: "},
        {"'https://dumps.test'", "Filename", "Filename (you may post it on https://dumps.test): "},
        {"'https://dumps.test'", "File", "File (you may post it on https://dumps.test): "},
    };
    for (const prompt_case& c : cases) {
        SCOPED_TRACE(c.shown);
        exec_lua(format_shared("__current_module.dump_site = %s", c.site));
        dump_file_prompt(c.lead, prompt, sizeof prompt);
        EXPECT_EQ(std::string(prompt), c.shown);
    }
    exec_lua("__current_module.dump_site = nil");
}

} // namespace

namespace {

// In a whole game the sheet command files the dump under the character's name in the user folder.
TEST(character_dump_in_play, the_sheet_command_files_a_dump) {
    game_session game;
    EXPECT_EQ(game.play("Cf{Return}{Escape}{Ctrl+x}"), "");
    std::string path = std::string(OSTVALE_DIR_USER) + "/" + player_name + ".txt";
    std::string text = read_file(path);
    EXPECT_EQ(text.rfind("  [Vyre 0.1.0 Character Dump]\n\n", 0), 0u) << path;
    EXPECT_NE(text.find("\n  [Vyre sample module 0.1.0]\n"), std::string::npos);
    EXPECT_NE(text.find("\n You are currently in the town of "), std::string::npos);
    EXPECT_NE(text.find("  [Character Inventory]"), std::string::npos);
}

} // namespace
