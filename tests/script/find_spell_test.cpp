// The spell look-up by name through the script function find_spell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/script_host.h"
#include "script/find_spell.h"
#include "support/shown_messages.h"

namespace {

// Calls lua_find_spell from C++ against script functions defined on the spot, and checks the
// number returned, the error message and the script stack. SetUp starts the message capture that
// failure_shown searches. TearDown stops it and sets the global find_spell to nil, so one test's
// definition does not reach the next.
struct find_spell_lookup : testing::Test {
    void SetUp() override { shown_start(); }
    void TearDown() override {
        shown_stop();
        exec_lua("find_spell = nil");
    }
    bool failure_shown() const {
        for (const std::string& line : shown())
            if (line.find("ERROR in lua_call while calling 'find_spell'.") != std::string::npos) return true;
        return false;
    }
};

TEST_F(find_spell_lookup, gives_the_script_s_number) {
    exec_lua("function find_spell(name) if name == 'Mana Bolt' then return 12 end return -1 end");
    EXPECT_EQ(lua_find_spell("Mana Bolt"), 12);
    EXPECT_EQ(lua_find_spell("Unknown"), -1);
    EXPECT_FALSE(failure_shown());
}

TEST_F(find_spell_lookup, a_failed_call_is_shown_and_gives_minus_one) {
    // No find_spell is defined at this point, so it is the call itself that fails.
    EXPECT_EQ(lua_find_spell("Mana Bolt"), -1);
    EXPECT_TRUE(failure_shown());
    // Without this, the first failure's message would satisfy the second check too.
    shown_clear();
    exec_lua("function find_spell(name) error('broken') end");
    EXPECT_EQ(lua_find_spell("Mana Bolt"), -1);
    EXPECT_TRUE(failure_shown());
}

TEST_F(find_spell_lookup, leaves_the_script_stack_as_it_found_it) {
    struct row {
        const char* module;
        s32 index;
        bool failed;
    } rows[] = {
        {"function find_spell(name) return 7 end", 7, false},
        {"function find_spell(name) return 'seven' end", -1, false}, // not a number
        {"function find_spell(name) end", -1, false},
        {"function find_spell(name) error('broken') end", -1, true},
    };
    lua_State* L = script_host_state();
    for (const row& r : rows) {
        SCOPED_TRACE(r.module);
        shown_clear();
        exec_lua(r.module);
        // Measured after exec_lua, so the comparison covers lua_find_spell alone.
        const int top = lua_gettop(L);
        EXPECT_EQ(lua_find_spell("Mana Bolt"), r.index);
        EXPECT_EQ(lua_gettop(L), top);
        // A wrong or absent result gives -1 silently; only the raised error shows the message.
        EXPECT_EQ(failure_shown(), r.failed);
    }
}

} // namespace
