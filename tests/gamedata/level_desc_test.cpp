// Level description files: the file name, each getter, defaults, the shared cursor and F lines.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cave/level_state.h"
#include "datafile_support.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/level_desc.h"
#include "support/temp_dir.h"

namespace {

// Gives each test its own dungeon folder and a small dungeon table, so that level description
// files can be written and read back. The code under test takes its input from globals: the
// folder, the current dungeon, the depth and the level flags. The constructor points them at
// dungeon 1 on its first level, which makes "dun1.0" the file the getters open. A test writes that
// file and calls the getters, which share one read cursor with get_command. The destructor puts
// the folder back and clears the dungeon globals.
struct desc_bench {
    temp_dir dngn;
    captured_messages messages;
    std::vector<dungeon_info_type> dungeons = std::vector<dungeon_info_type>(3);
    // Member initialisers run before the constructor body, so this keeps the old folder before it
    // is replaced.
    char* saved = OSTVALE_DIR_DNGN;
    desc_bench() {
        OSTVALE_DIR_DNGN = dngn.path.data();
        // Level files are numbered from mindepth, so with 5 here a depth of 5 gives the suffix 0.
        dungeons[1].mindepth = 5;
        d_info = dungeons.data();
        max_d_idx = 3;
        current_dungeon_idx = 1;
        dun_level = 5;
        level_flags1 = level_flags2 = 0;
    }
    ~desc_bench() {
        // The body runs before the members are destroyed, so the global stops pointing into dngn
        // before that string is freed.
        OSTVALE_DIR_DNGN = saved;
        d_info = nullptr;
        max_d_idx = 0;
        dun_level = 0;
        current_dungeon_idx = 0;
    }
};

std::string file_name() {
    char name[64];
    level_desc_file_name(name, sizeof name);
    return name;
}

} // namespace

