// The alchemist command on a small world: its conditions, Power, Extract, Leech, Recharge and rod tips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/level_state.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "game/game_state.h"
#include "magic/alchemist_artifacts.h"
#include "magic/alchemist_command.h"
#include "magic/alchemist_knowledge.h"
#include "magic/alchemist_recipes.h"
#include "objects/item_labels.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/consumable_world.h"
#include "support/shown_messages.h"

namespace {

// Each value is an index into the small kinds table below. The essences need their index to equal
// their sval, so that one constant such as LIFE can serve as the kind to carry and as the essence
// a recipe asks for.
enum alchemy_kind {
    AK_ESSENCE_FIRST = 1, // 1..18: the essences by sval
    AK_BOTTLE = 20,
    AK_POTION,
    AK_HARD_POTION,
    AK_STAFF,
    AK_ROD,
    AK_TIP,
    AK_WAND,
    AK_GLOVES,
    AK_ARROW,
    AK_JUNK, // 30..: distinct kinds to fill the pack
    AK_COUNT = AK_JUNK + 24
};

constexpr int LIFE = 7, FIRE = 5, LITE = 9, ACID = 6;
// An index into the egos table, not into kinds, though both are plain ints.
constexpr int FIRE_EGO = 12;

// Replaces the game's kind, recipe and ego tables with small ones whose levels, costs and
// quantities the tests can reckon with, and drives the command through typed keys. Members are
// built in order of declaration, so the saved pointers are read after the world is set up, and
// TearDown puts them back before it is torn down.
struct alchemist_command_test : testing::Test {
    consumable_world world;
    std::vector<object_kind> kinds = std::vector<object_kind>(AK_COUNT);
    std::vector<alchemist_recipe> recipes;
    std::vector<ego_item_type> egos = std::vector<ego_item_type>(20);
    // All names lie end to end in this one string, each closed by a zero byte, and the tables
    // refer to them by offset. The leading zero byte makes offset 0 the empty name, for entries
    // that are never filled in.
    std::string names = std::string(1, '\0');
    object_kind* saved_k = k_info;
    u16 saved_max_k = max_k_idx;
    char* saved_k_name = k_name;
    alchemist_recipe* saved_al = al_info;
    u16 saved_max_al = max_al_idx;
    ego_item_type* saved_e = e_info;
    u16 saved_max_e = max_e_idx;
    char* saved_e_name = e_name;

