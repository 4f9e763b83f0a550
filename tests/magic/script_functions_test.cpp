// The module's script functions called by name: their results, and 0 or "" when one is missing or fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/script_host.h"
#include "magic/script_functions.h"
#include "support/shown_messages.h"

namespace {

// The answers are simple enough to work out by hand, and the weighted sums also show that the
// arguments arrive in order: tval 65, level 10 and spell 2 give 65 * 100 + 10 * 10 + 2 = 6602.
const char* const module_text = R"(
function get_stick_base_level(tval, level, spell) return tval + level + spell end
function get_stick_max_level(tval, level, spell) return tval * 100 + level * 10 + spell end
function get_stick_charges(spell) return spell + 3 end
function get_random_stick(tval, depth) return depth - tval end
function get_random_spell(skill, level) return skill * 1000 + level end
function find_random_mimic_shape(level, limit) return level + limit end
function spell_chance(spell) return 95 end
function activate_stick(spell) return spell, 1 end
function get_activation_desc(a) return "it glows " .. a end
function activate_activation(a, item) activated = a * 100 + item end
function get_activation_timeout(a) return a * 2 end
function get_mimic_rand_dur(form) return form + 20 end
function resolve_mimic_name(name) if name == "Bear" then return 7 end return -1 end
function get_mimic_info(form, field)
    if field == "level" then return form * 5 end
    return field .. " of " .. form
end
)";

// Must list the functions defined in module_text: the teardown removes them by these names and the
// failure test replaces them by these names, so one left out would stay defined after its test.
const char* const names[] = {
    "get_stick_base_level", "get_stick_max_level", "get_stick_charges", "get_random_stick", "get_random_spell",
    "find_random_mimic_shape", "spell_chance", "activate_stick", "get_activation_desc", "activate_activation",
    "get_activation_timeout", "get_mimic_rand_dur", "resolve_mimic_name", "get_mimic_info",
};

// The call is stored rather than made, so the same rows can run with the module loaded, with its
// functions missing and with them failing.
struct row {
    const char* what;
    std::function<std::string()> call;
    std::string with_module;
};

// Takes flags as well as numbers: true becomes "1" and false "0".
std::string n(s32 v) {
    return std::to_string(v);
}

// A flag reaches the script as a number: true arrives as 1 in the mimic shape row, giving 20 + 1 =
// 21.
const row rows[] = {
    {"base level", [] { return n(lua_get_stick_base_level(65, 10, 2)); }, "77"},
    {"max level", [] { return n(lua_get_stick_max_level(65, 10, 2)); }, "6602"},
    {"charges", [] { return n(lua_get_stick_charges(4)); }, "7"},
    {"random stick", [] { return n(lua_get_random_stick(55, 60)); }, "5"},
    {"random spell", [] { return n(lua_get_random_spell(2, 30)); }, "2030"},
    {"mimic shape", [] { return n(lua_find_random_mimic_shape(20, true)); }, "21"},
    {"spell chance", [] { return n(lua_spell_chance(1)); }, "95"},
    {"activate stick",
     [] {
         // Both flags start true so that a false can only have been written by the call. The
         // script returns 0 and 1, which read "01".
         bool noticed = true, used = true;
         lua_activate_stick(0, &noticed, &used);
         return n(noticed) + n(used);
     },
     "01"},
    {"activation text", [] { return lua_get_activation_desc(3); }, "it glows 3"},
    {"activation timeout", [] { return n(lua_get_activation_timeout(6)); }, "12"},
    {"mimic duration", [] { return n(lua_get_mimic_rand_dur(5)); }, "25"},
    {"mimic by name", [] { return n(lua_resolve_mimic_name("Bear")); }, "7"},
    {"mimic level", [] { return n(lua_get_mimic_level(4)); }, "20"},
    {"mimic name", [] { return lua_get_mimic_info(4, "obj_name"); }, "obj_name of 4"},
};

struct script_functions_test : testing::Test {
    void SetUp() override { shown_start(); }
    void TearDown() override {
        // Assigning nil removes the global, so the next test starts without the module's
        // functions.
        for (const char* name : names) exec_lua((std::string(name) + " = nil").c_str());
        shown_stop();
    }
};

TEST_F(script_functions_test, the_modules_answers_are_used) {
    exec_lua(module_text);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.call(), r.with_module);
    }
    // This function returns nothing to compare, so it has no row; its effect is read back from a
    // global, 2 * 100 + (-5) = 195.
    lua_activate_activation(2, -5);
    EXPECT_EQ(exec_lua("return activated"), 195);
    EXPECT_TRUE(shown().empty());
}

TEST_F(script_functions_test, a_missing_or_failing_function_answers_nothing) {
    // The missing pass has to come first, because the second pass defines the names as functions
    // that raise an error.
    for (int broken = 0; broken < 2; broken++) {
        if (broken) {
            std::string text = "local names = {";
            for (const char* name : names) text += std::string("'") + name + "',";
            text += "} for _, name in ipairs(names) do _G[name] = function() error('broken') end end";
            exec_lua(text.c_str());
        }
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << r.what << (broken ? " failing" : " missing"));
            // Cleared before the call, so that the message checked below belongs to this row.
            shown_clear();
            std::string result = r.call();
            EXPECT_TRUE(result == "0" || result == "" || result == "00") << result;
            // Stops the test here when nothing was shown, since back() on an empty list is
            // undefined.
            ASSERT_FALSE(shown().empty());
            EXPECT_NE(shown().back().find("ERROR in lua_call while calling"), std::string::npos);
        }
    }
}

TEST_F(script_functions_test, device_levels_reach_the_scripts) {
    // Weighting the first level by 100 keeps the two apart: swapped, they would read 4012.
    lua_set_stick_levels(12, 40);
    EXPECT_EQ(exec_lua("return get_level_use_stick * 100 + get_level_max_stick"), 1240);
}

} // namespace
