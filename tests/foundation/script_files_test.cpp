// The script host's files: ".lua" with its precompiled ".luo", the complaints, and the start-up script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/exits.h"
#include "foundation/memory.h"
#include "foundation/script_host.h"
#include "support/shown_messages.h"
#include "gamedata/file_paths.h"
#include "magic/spell_tables.h"
#include "player/corruptions.h"
#include "support/temp_dir.h"

namespace {

// Fixture scripts are read from here; whatever a test writes goes to its temporary folder instead.
const std::string data_dir = std::string(VYRE_TEST_DATA_DIR) + "/script_host";

// Each test gets an empty temporary folder and points both script folder settings at it, so a file
// written through dir is one the host can find by its bare name. What the host prints is gathered
// between shown_start and shown_stop, and the tests judge a run by its return value and those
// messages together.
struct script_files : testing::Test {
    temp_dir dir;
    lua_State* L = nullptr;
    int top = 0;
    char* saved_scpt = nullptr;
    char* saved_core = nullptr;
    void SetUp() override {
        L = script_host_state();
        top = lua_gettop(L);
        shown_start();
        // The old pointers themselves are kept, not copies, so nothing in a test may release them;
        // TearDown puts them back.
        saved_scpt = OSTVALE_DIR_SCPT;
        saved_core = OSTVALE_DIR_CORE;
        // Each setting needs its own string_dup copy, because TearDown releases the two
        // separately.
        OSTVALE_DIR_SCPT = string_dup(dir.path.c_str());
        OSTVALE_DIR_CORE = string_dup(dir.path.c_str());
    }
    void TearDown() override {
        // The test's copies must be released before the saved pointers return; the other way round
        // would free the strings the settings held before the test.
        string_release(OSTVALE_DIR_SCPT);
        string_release(OSTVALE_DIR_CORE);
        OSTVALE_DIR_SCPT = saved_scpt;
        OSTVALE_DIR_CORE = saved_core;
        shown_stop();
        // The stack must be back at the height SetUp measured, so a value left behind by a host
        // call fails the test that caused it.
        EXPECT_EQ(lua_gettop(L), top);
    }
    // Compiles a fixture script with the interpreter's own compiler into the folder.
    void compile(const char* source, const char* target) {
        // The single quotes keep a path with spaces in one piece for the shell. The command needs
        // luac5.4 on the search path.
        std::string cmd = "luac5.4 -o '" + dir.file(target) + "' '" + data_dir + "/scpt/" + source + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
};

} // namespace

// A compiled chunk from a folder is code nobody checked (a damaged one breaks the interpreter): the file
// is found as before, but only text is run from it. Holds shut running a ".luo", or a ".lua" holding
// compiled bytes, unchecked.
TEST_F(script_files, a_compiled_file_is_found_but_not_run) {
    // There is no x.lua beside x.luo, so asking for x.lua has to fall back to the compiled file.
    // The second copy carries a source name, so its extension gives no hint of the bytes inside.
    compile("compiled.lua", "x.luo");
    compile("compiled.lua", "disguised.lua");
    // Lambdas without captures turn into plain function pointers, which gives both loaders one
    // signature. The vyre_dofile entries ignore the folder and rely on the settings made in SetUp.
    struct run {
        const char* what;
        bool (*load)(const std::string& folder, const char* file);
        const char* file;
        const char* shown_file;
    };
    const run runs[] = {
        {"vyre_dofile of a .luo", [](const std::string&, const char* f) { return vyre_dofile(f); }, "x.lua",
         "x.luo"},
        {"vyre_dofile_anywhere of a .luo",
         [](const std::string& d, const char* f) { return vyre_dofile_anywhere(d.c_str(), f, true); }, "x.lua",
         "x.luo"},
        {"compiled bytes named .lua", [](const std::string&, const char* f) { return vyre_dofile(f); },
         "disguised.lua", "disguised.lua"},
    };
    for (const run& r : runs) {
        SCOPED_TRACE(r.what);
        shown_clear();
        EXPECT_TRUE(r.load(dir.path, r.file)); // found, so no "doesn't exist"
        // A global that was never set is nil, and exec_lua turns nil into 0, so 0 shows that the
        // chunk did not run.
        EXPECT_EQ(exec_lua("return compiled_ran"), 0);
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_NE(shown()[0].find(r.shown_file), std::string::npos) << shown()[0];
        EXPECT_NE(shown()[0].find("attempt to load a binary chunk"), std::string::npos) << shown()[0];
    }
}

TEST_F(script_files, the_source_is_preferred_when_both_exist) {
    dir.write("y.lua", "which_ran = 'source'");
    // Both files hold plain text and set the same global, so either could run and the value tells
    // which one was chosen.
    dir.write("y.luo", "which_ran = 'compiled'");
    EXPECT_TRUE(vyre_dofile("y.lua"));
    EXPECT_STREQ(string_exec_lua("return which_ran"), "source");
}

TEST_F(script_files, missing_files_are_complained_about_and_not_run) {
    EXPECT_FALSE(vyre_dofile("nothing.lua"));
    // The message gives the name asked for and then, in brackets, the path tried last: for a
    // ".lua" name that is the ".luo" beside it.
    EXPECT_EQ(shown(), (std::vector<std::string>{"vyre_dofile(): file nothing.lua(" +
                                                 dir.file("nothing.luo") + ") doesn't exist."}));
    shown_clear();
    EXPECT_FALSE(vyre_dofile_anywhere(dir.path.c_str(), "nothing.lua", true));
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"vyre_dofile_anywhere(): file nothing.lua(" +
                                        dir.file("nothing.luo") + ") doesn't exist in " + dir.path + "."}));
    shown_clear();
    // With false as the last argument the missing file is still reported by the return value, but
    // no message is shown.
    EXPECT_FALSE(vyre_dofile_anywhere(dir.path.c_str(), "nothing.lua", false));
    EXPECT_TRUE(shown().empty());
    // A missing file of any other name is not reported as run.
    EXPECT_FALSE(vyre_dofile("automat.atm"));
    // A name that does not end in ".lua" has no compiled twin, so the path in brackets keeps the
    // name unchanged.
    EXPECT_EQ(shown(), (std::vector<std::string>{"vyre_dofile(): file automat.atm(" +
                                                 dir.file("automat.atm") + ") doesn't exist."}));
    shown_clear();
    EXPECT_FALSE(vyre_dofile_anywhere(dir.path.c_str(), "automat.atm", false));
    EXPECT_TRUE(shown().empty());
}