    // Fills one entry of the kinds table. The offset is taken before the name is appended, so it
    // points at the first letter. Offsets stay right when the string grows, which pointers into it
    // would not.
    void kind(int k, int tval, int sval, const char* name, int level = 1, s32 cost = 10) {
        object_kind& o = kinds[size_t(k)];
        o.tval = byte(tval), o.sval = byte(sval), o.level = byte(level), o.cost = cost, o.weight = 5;
        o.power = -1;
        o.name = u32(names.size());
        names += name;
        names.push_back('\0');
    }
    void SetUp() override {
        for (int e = 1; e <= 18; e++)
            kind(e, TV_BATERIE, e, ("Number " + std::to_string(e)).c_str());
        kind(AK_BOTTLE, TV_BOTTLE, 1, "& Empty Bottle~");
        kind(AK_POTION, TV_POTION, 7, "Cure Light Wounds");
        // Level 40 and cost 100 put this potion far beyond the fixture's skill of 10; the tests of
        // failure and of gold rely on that gap.
        kind(AK_HARD_POTION, TV_POTION, 8, "Healing", 40, 100);
        kind(AK_STAFF, TV_STAFF, 5, "Light");
        kind(AK_ROD, TV_ROD_MAIN, 1, "& Rod~");
        kind(AK_TIP, TV_ROD, 3, "Illumination");
        kind(AK_WAND, TV_WAND, 4, "Stinking Cloud");
        kind(AK_GLOVES, TV_GLOVES, 1, "& Set~ of Leather Gloves");
        kind(AK_ARROW, TV_ARROW, 1, "& Arrow~");
        for (int j = 0; j < 24; j++)
            kind(AK_JUNK + j, TV_JUNK, j + 1, ("Junk " + std::to_string(j)).c_str());
        k_info = kinds.data(), max_k_idx = u16(kinds.size()), k_name = names.data();
        // Each row gives the essence and the number of it that one piece or charge costs or
        // yields. The last row is for an ego, and its sval holds the ego's index.
        recipes = {{.essence = LIFE, .tval = TV_POTION, .sval = 7, .qty = 1},
                   {.essence = LIFE, .tval = TV_POTION, .sval = 8, .qty = 1},
                   {.essence = LITE, .tval = TV_STAFF, .sval = 5, .qty = 2},
                   {.essence = ACID, .tval = TV_WAND, .sval = 4, .qty = 1},
                   {.essence = FIRE, .tval = 1, .sval = FIRE_EGO, .qty = 1}};
        al_info = recipes.data(), max_al_idx = u16(recipes.size());
        egos[FIRE_EGO].name = u32(names.size());
        names += "of Burning";
        names.push_back('\0');
        // Appending the ego's name may have moved the string's buffer, so the address taken
        // earlier for k_name can no longer be used. Any further name must be added above this
        // line.
        k_name = names.data();
        egos[FIRE_EGO].tval[0] = TV_ARROW, egos[FIRE_EGO].max_sval[0] = 255;
        egos[FIRE_EGO].power = -1;
        e_info = egos.data(), max_e_idx = u16(egos.size()), e_name = names.data();
        alchemist_knowledge_reset();
        // Every skill is put to zero first, so that alchemy alone decides the outcomes; it is then
        // set to 10.
        for (int i = 0; i < 60; i++)
            world.skills[size_t(i)].value = 0;
        set_skill(10);
        alchemist_gained = 100; // no lessons in these tests
        // The command refuses bare hands, so gloves are part of the normal state.
        wear(AK_GLOVES);
    }
    // The objects are wiped while the small tables are still in place, so none is left holding an
    // index that means another kind in the restored tables.
    void TearDown() override {
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = 0;
        k_info = saved_k, max_k_idx = saved_max_k, k_name = saved_k_name;
        al_info = saved_al, max_al_idx = saved_max_al;
        e_info = saved_e, max_e_idx = saved_max_e, e_name = saved_e_name;
        alchemist_knowledge_reset();
    }
    void set_skill(int level) { world.skills[SKILL_ALCHEMY].value = level * SKILL_STEP; }
    // Puts the object straight into the hands slot, passing by the wield command and leaving
    // pack_item_count alone.
    void wear(int k) {
        object_type& hands = player->inventory_real[INVEN_HANDS];
        object_prep(&hands, k);
    }
    object_type* carry(int k, int number = 1) { return world.carry(k, number); }
    // The pack letter of the first stack of the kind.
    std::string label(int k) {
        // The letter depends on where the stack lies at this moment, so it has to be asked for
        // after everything has been carried. An absent kind gives "?".
        for (int i = 0; i < INVEN_PACK; i++)
            if (player->inventory_real[i].k_idx == k) return std::string(1, index_to_label(i));
        return "?";
    }
    int count(int k) {
        int n = 0;
        for (int i = 0; i < INVEN_PACK; i++)
            if (player->inventory_real[i].k_idx == k) n += player->inventory_real[i].number;
        return n;
    }
    // The pointer leads into the pack itself and is null when the kind is gone. Callers that
    // follow it at once rely on the object still being there.
    const object_type* find(int k) {
        for (int i = 0; i < INVEN_PACK; i++)
            if (player->inventory_real[i].k_idx == k) return &player->inventory_real[i];
        return nullptr;
    }
    // The energy is cleared first, so that energy_use afterwards tells what this command alone
    // cost. The keys must be queued before the command starts, since it reads them as it prompts.
    void run(const std::string& keys) {
        energy_use = 0;
        world.keys(keys.c_str());
        do_cmd_alchemist();
    }
    // Compares only the beginning of each message, for those that go on with an object's
    // description.
    bool said_start(const std::string& text) {
        for (const std::string& line : shown())
            if (line.rfind(text, 0) == 0) return true;
        return false;
    }
};

TEST_F(alchemist_command_test, refused_without_leather_gloves_or_when_confused) {
    // A gloves value of 0 leaves the hands bare, while AK_JUNK puts something there that is not a
    // pair of gloves. Each refusal must come before any key is read and cost no energy.
    struct row {
        const char* what;
        int gloves;
        s16 confused;
        const char* message;
    } rows[] = {
        {"bare hands", 0, 0, "You must wear gloves in order to do alchemy."},
        {"other gloves", AK_JUNK, 0, "You must wear gloves in order to do alchemy."},
        {"confused", AK_GLOVES, 5, "You are too confused!"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        shown_clear();
        object_wipe(&player->inventory_real[INVEN_HANDS]);
        if (r.gloves) wear(r.gloves);
        player->confused = r.confused;
        run("");
        EXPECT_TRUE(world.said(r.message));
        EXPECT_EQ(energy_use, 0);
    }
    player->confused = 0;
}

TEST_F(alchemist_command_test, extracting_a_potion_leaves_its_essences_and_an_empty_bottle) {
    set_skill(50); // never halved
    // With two potions and a recipe quantity of one, a single extraction leaves one essence, one
    // potion and one empty bottle.
    carry(AK_POTION, 2);
    kinds[AK_POTION].know = 1;
    run("E" + label(AK_POTION));
    EXPECT_EQ(energy_use, 100);
    EXPECT_EQ(count(LIFE), 1);
    EXPECT_EQ(count(AK_POTION), 1);
    EXPECT_EQ(count(AK_BOTTLE), 1);
}

// Of four potions three are broken down, giving three essences and three bottles. The last is
// kept, which is how Leech differs from extracting one piece at a time.
TEST_F(alchemist_command_test, leech_breaks_a_stack_down_to_its_last_piece) {
    set_skill(50);
    carry(AK_POTION, 4);
    kinds[AK_POTION].know = 1;
    run("L" + label(AK_POTION));
    EXPECT_EQ(count(LIFE), 3);
    EXPECT_EQ(count(AK_POTION), 1);
    EXPECT_EQ(count(AK_BOTTLE), 3);
}

TEST_F(alchemist_command_test, a_charged_staff_is_drained_one_charge_at_a_time) {
    set_skill(50);
    kinds[AK_STAFF].know = 1;
    // The pval counts charges. One extraction takes it from 3 to 2 and yields the two essences of
    // the staff's recipe, and the staff itself survives.
    carry(AK_STAFF)->pval = 3;
    run("E" + label(AK_STAFF));
    ASSERT_NE(find(AK_STAFF), nullptr);
    EXPECT_EQ(find(AK_STAFF)->pval, 2);
    EXPECT_EQ(count(LITE), 2);
}

TEST_F(alchemist_command_test, a_recharged_device_cannot_be_extracted) {
    object_type* wand = carry(AK_WAND);
    wand->pval = 4;
    // The flag marks charges that came from magic. Extracting must be refused without using a turn
    // or a charge, or recharging would become a free source of essences.
    wand->art_flags4 |= TR4_RECHARGED;
    run("E" + label(AK_WAND));
    EXPECT_TRUE(world.said("You cannot extract essences after it's been magically recharged."));
    EXPECT_EQ(energy_use, 0);
    EXPECT_EQ(find(AK_WAND)->pval, 4);
}

TEST_F(alchemist_command_test, a_rod_tip_is_detached_into_the_pack) {
    // On a rod main the pval names the attached tip by its sval: 3 is the sval of AK_TIP, and 0
    // afterwards means that no tip is attached.
    carry(AK_ROD)->pval = 3;
    run("E" + label(AK_ROD));
    EXPECT_EQ(find(AK_ROD)->pval, 0);
    EXPECT_EQ(count(AK_TIP), 1);
}

// A tip detached into a full pack was lost.
TEST_F(alchemist_command_test, a_rod_tip_detached_into_a_full_pack_drops_at_the_feet) {
    carry(AK_ROD)->pval = 3;
    // Each junk kind is distinct so that none stack, and with the rod they fill every pack slot.
    // The fixture's 24 junk kinds have to cover INVEN_PACK - 1.
    for (int j = 0; j < INVEN_PACK - 1; j++)
        carry(AK_JUNK + j);
    ASSERT_EQ(pack_item_count, INVEN_PACK);
    run("E" + label(AK_ROD));
    EXPECT_EQ(count(AK_TIP), 0);
    // The tip should head the pile on the player's grid. Index 0 means an empty grid, so it is
    // ruled out before the list is read.
    s16 o_idx = cave_grid[player->py][player->px].o_idx;
    ASSERT_NE(o_idx, 0);
    EXPECT_EQ(o_list[o_idx].k_idx, AK_TIP);
}

TEST_F(alchemist_command_test, power_makes_a_known_potion_from_an_empty_bottle) {
    carry(AK_BOTTLE, 2);
    carry(LIFE, 1);
    kinds[AK_POTION].know = 1;
    // The letter after P chooses the bottle, and "a" takes the first recipe offered. One of two
    // bottles and the only essence are used up.
    run("P" + label(AK_BOTTLE) + "a");
    EXPECT_TRUE(said_start("You have successfully created a"));
    EXPECT_EQ(count(AK_POTION), 1);
    EXPECT_EQ(count(AK_BOTTLE), 1);
    EXPECT_EQ(count(LIFE), 0);
}

TEST_F(alchemist_command_test, power_without_the_essences_costs_nothing) {
    carry(AK_BOTTLE, 1);
    kinds[AK_POTION].know = 1;
    // No essence is carried, so choosing a recipe cannot succeed. The closing escapes leave the
    // prompts, and neither the bottle nor a turn may be lost.
    run("P" + label(AK_BOTTLE) + "a*a\x1b\x1b");
    EXPECT_EQ(count(AK_BOTTLE), 1);
    EXPECT_EQ(energy_use, 0);
}

TEST_F(alchemist_command_test, gold_lowers_the_failure_chance_and_is_cut_to_the_purse) {
    // The potion starts at a success chance of 0%, and five gold buy one point: 500 gives 100%,
    // and 5000 is cut to the purse of 1000 and gives 200%. The number too long to fit counts as no
    // gold at all, so the purse stays whole, but the attempt still goes ahead and spends its
    // essence.
    struct row {
        const char* what;
        const char* gold;
        s32 au_after;
        const char* improved; // null when nothing was added
    } rows[] = {
        {"half the purse", "500\r", 500, "The chance of success improved to 100%."},
        {"past the purse", "5000\r", 0, "The chance of success improved to 200%."},
        // Typed gold past 64 bits once wrapped to a small or negative sum.
        {"a number that does not fit", "99999999999999999999999\r", 1000, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        shown_clear();
        // Only the pack slots are wiped; the gloves lie beyond them and must stay on for the next
        // case.
        for (int i = 0; i < INVEN_PACK; i++)
            object_wipe(&player->inventory_real[i]);
        pack_item_count = 0;
        player->au = 1000;
        player->chp = player->mhp = 100;
        carry(AK_BOTTLE, 1);
        carry(LIFE, 1);
        kinds[AK_HARD_POTION].know = 1;
        run("P" + label(AK_BOTTLE) + "a" + r.gold);
        EXPECT_TRUE(world.said("The chance of success is only 0%!"));
        EXPECT_EQ(player->au, r.au_after);
        // Without added gold the attempt has a 0% chance, so no potion is expected and only the
        // purse and the essence are checked.
        if (r.improved) {
            EXPECT_TRUE(world.said(r.improved));
            EXPECT_EQ(count(AK_HARD_POTION), 1);
        }
        EXPECT_EQ(count(LIFE), 0);
    }
}

TEST_F(alchemist_command_test, a_failed_attempt_destroys_the_copy_and_hurts) {
    player->au = 0;
    player->chp = player->mhp = 100;
    carry(AK_BOTTLE, 1);
    carry(LIFE, 1);
    kinds[AK_HARD_POTION].know = 1;
    rand_seed_state(3);
    // The answer 0 adds no gold, leaving the chance at 0%, so the attempt must fail. The bottle
    // and essence are lost with it, and a potion of level 40 against skill 10 leaves room for a
    // wound.
    run("P" + label(AK_BOTTLE) + "a0\r");
    EXPECT_TRUE(said_start("Your attempt backfires! Your "));
    EXPECT_LT(player->chp, 100);
    EXPECT_EQ(count(AK_HARD_POTION), 0);
    EXPECT_EQ(count(AK_BOTTLE), 0);
    EXPECT_EQ(count(LIFE), 0);
}

// A kind and ego below the alchemist's skill once gave damroll a negative number of sides.
TEST_F(alchemist_command_test, a_backfire_below_the_skill_does_no_harm) {
    egos[FIRE_EGO].cost = 50000; // a failure chance of 100 at skill 10
    player->au = 0;
    player->chp = player->mhp = 100;
    carry(AK_ARROW, 1);
    carry(FIRE, 1);
    // An ego is learnt through the knowledge functions, whereas a kind is marked by its own know
    // field as in the potion tests.
    alchemist_learn_ego(FIRE_EGO);
    rand_seed_state(3);
    run("P" + label(AK_ARROW) + "a0\r");
    EXPECT_TRUE(said_start("Your attempt backfires! Your "));
    EXPECT_EQ(player->chp, 100);
    EXPECT_EQ(count(AK_ARROW), 0);
}

// Three essences at one apiece pay for three of the five arrows, so the stack splits into three
// burning and two plain. The loop adds up the pieces by ego, since the two stacks may lie in any
// slots.
TEST_F(alchemist_command_test, ammunition_takes_an_ego_for_as_many_pieces_as_the_essences_pay) {
    carry(AK_ARROW, 5);
    carry(FIRE, 3);
    alchemist_learn_ego(FIRE_EGO);
    ASSERT_TRUE(alchemist_knows_ego(FIRE_EGO));
    run("P" + label(AK_ARROW) + "a");
    EXPECT_EQ(count(FIRE), 0);
    int burning = 0, plain = 0;
    for (int i = 0; i < INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.k_idx != AK_ARROW) continue;
        (o.name2 == FIRE_EGO ? burning : plain) += o.number;
    }
    EXPECT_EQ(burning, 3);
    EXPECT_EQ(plain, 2);
}

// The wand's recipe asks for one essence of acid, which buys exactly one charge: 2 becomes 3.
TEST_F(alchemist_command_test, recharge_adds_one_charge_for_the_essences) {
    object_type* wand = carry(AK_WAND);
    wand->pval = 2;
    carry(ACID, 1);
    run("R" + label(AK_WAND));
    EXPECT_EQ(find(AK_WAND)->pval, 3);
    EXPECT_EQ(count(ACID), 0);
}

TEST_F(alchemist_command_test, an_ego_object_becomes_a_growing_artifact_for_hit_points_and_magic_essences) {
    // The kind index of the essence spent here. It equals FIRE_EGO only by number; the two index
    // different tables.
    constexpr int MAGIC = 12;
    // The conversion costs 25 essences and 10 hit points, and leaves one piece of the stack.
    // Thirty essences leave 5, a stack of three loses two arrows, and 24 essences change nothing.
    // The aid, when worn, spares the hit points but not the essences.
    struct row {
        const char* what;
        int pieces, essences;
        bool aid;
        const char* destroyed; // null when no piece is lost
        s16 hp_mod_after;
        int essences_after;
    } rows[] = {
        {"one piece", 1, 30, false, nullptr, -10, 5},
        {"a stack of two", 2, 25, false, "1 of your Arrows of Burning was destroyed!", -10, 0},
        {"a stack of three", 3, 25, false, "2 of your Arrows of Burning were destroyed!", -10, 0},
        {"with the aid worn", 1, 25, true, nullptr, 0, 0},
        {"too few essences", 1, 24, false, nullptr, 0, 24},
    };
    set_skill(25);
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        shown_clear();
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = 0;
        wear(AK_GLOVES);
        player->hp_mod = 0;
        if (r.aid) {
            object_prep(&player->inventory_real[INVEN_LITE], AK_JUNK);
            // The aid is known by its artifact number in the light slot, so any kind of object can
            // carry it.
            player->inventory_real[INVEN_LITE].name1 = ART_ALCHEMY_AID;
        }
        object_type* arrows = carry(AK_ARROW, r.pieces);
        arrows->name2 = FIRE_EGO;
        carry(MAGIC, r.essences);
        // Carrying the essences may have shifted the pack, so the earlier pointer is not relied
        // on. The arrows are expected in the first slot, ahead of the essences.
        arrows = &player->inventory_real[0];
        world.keys("y");
        // Called directly, not through the command's menu; the queued "y" answers its
        // confirmation.
        alchemist_make_artifact(arrows);
        EXPECT_EQ(player->hp_mod, r.hp_mod_after);
        EXPECT_EQ(count(MAGIC), r.essences_after);
        // Success follows from the row itself: 25 essences or more. The growing flag, the lost ego
        // and the name "Becoming" must then all appear together, or not at all.
        bool converted = r.essences >= 25;
        EXPECT_EQ((arrows->art_flags4 & TR4_ART_EXP) != 0, converted);
        EXPECT_EQ(arrows->name2, converted ? 0 : FIRE_EGO);
        if (converted) {
            EXPECT_STREQ(quark_str(arrows->art_name), "Becoming");
            EXPECT_EQ(arrows->number, 1);
        } else {
            EXPECT_TRUE(world.said("You need 25 magic essences."));
        }
        if (r.destroyed) {
            EXPECT_TRUE(world.said(r.destroyed));
        }
    }
}

} // namespace
