// The cache of the start-up scripts' chunks: written by a start that compiles them, taken by the next,
// and refused (the scripts compiled again, the cache written anew) when stale, damaged or foreign.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/checksum.h"
#include "foundation/hooks.h"
#include "foundation/script_host.h"
#include "gamedata/init_game.h"
#include "gamedata/options.h"
#include "gamedata/script_cache.h"
#include "loader_support.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/temp_lib.h"

namespace {

long odd_second() {
    return 7;
}

struct script_cache : testing::Test {
    temp_lib lib;
    headless_session session;
    void SetUp() override {
        startup_clock_seconds = odd_second;
        input_state_reset();
        auto_more = TRUE;
    }
    void TearDown() override {
        clear_hook_lists();
        input_state_reset();
    }
    std::string cache_path() const { return lib.file(std::string("data/") + SCRIPT_CACHE_FILE); }
    // One whole start-up; what it compiled and what it took from the cache.
    script_cache_counts start() {
        script_cache_stats = {};
        init_game();
        return script_cache_stats;
    }
    static long global_number(const char* name) {
        lua_State* L = script_host_state();
        lua_getglobal(L, name);
        long value = long(lua_tointeger(L, -1));
        lua_pop(L, 1);
        return value;
    }
};

// The same bytes with a seal that fits them again, as a writer of that cache would have made it.
void reseal(std::string& file) {
    u64 digest = checksum_words(reinterpret_cast<const byte*>(file.data()), file.size() - 8);
    std::memcpy(file.data() + file.size() - 8, &digest, 8);
}

TEST_F(script_cache, a_second_start_takes_every_script_from_the_cache) {
    script_cache_counts first = start();
    EXPECT_GT(first.compiled, 0);
    EXPECT_EQ(first.cached, 0);
    std::string written = read_file(cache_path());
    ASSERT_FALSE(written.empty());
    script_cache_counts second = start();
    EXPECT_EQ(second.compiled, 0);
    EXPECT_EQ(second.cached, first.compiled);
    // The scripts ran: init.lua's functions are there.
    lua_State* L = script_host_state();
    lua_getglobal(L, "find_spell");
    EXPECT_EQ(lua_type(L, -1), LUA_TFUNCTION);
    lua_pop(L, 1);
    EXPECT_EQ(read_file(cache_path()), written); // nothing compiled: the file is left alone
}

TEST_F(script_cache, a_stale_damaged_or_foreign_cache_is_refused_and_rebuilt) {
    struct row {
        const char* what;
        std::function<void(script_cache&)> spoil;
    };
    const row rows[] = {
        {"a script edited since",
         [](script_cache& t) {
             t.lib.write("core/init.lua", read_file(t.lib.file("core/init.lua")) + "\nscript_cache_probe = 7\n");
         }},
        {"a byte of the cache changed",
         [](script_cache& t) {
             std::string file = read_file(t.cache_path());
             file[file.size() / 2] = char(file[file.size() / 2] ^ 0x20);
             write_file(t.cache_path(), file);
         }},
        {"chunks of another Lua release under a sound seal",
         [](script_cache& t) {
             std::string file = read_file(t.cache_path());
             size_t release = file.find(LUA_RELEASE);
             ASSERT_EQ(release, 0u);
             file[std::strlen(LUA_RELEASE) - 1] = file[std::strlen(LUA_RELEASE) - 1] == '0' ? '1' : '0';
             reseal(file);
             write_file(t.cache_path(), file);
         }},
        {"a cache cut short", [](script_cache& t) {
             std::string file = read_file(t.cache_path());
             write_file(t.cache_path(), file.substr(0, file.size() / 2));
         }}};
    script_cache_counts first = start();
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        r.spoil(*this);
        script_cache_counts refused = start();
        EXPECT_EQ(refused.cached, 0);
        EXPECT_EQ(refused.compiled, first.compiled);
        EXPECT_EQ(global_number("script_cache_probe"), 7); // the text as it is now ran
        script_cache_counts next = start();
        EXPECT_EQ(next.compiled, 0);
        EXPECT_EQ(next.cached, first.compiled);
    }
}

// A copy of the whole folder elsewhere names its scripts by other paths: they are compiled there, not
// taken from chunks made of the files the cache was built from.
TEST_F(script_cache, a_cache_built_for_other_paths_is_not_taken) {
    start();
    std::string built = read_file(cache_path());
    temp_lib other;
    write_file(other.file(std::string("data/") + SCRIPT_CACHE_FILE), built);
    script_cache_stats = {};
    init_game();
    EXPECT_EQ(script_cache_stats.cached, 0);
    EXPECT_GT(script_cache_stats.compiled, 0);
    lib.use();
}

// The start-up scripts' tables stay reachable, so a collection then only walks them: the collector
// rests through the start and runs again after it. Holds shut a start that collects as it goes, and one
// that leaves the collector stopped for the game.
TEST_F(script_cache, the_collector_rests_through_the_start_and_runs_after_it) {
    lib.write("core/init.lua",
              read_file(lib.file("core/init.lua")) + "\ncollector_at_start = collectgarbage('isrunning') and 1 or 0\n");
    for (const char* round : {"compiling the scripts", "from the cache"}) {
        SCOPED_TRACE(round);
        EXPECT_EQ(global_number("collector_at_start"), 0);
        start();
        EXPECT_EQ(global_number("collector_at_start"), 0);
        EXPECT_EQ(lua_gc(script_host_state(), LUA_GCISRUNNING), 1);
        lua_pushnil(script_host_state());
        lua_setglobal(script_host_state(), "collector_at_start");
    }
}

// The cache read alone, as a start reads it: the chunks in the order they were loaded, or nothing from
// a file that fails its seal.
TEST_F(script_cache, the_cache_reads_back_its_chunks_and_refuses_a_damaged_file) {
    start();
    std::vector<script_cache_chunk> chunks;
    ASSERT_TRUE(script_cache_read_file(cache_path().c_str(), &chunks));
    bool init_read = false;
    for (const script_cache_chunk& chunk : chunks)
        init_read = init_read || (chunk.path == lib.file("core/init.lua") && !chunk.bytes.empty());
    EXPECT_TRUE(init_read);
    std::string file = read_file(cache_path());
    file[file.size() / 3] = char(file[file.size() / 3] ^ 0x01);
    write_file(cache_path(), file);
    std::vector<script_cache_chunk> refused;
    EXPECT_FALSE(script_cache_read_file(cache_path().c_str(), &refused));
    EXPECT_TRUE(refused.empty());
    EXPECT_FALSE(script_cache_read_file(lib.file("data/no-such.raw").c_str(), &refused));
}

} // namespace