TEST_F(script_files, a_broken_script_counts_as_run_and_is_shown) {
    dir.write("fails.lua", "error('at run time', 0)");
    // The return value says that the file was found, not that it ran to its end; the failure
    // itself is seen in the messages alone.
    EXPECT_TRUE(vyre_dofile("fails.lua"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"LUA: at run time"}));
    shown_clear();
    EXPECT_TRUE(vyre_dofile_anywhere((data_dir + "/scpt").c_str(), "broken.lua", true));
    ASSERT_FALSE(shown().empty());
    // rfind with position 0 can match at the start only, so this is a prefix test.
    EXPECT_EQ(shown()[0].rfind("LUA: ", 0), 0u);
    EXPECT_NE(shown()[0].find("broken.lua:2:"), std::string::npos);
    // A file that is neither source nor a chunk of this interpreter.
    dir.write("garbage.luo", std::string("\x1bLua\x53\x00garbage", 12));
    EXPECT_TRUE(vyre_dofile("garbage.lua"));
    // The messages were not cleared after broken.lua, so the newest one is the one to look at.
    EXPECT_EQ(shown().back().rfind("LUA: ", 0), 0u);
}

TEST_F(script_files, run_init_script_sizes_the_tables_from_the_scripts) {
    // Only the core folder moves to the fixtures. The temporary copy is released first, and a new
    // one is made after the run, so the setting holds an owned string again when TearDown releases
    // it.
    string_release(OSTVALE_DIR_CORE);
    OSTVALE_DIR_CORE = string_dup((data_dir + "/core").c_str());
    run_init_script();
    string_release(OSTVALE_DIR_CORE);
    OSTVALE_DIR_CORE = string_dup(dir.path.c_str());
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(max_schools, 2);
    EXPECT_EQ(max_spells, 3);
    EXPECT_EQ(max_corruptions, 4);
    ASSERT_NE(school_info, nullptr);
    // Entries start out zeroed: a name is null and a level is 0 until something fills them in.
    EXPECT_EQ(school_info[1].name, nullptr);
    EXPECT_EQ(spell_info[2].level, 0);
    // The finish functions ran once per index, counting from 0, with the schools before the
    // spells.
    EXPECT_STREQ(string_exec_lua("return table.concat(finished, ',')"),
                 "school0,school1,spell0,spell1,spell2");
}

TEST_F(script_files, table_sizes_outside_sixteen_bits_make_no_entries) {
    // One value lies below the range, one above it, and one is not a number. The finish functions
    // raise an error, so a single call to either would add a message to the list compared below.
    dir.write("init.lua", "__schools_num = -1 __tmp_spells_num = 40000 __corruptions_max = 'many' "
                          "function finish_school(i) error('not called') end "
                          "function finish_spell(i) error('not called') end");
    run_init_script();
    EXPECT_EQ(max_schools, 0);
    EXPECT_EQ(max_spells, 0);
    EXPECT_EQ(max_corruptions, 0);
    // The text 'many' gives size 0 without a complaint, so two messages are expected for three bad
    // values.
    EXPECT_EQ(shown(),
              (std::vector<std::string>{
                  "The scripts set __schools_num to -1, outside 0..32767: no entries are made.",
                  "The scripts set __tmp_spells_num to 40000, outside 0..32767: no entries are made.",
              }));
}

TEST_F(script_files, a_missing_init_script_is_reported) {
    run_init_script();
    ASSERT_FALSE(shown().empty());
    // Only the first message is compared, because the run goes on to other steps that may add
    // their own.
    EXPECT_EQ(shown()[0], "vyre_dofile_anywhere(): file init.lua(" + dir.file("init.luo") +
                              ") doesn't exist in " + dir.path + ".");
}
