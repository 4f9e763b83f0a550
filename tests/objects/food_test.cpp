// Eating food and corpses, hacking meat and curing it, driven by key scripts.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "objects/consumable_svals.h"
#include "objects/food.h"
#include "objects/item_use.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "gamedata/player_info.h"
#include "monsters/blow_effects.h"
#include "monsters/monster_melee.h"
#include "objects/object_record.h"
#include "support/consumable_world.h"
#include "support/shown_messages.h"

namespace {

struct food_test : testing::Test {
    consumable_world world;
    void SetUp() override { energy_use = 0; }
    // The prompt's label of the first pack slot holding the tval.
    static char label_of(int tval) {
        for (int i = 0; i < INVEN_PACK; i++)
            if (player->inventory_real[i].k_idx && player->inventory_real[i].tval == tval)
                return char('a' + i);
        return '?';
    }
};

TEST_F(food_test, eating_a_ration_nourishes_identifies_and_uses_it_up) {
    world.objects.kinds[CK_RATION].aware = FALSE;
    world.carry(CK_RATION, 2);
    player->exp = 0;
    world.keys("a");
    do_cmd_eat_food();
    EXPECT_EQ(energy_use, 100);
    EXPECT_TRUE(world.said("That tastes good."));
    EXPECT_EQ(player->food, 3000 + 5000);
    EXPECT_TRUE(world.objects.kinds[CK_RATION].aware);
    EXPECT_EQ(player->exp, (10 / 2 + 10) / 10);
    EXPECT_EQ(player->inventory_real[0].number, 1);
}

TEST_F(food_test, cancelling_or_having_nothing_to_eat_costs_nothing) {
    do_cmd_eat_food();
    EXPECT_TRUE(world.said("You have nothing to eat."));
    world.carry(CK_RATION);
    world.keys("\x1b");
    do_cmd_eat_food();
    EXPECT_EQ(energy_use, 0);
    EXPECT_EQ(player->inventory_real[0].number, 1);
}

TEST_F(food_test, at_names_the_food_by_its_full_name_and_floor_food_is_eaten_too) {
    world.carry(CK_POISON_FOOD);
    object_type* ration = world.carry(CK_RATION);
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, ration, -1, 0);
    std::string typed = std::string("@") + name + "\r";
    world.keys(typed.c_str());
    do_cmd_eat_food();
    EXPECT_EQ(world.pack_count(TV_FOOD), 1);
    EXPECT_EQ(player->food, 8000);
    EXPECT_EQ(player->poisoned, 0); // the mushroom was not the one named
    // A name matches pack and equipment slots only, never the floor.
    s16 floor_ration = world.drop_here(CK_RATION);
    energy_use = 0;
    world.keys((typed + "\x1b").c_str());
    do_cmd_eat_food();
    EXPECT_EQ(energy_use, 0);
    EXPECT_NE(o_list[floor_ration].k_idx, 0);
    world.keys("--");
    do_cmd_eat_food();
    EXPECT_EQ(o_list[floor_ration].k_idx, 0);
}

TEST_F(food_test, a_vampire_or_an_undead_gets_little_or_nothing_from_food) {
    player_race race{};
    race.flags1 = 0x200; // vampire
    player_race* saved = race_ptr;
    race_ptr = &race;
    world.carry(CK_RATION, 2);
    world.keys("a");
    do_cmd_eat_food();
    EXPECT_EQ(player->food, 3000);
    EXPECT_TRUE(world.said("Mere victuals hold scant sustenance for a being such as yourself."));
    race.flags1 = 0x2000 | 0x400; // no food, undead
    world.keys("a");
    do_cmd_eat_food();
    EXPECT_EQ(player->food, 3000 + 5000 / 40);
    EXPECT_TRUE(world.said("The food of mortals is poor sustenance for you."));
    race_ptr = saved;
}

TEST_F(food_test, a_pint_leaves_a_known_bottle_even_with_a_full_pack) {
    world.carry(CK_PINT_OF_ALE);
    world.keys("a");
    do_cmd_eat_food();
    EXPECT_EQ(world.pack_count(TV_BOTTLE), 1);
    // With 23 slots used the bottle goes to the player's feet instead of being lost.
    for (auto& o : player->inventory_real)
        object_wipe(&o);
    pack_item_count = 0;
    for (int k = 0; k < INVEN_PACK - 1; k++) {
        object_type* o = world.carry(CK_SWORD);
        o->to_h = static_cast<s16>(k + 1); // no two swords stack
    }
    world.carry(CK_PINT_OF_ALE, 2);
    ASSERT_EQ(pack_item_count, INVEN_PACK);
    world.keys(std::string(1, label_of(TV_FOOD)).c_str());
    do_cmd_eat_food();
    EXPECT_NE(cave_grid[player->py][player->px].o_idx, 0);
}

