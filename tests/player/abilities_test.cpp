// Abilities: what learning one needs, the level grants with their message, the hook, and the dump.
#include <gtest/gtest.h>

#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/player_world.h"
#include "support/shown_messages.h"

#include <cstdio>
#include <string>

#include "foundation/hooks.h"
#include "foundation/script_host.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "player/abilities.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Checks when an ability can be learned, bought or granted by level, and how the known ones are
// dumped. SetUp builds a player world and empties the needs and grants in the shared tables, so
// each test fills in just the rule it is about and then asks can_learn_ability, gain_ability or
// grant_level_abilities. The ability names come from a string inside the fixture, which the global
// ab_name points to until TearDown puts the old pointer back.
class abilities : public testing::Test {
  protected:
    // The length is passed because the text contains zeros and a plain literal would end at the
    // first. The names start at offsets 1, 6, 14 and 19, which SetUp stores; offset 0 is the empty
    // name. Two abilities share the name Zeal.
    std::string names = std::string("\0Zeal\0Archery\0Zeal\0Trapping\0", 29);
    char* saved_names = nullptr;
    void SetUp() override {
        shown_start();
        player_world_start();
        clear_hook_lists();
        saved_names = ab_name;
        ab_name = names.data();
        // -1 marks an unused slot in the needs, the forbidden abilities and the grants below.
        for (int i = 0; i < max_ab_idx; i++) {
            ability_type& a = ab_info[i];
            for (int k = 0; k < ABILITY_NEEDS; k++)
                a.need_skills[k] = a.need_abilities[k] = a.forbid_abilities[k] = -1;
            for (s16& s : a.need_stats)
                s = -1;
            a.name = 0;
        }
        ab_info[1].name = 1, ab_info[2].name = 6, ab_info[3].name = 14, ab_info[4].name = 19;
        for (ability_gain_type& g : race_ptr->abilities)
            g = {-1, -1};
        for (ability_gain_type& g : cp_ptr->abilities)
            g = {-1, -1};
        for (ability_gain_type& g : spec_ptr->abilities)
            g = {-1, -1};
        for (ability_gain_type& g : race_mod_ptr->abilities)
            g = {-1, -1};
    }
    void TearDown() override {
        clear_hook_lists();
        ab_name = saved_names;
        player_world_stop();
        shown_stop();
    }
};

TEST_F(abilities, CostAndNeedsDecideWhetherOneCanBeLearned) {
    ability_type& a = ab_info[2];
    a.cost = 3;
    player->skill_points = 2;
    EXPECT_FALSE(can_learn_ability(2));
    player->skill_points = 3;
    EXPECT_TRUE(can_learn_ability(2));
    a.need_skills[0] = SKILL_ARCHERY, a.need_skill_levels[0] = 10;
    EXPECT_FALSE(can_learn_ability(2));
    world_set_skill(SKILL_ARCHERY, 10);
    EXPECT_TRUE(can_learn_ability(2));
    // Slot 3 is filled while the slots before it hold -1, so the scan must not stop at the first
    // unused one. Slot 9 below does the same for the forbidden abilities.
    a.need_abilities[3] = 1;
    EXPECT_FALSE(can_learn_ability(2));
    ab_info[1].acquired = 1;
    EXPECT_TRUE(can_learn_ability(2));
    a.forbid_abilities[9] = 4;
    ab_info[4].acquired = 1;
    EXPECT_FALSE(can_learn_ability(2));
    ab_info[4].acquired = 0;
    // An ability already acquired cannot be learned again, even with its needs met.
    ab_info[2].acquired = 1;
    EXPECT_FALSE(can_learn_ability(2));
}

TEST_F(abilities, AStatRequirementIsAStatValue) {
    // The value is compared on the raw scale, where 28 and 118 lie above 18: 17 fails and 18 is
    // just enough.
    ab_info[2].need_stats[A_DEX] = 18;
    for (auto [value, ok] : {std::pair{17, false}, {18, true}, {28, true}, {118, true}}) {
        world_set_stats(value);
        EXPECT_EQ(can_learn_ability(2), ok) << value;
    }
}

TEST_F(abilities, AScriptMayForbidLearning) {
    exec_lua("function no_archery(a) return a == 2 end");
    // A true answer from the script forbids. It is given the ability's index, so ability 1 is
    // still open.
    add_hook_script(HOOK_LEARN_ABILITY, "no_archery", "forbid");
    EXPECT_FALSE(can_learn_ability(2));
    EXPECT_TRUE(can_learn_ability(1));
}

TEST_F(abilities, BuyingAsksAndTakesTheCost) {
    headless_session session;
    ab_info[2].cost = 3;
    player->skill_points = 3;
    test_keys::type_each(session.backend, "y");
    gain_ability(2);
    EXPECT_TRUE(has_ability(2));
    EXPECT_EQ(player->skill_points, 0);
    ab_info[1].cost = 1;
    test_keys::type_each(session.backend, "{Escape}");
    // The first purchase left 0 points against a cost of 1, so the queued Escape answers the
    // refusal.
    gain_ability(1); // the box "You cannot learn this ability."
    EXPECT_FALSE(has_ability(1));
}

TEST_F(abilities, LevelGrantsAreSilentAtLevelOneAndSaidOnceLater) {
    cp_ptr->abilities[0] = {1, 1};
    // Race and specialty both grant ability 2 at level 5, from different slots; the message must
    // still come once.
    race_ptr->abilities[2] = {2, 5};
    spec_ptr->abilities[4] = {2, 5};
    grant_level_abilities(1);
    EXPECT_TRUE(has_ability(1));
    EXPECT_TRUE(shown().empty());
    grant_level_abilities(4);
    EXPECT_FALSE(has_ability(2));
    grant_level_abilities(5);
    EXPECT_TRUE(has_ability(2));
    EXPECT_EQ(shown(), std::vector<std::string>{"You have learned the ability 'Archery'."});
}

TEST_F(abilities, TheDumpListsTheKnownAbilitiesByName) {
    char* text = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&text, &size);
    dump_abilities(f);
    // The buffer and size of a memory stream are valid only after a flush or close, and the caller
    // frees the buffer.
    std::fflush(f);
    EXPECT_EQ(std::string(text, size), "");
    ab_info[3].acquired = ab_info[2].acquired = ab_info[1].acquired = 1;
    dump_abilities(f);
    std::fclose(f);
    // Sorted by name and not by index: ability 2 comes before 1 and 3, and equal names are both
    // listed.
    EXPECT_EQ(std::string(text, size), "\nAbilities\n * Archery\n * Zeal\n * Zeal\n");
    std::free(text);
}

} // namespace
