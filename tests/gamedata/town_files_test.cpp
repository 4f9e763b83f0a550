// The store, owner, store action and wilderness feature files: each directive, the bounds of their
// tables and the references between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "datafile_support.h"
#include "gamedata/datafile.h"
#include "gamedata/object_info.h"
#include "gamedata/object_loaders.h"
#include "gamedata/startup_tables.h"
#include "gamedata/store_info.h"
#include "gamedata/world_loaders.h"
#include "world_files_support.h"

namespace {

struct town_files : testing::Test {
    // The module is built anew for each test, so a test may change table bounds or records through
    // it without arranging them for the next one.
    world_module world;
};

// Reference failures: the message that names the record, and the loader's error.
void expect_reference(world_module& world, info_array_desc& desc, const char* body,
                      const std::string& message) {
    // The message is looked for anywhere among those captured, since a failed load can report more
    // than one. The code -2 sets a bad reference apart from the PARSE_ERROR codes of a malformed
    // line.
    captured_messages messages;
    EXPECT_EQ(world.load(desc, body), -2);
    EXPECT_NE(std::find(messages.texts.begin(), messages.texts.end(), message), messages.texts.end())
        << message;
}

TEST_F(town_files, store_lines) {
    // The injected kinds are numbered from 1 in the order given, so the ration (80, 1) is kind 1
    // and the scroll (70, 3) is kind 2.
    injected_kinds kinds({{80, 1, "Ration of Food"}, {70, 3, "Scroll of Light"}});
    ASSERT_EQ(world.load(st_info_desc, "N:1:General Store\nG:1:U\nA:1:2:3:4:5:6\nO:0:1:2:3\nW:30\n"
                                       "F:COMMON | ALL_ITEM\nI:70:ration of FOOD\nI:50:Nothing Like It\n"
                                       "T:50:70:300\nT:50:70:3\nT:20:99:1\nN:2:Small\nW:10\n"),
              0);
    const store_info_type& s = st_info[1];
    EXPECT_STREQ(st_name + s.name, "General Store");
    EXPECT_EQ(s.d_char, '1');
    EXPECT_EQ(s.d_attr, 15);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(s.actions[i], i + 1);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(s.owners[i], i);
    EXPECT_EQ(s.stock_max, 24); // above 24 becomes 24
    EXPECT_EQ(st_info[2].stock_max, 10);
    EXPECT_EQ(s.flags1, (1u << 6) | (1u << 7));
    // All five stock lines count, even the two that match no kind; those are stored with kind 0
    // and keep their place in the table.
    ASSERT_EQ(s.stock_table_num, 5);
    EXPECT_EQ(s.stock_table[0].kind, 1); // the name in another case still finds the kind
    EXPECT_EQ(s.stock_table[0].chance, 70);
    EXPECT_EQ(s.stock_table[1].kind, 0); // an unknown name is no error
    // A third number of 256 or more stands for any kind of the tval and is stored as 10000 plus
    // the tval: 70 with 300 gives 10070. Below that, the pair is looked up, so 70 with 3 gives
    // kind 2 and 99 with 1 finds nothing.
    EXPECT_EQ(s.stock_table[2].kind, 10070);
    EXPECT_EQ(s.stock_table[3].kind, 2);
    EXPECT_EQ(s.stock_table[4].kind, 0);
}

TEST_F(town_files, store_reopened_record_restarts_its_stock) {
    // Opening the same index again is allowed. It sets the stock count back to 0 without clearing
    // the entries, so the tval 39 line overwrites entry 0, while the second name is joined to the
    // first.
    ASSERT_EQ(world.load(st_info_desc, "N:3:a\nT:10:80:256\nT:20:70:256\nT:30:71:256\nN:3:b\nT:40:39:256\n"),
              0);
    const store_info_type& s = st_info[3];
    EXPECT_EQ(s.stock_table_num, 1);
    EXPECT_EQ(s.stock_table[0].kind, 10039);
    EXPECT_EQ(s.stock_table[1].kind, 10070); // left as it was, past the entries in use
    EXPECT_STREQ(st_name + s.name, "ab");
}

TEST_F(town_files, store_stock_table_has_56_entries) {
    std::string body = "N:1:big\n";
    for (int i = 0; i < 56; i++)
        body += "T:10:80:256\n";
    ASSERT_EQ(world.load(st_info_desc, body), 0);
    EXPECT_EQ(st_info[1].stock_table_num, 56);
    captured_messages quiet;
    EXPECT_EQ(world.load(st_info_desc, body + "I:10:one more\n"), PARSE_ERROR_OUT_OF_MEMORY);
    EXPECT_EQ(world.load(st_info_desc, body + "T:10:80:256\n"), PARSE_ERROR_OUT_OF_MEMORY);
}

TEST_F(town_files, store_errors) {
    // An index may be repeated but not go back, so N:2 followed by N:1 is refused. Lists of fixed
    // length must be complete: six actions and four owners, with no defaults for those left out.
    expect_codes(world, st_info_desc,
                 {
                     {"record line before a header", "W:1\n", PARSE_ERROR_MISSING_RECORD_HEADER},
                     {"description line", "N:1:a\nD:text\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
                     {"lower index", "N:2:a\nN:1:b\n", PARSE_ERROR_NON_SEQUENTIAL_RECORDS},
                     {"item without colon", "N:1:a\nI:50\n", PARSE_ERROR_GENERIC},
                     {"item without name", "N:1:a\nI:50:\n", PARSE_ERROR_GENERIC},
                     {"kind line of two", "N:1:a\nT:50:70\n", PARSE_ERROR_GENERIC},
                     // Any kind of a tval must stay a tval, or the kind reads as a wrong index.
                     {"any kind of tval 300", "N:1:a\nT:50:300:256\n", PARSE_ERROR_GENERIC},
                     {"any kind of a negative tval", "N:1:a\nT:50:-5:256\n", PARSE_ERROR_GENERIC},
                     {"display colour not a letter", "N:1:a\nG:1:x\n", PARSE_ERROR_GENERIC},
                     {"display line too short", "N:1:a\nG:1\n", PARSE_ERROR_GENERIC},
                     {"five actions", "N:1:a\nA:1:2:3:4:5\n", PARSE_ERROR_GENERIC},
                     {"three owners", "N:1:a\nO:1:2:3\n", PARSE_ERROR_GENERIC},
                     {"slots without number", "N:1:a\nW:\n", PARSE_ERROR_GENERIC},
                     {"unknown store flag", "N:1:a\nF:RARE | CHEAP\n", PARSE_ERROR_INVALID_FLAG},
                 });
}

TEST_F(town_files, store_references_must_exist) {
    // The world has owners and actions 0 to 7, so 8 is the first number past either table. A
    // negative number is refused by the same check.
    expect_reference(world, st_info_desc, "N:1:a\nO:0:1:2:8\n",
                     "Store 1 names owner 8, which does not exist.");
    expect_reference(world, st_info_desc, "N:1:a\nO:0:1:2:-1\n",
                     "Store 1 names owner -1, which does not exist.");
    expect_reference(world, st_info_desc, "N:4:a\nA:1:2:3:4:5:8\n",
                     "Store 4 names action 8, which does not exist.");
    // The slot count is no reference, but a negative one is reported in the same form and with the
    // same code.
    expect_reference(world, st_info_desc, "N:2:a\nW:-3\n",
                     "Store 2 names item slot count -3, which does not exist.");
    // The highest valid owner and action, 7, are accepted, and so is action 0.
    EXPECT_EQ(world.load(st_info_desc, "N:1:a\nO:7:7:7:7\nA:7:0:0:0:0:0\n"), 0);
}

// A cache written while the owners were more is no longer sound once they are fewer.
TEST_F(town_files, store_cache_checks_its_references_again) {
    // The first load passes with owner 7 and writes the cache.
    ASSERT_EQ(world.load(st_info_desc, "N:1:a\nO:0:1:2:7\n"), 0);
    max_ow_idx = 7;
    captured_messages messages;
    // The cached record now names an owner past the bound of 7, so the cache is dropped with the
    // second message below. The load still ends with -2, and the rejected cache is not counted as
    // a read.
    EXPECT_EQ(load_array(st_info_desc), -2);
    ASSERT_GE(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[0], "Store 1 names owner 7, which does not exist.");
    EXPECT_EQ(messages.texts[1], "Ignoring obsolete/defective 'st_info.raw' file.");
    EXPECT_EQ(st_info_desc.stats.cache_reads, 0);
}

TEST_F(town_files, owner_lines) {
    // Bits follow the position in each list: Human, Elf and Mage are races 0 to 2, and Warrior,
    // Mage and Priest are classes 0 to 2. "Mage" is in both lists on purpose.
    injected_player_names names({"Human", "Elf", "Mage"}, {"Warrior", "Mage", "Priest"});
    ASSERT_EQ(world.load(ow_info_desc, "N:1:Osric\nC:110:100:90\nI:70000:160:108:10:300\nL:Human | Priest\n"
                                       "L:Mage\nH:Elf Warrior\n"),
              0);
    const owner_type& o = ow_info[1];
    EXPECT_STREQ(ow_name + o.name, "Osric");
    // The file gives the costs as hated, neutral, liked, but they are stored as hated, liked,
    // neutral, so the second and third numbers change places.
    EXPECT_EQ(o.costs[0], 110); // hated
    EXPECT_EQ(o.costs[1], 90);  // liked
    EXPECT_EQ(o.costs[2], 100); // neutral
    // The purse keeps the low 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(o.purse, s16(70000 & 0xFFFF));
    EXPECT_EQ(o.asking_greed, 160);
    EXPECT_EQ(o.final_greed, 108);
    EXPECT_EQ(o.haggle_step, 10);
    // The limit keeps 8 bits, so 300 becomes 44.
    EXPECT_EQ(o.insult_limit, 300 & 0xFF);
    // The two L lines add up: Human from the first sets bit 0 and Mage from the second sets bit 2.
    EXPECT_EQ(o.liked_races[0], (1u << 0) | (1u << 2)); // "Mage" is a race first: the race bit only
    EXPECT_EQ(o.liked_classes[0], 1u << 2);
    EXPECT_EQ(o.hated_races[0], 1u << 1);
    EXPECT_EQ(o.hated_classes[0], 1u << 0);
}

TEST_F(town_files, owner_errors) {
    // With one race and one class known, "Goblin" fails as an unknown name and "human" fails
    // because owner names, unlike the item names of a store line, must match in case.
    injected_player_names names({"Human"}, {"Warrior"});
    expect_codes(world, ow_info_desc,
                 {
                     {"record line before a header", "C:1:2:3\n", PARSE_ERROR_MISSING_RECORD_HEADER},
                     {"short cost line", "N:1:a\nC:1:2\n", PARSE_ERROR_GENERIC},
                     {"short info line", "N:1:a\nI:1:2:3:4\n", PARSE_ERROR_GENERIC},
                     {"unknown name", "N:1:a\nL:Human | Goblin\n", PARSE_ERROR_INVALID_FLAG},
                     {"names in other case", "N:1:a\nH:human\n", PARSE_ERROR_INVALID_FLAG},
                     {"undefined letter", "N:1:a\nD:text\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
                 });
    captured_messages messages;
    EXPECT_EQ(world.load(ow_info_desc, "N:1:a\nL:Goblin\n"), PARSE_ERROR_INVALID_FLAG);
    // The first message is read by index, so an empty list has to stop the test here.
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts[0], "Unknown race/class flag 'Goblin'.");
}

// The owner's words hold races and classes 0 to 63; a name past them is refused, never written beyond.
TEST_F(town_files, owner_names_past_the_two_words) {
    std::vector<std::string> races, classes;
    for (int i = 0; i < 70; i++)
        races.push_back("race" + std::to_string(i));
    for (int i = 0; i < 66; i++)
        classes.push_back("class" + std::to_string(i));
    // Both lists run past the 64 names an owner can hold, so race64 and class65 are known names
    // that fail for their position and not as unknown flags.
    injected_player_names names(races, classes);
    ASSERT_EQ(world.load(ow_info_desc, "N:1:a\nL:race63 | class63 | race32\n"), 0);
    // Each word holds 32 names: race63 is bit 31 of the second word, and race32 is its bit 0.
    EXPECT_EQ(ow_info[1].liked_races[1], (1u << 31) | 1u);
    EXPECT_EQ(ow_info[1].liked_classes[1], 1u << 31);
    captured_messages messages;
    EXPECT_EQ(world.load(ow_info_desc, "N:1:a\nL:race64\n"), PARSE_ERROR_OUT_OF_MEMORY);
    EXPECT_NE(std::find(messages.texts.begin(), messages.texts.end(),
                        "Race/class 'race64' is past the 64 an owner can name."),
              messages.texts.end());
    EXPECT_EQ(world.load(ow_info_desc, "N:1:a\nH:class65\n"), PARSE_ERROR_OUT_OF_MEMORY);
}

TEST_F(town_files, action_lines) {
    ASSERT_EQ(world.load(ba_info_desc, "N:1:Rest\nC:110:100:90\nI:5:0:a\nN:2:Buy\nI:5:1:a:b\nN:3:Hidden\n"
                                       "I:7:2:.:\n"),
              0);
    const store_action_type& a = ba_info[1];
    EXPECT_STREQ(ba_name + a.name, "Rest");
    EXPECT_EQ(a.costs[0], 110);
    // Costs are stored in the same changed order as for owners: the third number of the line comes
    // second.
    EXPECT_EQ(a.costs[1], 90);
    EXPECT_EQ(a.costs[2], 100);
    EXPECT_EQ(a.action, 5);
    EXPECT_EQ(a.access, 0);
    EXPECT_EQ(a.letter, 'a');
    // Without a fourth field the second letter is 0, which marks the action as having none.
    EXPECT_EQ(a.letter2, 0);
    EXPECT_EQ(ba_info[2].access, 1);
    EXPECT_EQ(ba_info[2].letter2, 'b');
    EXPECT_EQ(ba_info[3].letter, '.');
    EXPECT_EQ(ba_info[3].letter2, 0); // a ":" with nothing after it is the three-field form
}

TEST_F(town_files, action_errors) {
    // Both numbers and a letter are required, so "1:0:" with nothing after the last colon is
    // refused. Index 8 is past the world's actions and gives the code for an obsolete file, not a
    // bad reference.
    expect_codes(world, ba_info_desc,
                 {
                     {"record line before a header", "I:1:0:a\n", PARSE_ERROR_MISSING_RECORD_HEADER},
                     {"info line without letter", "N:1:a\nI:1:0:\n", PARSE_ERROR_GENERIC},
                     {"info line of two numbers", "N:1:a\nI:1:0\n", PARSE_ERROR_GENERIC},
                     {"info line without numbers", "N:1:a\nI:a:b\n", PARSE_ERROR_GENERIC},
                     {"short cost line", "N:1:a\nC:1:2\n", PARSE_ERROR_GENERIC},
                     {"flag line", "N:1:a\nF:RARE\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
                     {"index past the actions", "N:8:a\n", PARSE_ERROR_OBSOLETE_FILE},
                 });
}

TEST_F(town_files, wilderness_lines_and_symbols) {
    // The two D lines are joined with nothing between them, so the space in "Rolling grass." comes
    // from the start of the second line.
    ASSERT_EQ(world.load(wf_info_desc, "N:1:grass\nD:Rolling\nD: grass.\nW:2:1001:5:89:3:.\n"
                                       "X:1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17:274\nF:XXX1\n"
                                       "N:2:lake\nW:1:0:0:84:2:~\nN:3:more grass\nW:1:0:0:89:3:.\n"),
              0);
    const wilderness_type_info& w = wf_info[1];
    EXPECT_STREQ(wf_name + w.name, "grass");
    EXPECT_STREQ(wf_text + w.text, "Rolling grass.");
    EXPECT_EQ(w.level, 2);
    EXPECT_EQ(w.entrance, 1001);
    EXPECT_EQ(w.road, 5);
    EXPECT_EQ(w.feat, 89);
    EXPECT_EQ(w.terrain_idx, 3);
    EXPECT_EQ(w.terrain[0], 1);
    // Heights are stored in 8 bits, so 274 becomes 18.
    EXPECT_EQ(w.terrain[17], 274 & 0xFF);
    EXPECT_EQ(w.flags1, 1u);
    EXPECT_EQ(wildc2i['.'], 3); // the later record naming a symbol wins
    EXPECT_EQ(wildc2i['~'], 2);
    // A symbol that no record names stays at 0.
    EXPECT_EQ(wildc2i['#'], 0);
}

TEST_F(town_files, wilderness_errors) {
    // The terrain line needs all eighteen numbers, so seventeen are refused, and the worth line
    // needs its symbol as well as five numbers.
    expect_codes(world, wf_info_desc,
                 {
                     {"record line before a header", "D:text\n", PARSE_ERROR_MISSING_RECORD_HEADER},
                     {"worth line without symbol", "N:1:a\nW:1:0:0:89:3:\n", PARSE_ERROR_GENERIC},
                     {"worth line of five", "N:1:a\nW:1:0:0:89:3\n", PARSE_ERROR_GENERIC},
                     {"seventeen terrain heights", "N:1:a\nX:1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17\n",
                      PARSE_ERROR_GENERIC},
                     {"wilderness flag", "N:1:a\nF:XXX2\n", PARSE_ERROR_INVALID_FLAG},
                     {"undefined letter", "N:1:a\nG:.:g\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
                 });
}

TEST_F(town_files, wilderness_references_must_exist) {
    expect_reference(world, wf_info_desc, "N:1:a\nW:1:0:0:240:3:.\n",
                     "Wilderness feature 1 names feature 240, which does not exist.");
    // The bad number is the last of the eighteen, so this also shows that the check reaches the
    // end of the list.
    expect_reference(world, wf_info_desc, "N:2:a\nX:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:250\n",
                     "Wilderness feature 2 names terrain feature 250, which does not exist.");
    // An entrance above 1000 names a dungeon by what is left after taking 1000 away: 1003 asks for
    // dungeon 3, which is missing, while the 1002 below asks for dungeon 2 and is accepted.
    expect_reference(world, wf_info_desc, "N:3:a\nW:1:1003:0:1:3:>\n",
                     "Wilderness feature 3 names dungeon 3, which does not exist.");
    EXPECT_EQ(world.load(wf_info_desc, "N:3:a\nW:1:1002:0:209:3:>\n"), 0);
}

TEST_F(town_files, wilderness_cache_keeps_the_symbol_table) {
    ASSERT_EQ(world.load(wf_info_desc, "N:5:road\nW:1:0:15:88:3:=\n"), 0);
    ASSERT_EQ(load_array(wf_info_desc), 0); // the second load reads the cache
    // The count proves that the second load came from the cache, so the symbol and name checked
    // below are those in force after a cached load.
    EXPECT_EQ(wf_info_desc.stats.cache_reads, 1);
    EXPECT_EQ(wildc2i['='], 5);
    EXPECT_STREQ(wf_name + wf_info[5].name, "road");
}

TEST_F(town_files, the_sample_files_load) {
    init_power_table();
    max_k_idx = 1000; // the sample's M:K
    world.module.copy_sample("k_food.txt");
    // The kinds have to be loaded before the stores, because each stock line is matched against
    // them while it is being read.
    ASSERT_EQ(world.load_sample(k_info_desc), 0);
    // The sample owners may only like or hate names in these lists; any other name would fail the
    // load as an unknown flag.
    injected_player_names names({"Human", "Elf", "Dwarf"}, {"Warrior", "Mage", "Priest"});
    captured_messages messages;
    // The sample's own bounds (misc.txt): its town buildings need more than the reference cases.
    max_ba_idx = 30;
    max_ow_idx = 33;
    max_st_idx = 24;
    ASSERT_EQ(world.load_sample(ba_info_desc), 0);
    ASSERT_EQ(world.load_sample(ow_info_desc), 0);
    ASSERT_EQ(world.load_sample(st_info_desc), 0);
    ASSERT_EQ(world.load_sample(wf_info_desc), 0);
    // A load can succeed and still report something, so any message at all fails the test and is
    // shown.
    for (const std::string& m : messages.texts)
        ADD_FAILURE() << m;
    EXPECT_STREQ(st_name + st_info[6].name, "Black market");
    EXPECT_STREQ(st_name + st_info[7].name, "Home");
    // Name offset 0 is the empty string, so a nonzero offset shows that the record was really
    // filled from the file.
    for (int i = 0; i < 8; i++)
        EXPECT_NE(st_info[i].name, 0u) << i;
    // One keeper kept the Temple, the Alchemy shop and the House of Healing: each owner now keeps one kind
    // of store or building alone.
    std::map<int, int> store_of_owner;
    for (int i = 0; i < max_st_idx; i++)
        for (s16 owner : st_info[i].owners) {
            // An index without a name was not filled by the file, and its owner numbers must not
            // count as keepers.
            if (!st_info[i].name) continue;
            // emplace leaves an existing entry alone and returns it, so an owner seen before is
            // compared with the first store that named him. Naming him in several of the four
            // places of one store is fine.
            auto [at, fresh] = store_of_owner.emplace(owner, i);
            EXPECT_TRUE(fresh || at->second == i) << ow_name + ow_info[owner].name << " keeps stores " << at->second
                                                   << " and " << i;
        }
    // Every named or numbered kind of the sample stores is one of the sample kinds.
    for (int i = 0; i < max_st_idx; i++) {
        const store_info_type& s = st_info[i];
        for (int e = 0; e < s.stock_table_num; e++) {
            SCOPED_TRACE(std::string(st_name + s.name) + " entry " + std::to_string(e));
            // Kind 0 is what a misspelt or missing item leaves behind without any error from the
            // loader, so it has to be looked for here.
            EXPECT_NE(s.stock_table[e].kind, 0);
        }
    }
    const char symbols[] = ".^~12>";
    // The loop stops at the terminator, and the cast keeps the index from going negative where
    // char is signed.
    for (const char* s = symbols; *s; s++)
        EXPECT_NE(wildc2i[static_cast<unsigned char>(*s)], 0) << *s;
}

} // namespace