TEST_F(food_test, the_food_table_by_sval) {
    struct row {
        int sval;
        bool noticed;
        s16 player_type::*counter; // raised by the row, or null
    };
    const row rows[] = {
        {.sval = SV_FOOD_POISON, .noticed = true, .counter = &player_type::poisoned},
        {.sval = SV_FOOD_BLINDNESS, .noticed = true, .counter = &player_type::blind},
        {.sval = SV_FOOD_PARANOIA, .noticed = true, .counter = &player_type::afraid},
        {.sval = SV_FOOD_CONFUSION, .noticed = true, .counter = &player_type::confused},
        {.sval = SV_FOOD_HALLUCINATION, .noticed = true, .counter = &player_type::image},
        {.sval = SV_FOOD_PARALYSIS, .noticed = true, .counter = &player_type::paralyzed},
        {.sval = SV_FOOD_WEAKNESS, .noticed = true, .counter = nullptr},
        {.sval = SV_FOOD_CURE_POISON, .noticed = false, .counter = nullptr}, // nothing to cure
        {.sval = SV_FOOD_RESTORING, .noticed = false, .counter = nullptr},
        {.sval = SV_FOOD_JERKY, .noticed = true, .counter = nullptr},
        {.sval = 25, .noticed = false, .counter = nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.sval);
        player_type fresh = *player;
        EXPECT_EQ(food_effect(r.sval), r.noticed);
        if (r.counter) {
            EXPECT_GT(player->*r.counter, 0);
        }
        *player = fresh;
    }
    // Resisted, the harmful rows change nothing and stay unknown.
    player->resist_pois = TRUE;
    EXPECT_FALSE(food_effect(SV_FOOD_POISON));
    player->free_act = TRUE;
    EXPECT_FALSE(food_effect(SV_FOOD_PARALYSIS));
}

TEST_F(food_test, a_corpse_is_nibbled_until_only_bone_is_left) {
    object_type* corpse = world.carry(CK_CORPSE);
    *corpse = world.corpse(CK_CORPSE, CR_PLAIN, 360, 360);
    world.keys("a");
    do_cmd_eat_food();
    EXPECT_TRUE(world.said("Ugh! Raw meat!"));
    EXPECT_EQ(player->inventory_real[0].weight, 350);
    EXPECT_EQ(player->food, 3000 + 2500);
    // At the bone threshold (7/20 of 1000) nothing is eaten, but the turn is spent.
    energy_use = 0;
    world.keys("a");
    do_cmd_eat_food();
    EXPECT_TRUE(world.said("There is not enough meat."));
    EXPECT_EQ(energy_use, 100);
    EXPECT_EQ(player->inventory_real[0].weight, 350);
}

TEST_F(food_test, a_skeleton_is_eaten_whole_and_identifies_nothing) {
    world.objects.kinds[CK_SKELETON].aware = FALSE;
    object_type* bones = world.carry(CK_SKELETON);
    *bones = world.corpse(CK_SKELETON, CR_PLAIN, 50, 50);
    bones->timeout = 5;
    world.keys("a");
    do_cmd_eat_food();
    EXPECT_EQ(pack_item_count, 0);
    EXPECT_FALSE(world.objects.kinds[CK_SKELETON].aware);
    EXPECT_EQ(player->food, 3000 + 2000); // cured: 2000
}

TEST_F(food_test, corpse_effects_by_race) {
    // A poisoner's corpse poisons and is harmful; a salamander's passes its fire resistance on; an acid
    // breather's fresh corpse hurts when it breathes, and with no freshness to spare grants resistance.
    object_type o = world.corpse(CK_CORPSE, CR_POISONER, 1000, 1000);
    corpse_effect(&o, false);
    EXPECT_GT(player->poisoned, 0);
    EXPECT_EQ(player->oppose_fire, 0);

    o = world.corpse(CK_CORPSE, CR_SALAMANDER, 1000, 1000);
    corpse_effect(&o, false);
    EXPECT_GE(player->oppose_fire, 10);
    // Meat grants nothing, and neither does a cut.
    player->oppose_fire = 0;
    o = world.corpse(CK_MEAT, CR_SALAMANDER, 10, 10);
    corpse_effect(&o, false);
    o = world.corpse(CK_CORPSE, CR_SALAMANDER, 1000, 1000);
    corpse_effect(&o, true);
    EXPECT_EQ(player->oppose_fire, 0);

    o = world.corpse(CK_CORPSE, CR_ACID_BREATHER, 1000, 1000);
    corpse_effect(&o, true);
    EXPECT_GE(player->oppose_acid, 10); // no freshness to spare: no breath, a resistance instead
    player->oppose_acid = 0;
    s32 hp = player->chp;
    // Cutting keeps the breath for sure: freshness 2000 over weight 1000 gives power 200.
    o = world.corpse(CK_CORPSE, CR_ACID_BREATHER, 1000, 2000);
    corpse_effect(&o, true);
    EXPECT_TRUE(world.said("You are hit by a gush of acid!"));
    EXPECT_LT(player->chp, hp);
    EXPECT_EQ(o.pval, 0);
}