TEST(LevelDesc, FileNameCountsFromTheDungeonsFirstLevel) {
    desc_bench b;
    struct {
        int dungeon, depth;
        // The suffix is depth minus mindepth: for dungeon 1 depth 7 gives 7 - 5 = 2 and depth 4
        // gives -1. The other dungeons start at 0, so their depth is used unchanged.
        const char* name;
    } cases[] = {{1, 5, "dun1.0"}, {1, 7, "dun1.2"}, {1, 4, "dun1.-1"}, {2, 3, "dun2.3"}, {0, 0, "dun0.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        current_dungeon_idx = static_cast<s16>(c.dungeon);
        dun_level = static_cast<s16>(c.depth);
        EXPECT_EQ(file_name(), c.name);
    }
}

TEST(LevelDesc, Getters) {
    desc_bench b;
    b.dngn.write("dun1.0", "# a comment line\n"
                           "G:maze\n"
                           "S:keep\n"
                           "S:second\n"
                           "\n"
                           "U:hall.map\n"
                           "B:2\n"
                           "A:3\n"
                           "L:4\n"
                           "N:The Hall\n"
                           "D:A quiet hall.\n");
    char text[LEVEL_DESC_LINE_SIZE];
    EXPECT_TRUE(get_dungeon_generator(text));
    EXPECT_STREQ(text, "maze");
    EXPECT_TRUE(get_dungeon_save(text));
    EXPECT_STREQ(text, "keep"); // only the first S line counts
    EXPECT_TRUE(get_dungeon_special(text));
    EXPECT_STREQ(text, "hall.map");
    EXPECT_TRUE(get_dungeon_name(text));
    EXPECT_STREQ(text, "The Hall");
    EXPECT_TRUE(get_level_desc(text));
    EXPECT_STREQ(text, "A quiet hall.");
    // The D line just read is the last in the file, yet the B line above it is found, so this
    // getter does not continue from the cursor.
    EXPECT_EQ(get_branch(), 2);
    EXPECT_EQ(get_fbranch(), 3);
    EXPECT_EQ(get_flevel(), 4);
    EXPECT_TRUE(b.messages.texts.empty());
}

TEST(LevelDesc, DefaultsWhenAbsent) {
    desc_bench b;
    b.dngn.write("dun1.0", "B:\nA:many\nN:x\n");
    char text[LEVEL_DESC_LINE_SIZE] = "untouched";
    EXPECT_EQ(get_branch(), 0);  // nothing after the colon
    EXPECT_EQ(get_fbranch(), 0); // not a number
    EXPECT_EQ(get_flevel(), 0);  // no such line
    EXPECT_FALSE(get_dungeon_save(text));
    // A getter that finds nothing returns false and leaves the caller's buffer alone, so a default
    // put there beforehand survives.
    EXPECT_STREQ(text, "untouched");
    dun_level = 6; // no file for this level
    EXPECT_FALSE(get_dungeon_name(text));
    EXPECT_FALSE(get_level_desc(text));
    EXPECT_EQ(get_branch(), 0);
    get_level_flags();
    EXPECT_EQ(level_flags1 | level_flags2, 0u);
    EXPECT_STREQ(text, "untouched");
    EXPECT_TRUE(b.messages.texts.empty());
}

TEST(LevelDesc, CommandWalksOneLetterAndGettersStartAfresh) {
    desc_bench b;
    b.dngn.write("dun1.0", "X:one\nN:name\nX:two\nX:three\n");
    char text[LEVEL_DESC_LINE_SIZE];
    EXPECT_TRUE(get_dungeon_name(text));
    // get_command reads on from where the last read stopped, so "one", which stands above the N
    // line, is passed over.
    EXPECT_TRUE(get_command("dun1.0", 'X', text));
    EXPECT_STREQ(text, "two"); // the cursor stands on the N line
    EXPECT_TRUE(get_command("dun1.0", 'X', text));
    EXPECT_STREQ(text, "three");
    EXPECT_FALSE(get_command("dun1.0", 'X', text));
    EXPECT_STREQ(text, "three");
    EXPECT_FALSE(get_command("nofile", 'X', text));
    // The name getter starts from the top again and leaves the cursor on the N line, so the next X
    // line is "two" as before.
    EXPECT_TRUE(get_dungeon_name(text));
    EXPECT_TRUE(get_command("dun1.0", 'X', text));
    EXPECT_STREQ(text, "two");
}

TEST(LevelDesc, EveryFlagLineCountsUntilAnUnknownName) {
    desc_bench b;
    b.dngn.write("dun1.0", "F:MAZE\nF:CAVE || NO_SHAFT\nF:  BIG\n");
    get_level_flags();
    // MAZE is bit 1, CAVE bit 10 and BIG bit 4, gathered from all three lines. NO_SHAFT belongs to
    // the second flag word, though it shares a line with CAVE.
    EXPECT_EQ(level_flags1, (1u << 1) | (1u << 10) | (1u << 4));
    EXPECT_EQ(level_flags2, 1u << 1);

    // BIG was set by the first half and must be gone, since its absence is checked below.
    level_flags1 = level_flags2 = 0;
    b.dngn.write("dun1.0", "F:MAZE\nF:CAVE WRONG BIG\nF:SMALL\n");
    get_level_flags();
    // Reading ends at WRONG: the names before it stay set, while BIG on the same line and SMALL on
    // the next are not reached.
    EXPECT_EQ(level_flags1, (1u << 1) | (1u << 10));
    ASSERT_EQ(b.messages.texts.size(), 1u);
    EXPECT_EQ(b.messages.texts[0], "Unknown dungeon type flag 'WRONG'.");
}

TEST(LevelDesc, SampleModuleLevel) {
    desc_bench b;
    std::string dir = std::string(VYRE_SOURCE_LIB_DIR) + "/dngn";
    OSTVALE_DIR_DNGN = dir.data();
    // Dungeon 1 is still current, so a first level of 1 and a depth of 1 select "dun1.0" in the
    // sample folder.
    b.dungeons[1].mindepth = 1;
    dun_level = 1;
    char text[LEVEL_DESC_LINE_SIZE];
    EXPECT_TRUE(get_dungeon_special(text));
    EXPECT_STREQ(text, "sample.map");
    EXPECT_TRUE(get_dungeon_name(text));
    EXPECT_FALSE(get_dungeon_save(text));
    get_level_flags();
    EXPECT_EQ(level_flags1, 1u << 5); // NO_DOORS
}