// A blow's ratio of freshness to weight was taken against a freshness a drain had set to 0.
TEST_F(food_test, a_drained_corpse_computes_its_later_blows_safely) {
    world.races[CR_POISONER].blow[0] = {.method = RBM_TOUCH, .effect = RBE_EXP_10, .d_dice = 1, .d_side = 4};
    world.races[CR_POISONER].blow[1] = {.method = RBM_TOUCH, .effect = RBE_POISON, .d_dice = 1, .d_side = 4};
    object_type o = world.corpse(CK_CORPSE, CR_POISONER, 1000, 1000);
    corpse_effect(&o, false);
    EXPECT_TRUE(world.said("A black aura surrounds the corpse!"));
    EXPECT_GT(player->poisoned, 0);
}

TEST_F(food_test, hacking_a_corpse) {
    struct row {
        int k_idx, race;
        s32 weight;
        int pieces; // 0: "There is not enough meat."
    };
    const row rows[] = {
        // 1000 / 10 + 1000 - 350 = 750 of meat, capped at 100: ten pieces.
        {.k_idx = CK_CORPSE, .race = CR_PLAIN, .weight = 1000, .pieces = 10},
        // A half-eaten corpse gives only what lies above its bone (400 - 350), never going below it.
        {.k_idx = CK_CORPSE, .race = CR_PLAIN, .weight = 400, .pieces = 5},
        {.k_idx = CK_CORPSE, .race = CR_PLAIN, .weight = 355, .pieces = 0},
        // A skeleton-dropping race keeps three fifths as bone.
        {.k_idx = CK_CORPSE, .race = CR_GIANT, .weight = 1800, .pieces = 0},
        // A head: 1000 / 30 + 1000 / 300 - 1000 / 150 = 30.
        {.k_idx = CK_HEAD, .race = CR_PLAIN, .weight = 100, .pieces = 3},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.weight);
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = 0;
        energy_use = 0;
        object_type* c = world.carry(r.k_idx);
        *c = world.corpse(r.k_idx, r.race, r.weight, r.weight);
        world.keys("a");
        do_cmd_cut_corpse();
        EXPECT_EQ(world.said("There is not enough meat."), r.pieces == 0);
        EXPECT_EQ(energy_use, r.pieces ? 100 : 0);
        int meat = 0;
        for (int i = 0; i < INVEN_PACK; i++)
            if (player->inventory_real[i].sval == SV_CORPSE_MEAT) meat += player->inventory_real[i].number;
        EXPECT_EQ(meat, r.pieces);
        for (int i = 0; i < INVEN_PACK; i++)
            if (player->inventory_real[i].k_idx) {
                EXPECT_GT(player->inventory_real[i].weight, 0);
            }
        shown_clear();
    }
    // Only whole corpses and heads split.
    for (auto& o : player->inventory_real)
        object_wipe(&o);
    pack_item_count = 0;
    object_type* bones = world.carry(CK_SKELETON);
    *bones = world.corpse(CK_SKELETON, CR_PLAIN, 50, 50);
    energy_use = 0;
    world.keys("a");
    do_cmd_cut_corpse();
    EXPECT_TRUE(world.said("You cannot split that."));
    EXPECT_EQ(energy_use, 0);
}

TEST_F(food_test, curing_meat) {
    struct row {
        int potion;
        int potions, used;
        s32 weight, fresh;
        s16 timeout;
    };
    const row rows[] = {
        // Fresh meat: two salt waters give 400 over two pieces, capped at the freshness.
        {.potion = CK_SALT_WATER, .potions = 3, .used = 2, .weight = 10, .fresh = 1000, .timeout = 200},
        // A soul's freshness of 100000 times 200 potions' 40000 passes 32 bits: worked in 64 it is
        // 40000 * 100000 / (200000 * 20) = 1000, over two pieces.
        {.potion = CK_SALT_WATER,
         .potions = 200,
         .used = 200,
         .weight = 200000,
         .fresh = 100000,
         .timeout = 500},
        {.potion = CK_CURE_LIGHT, .potions = 1, .used = 1, .weight = 10, .fresh = 1000, .timeout = 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.weight);
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = 0;
        object_type* meat = world.carry(CK_MEAT, 2);
        *meat = world.corpse(CK_MEAT, CR_PLAIN, r.weight, r.fresh);
        meat->number = 2;
        world.carry(r.potion, r.potions);
        std::string keys = {label_of(TV_CORPSE), label_of(TV_POTION)};
        if (r.potions > 1) keys += std::to_string(r.used) + "\r";
        world.keys(keys.c_str());
        do_cmd_cure_meat();
        EXPECT_EQ(player->inventory_real[label_of(TV_CORPSE) - 'a'].timeout, r.timeout);
        EXPECT_EQ(world.pack_count(TV_POTION), r.potions - r.used);
    }
}

} // namespace
