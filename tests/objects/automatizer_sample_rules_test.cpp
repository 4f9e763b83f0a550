// The sample module's rules at work through the engine's runners: a destroy rule empties the pack's
// slot, an inscribe rule writes once, and a pick-up rule takes a matching floor object and leaves the rest.
#include <gtest/gtest.h>

#include <string>

#include "foundation/quarks.h"
#include "foundation/script_host.h"
#include "objects/automatizer.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"
#include "support/temp_lib.h"

namespace {

// Kinds start at 1 because a k_idx of 0 marks an empty slot, which is how the tests below tell
// that an object is gone.
constexpr int K_SWORD = 1, K_RATION = 2;

// Runs each test with the real Lua module on a two-kind world. Members are built in declaration
// order, so `world` exists before `saved_k_name` copies the pointer that TearDown puts back.
struct SampleRules : testing::Test {
    object_fixture world{20, 4};
    temp_lib lib;
    // Kind names are offsets into this block: the leading zero byte is offset 0, "& Sword~" fills
    // 1 to 8, its terminator is 9, and "& Ration~ of Food" starts at 10. Changing the first name
    // shifts the second offset.
    char names[32] = "\0& Sword~\0& Ration~ of Food";
    char* saved_k_name = k_name;
    void SetUp() override {
        shown_start();
        lib.use();
        ASSERT_TRUE(vyre_dofile("automatizer.lua"));
        world.kinds[K_SWORD].tval = TV_SWORD, world.kinds[K_SWORD].name = 1;
        world.kinds[K_RATION].tval = TV_FOOD, world.kinds[K_RATION].name = 10;
        k_name = names;
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        // The count is kept apart from the slots, so wiping them must go with resetting it.
        pack_item_count = 0;
        // The floor runner works on the player's own square, so the tests drop their objects at 5,
        // 5.
        player->py = player->px = 5;
        automatizer_enabled = TRUE;
    }
    void TearDown() override {
        automatizer_enabled = FALSE;
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = 0;
        // `names` dies with the fixture; the global must not go on pointing into it.
        k_name = saved_k_name;
        // The script state outlives the test. With `apply_rules` gone, the runners find no
        // function to call.
        exec_lua(
            "__rules = {} __rules_max = 0 apply_rules = nil easy_add_rule = nil auto_aux = nil xml = nil");
        shown_stop();
    }
    // One rule of the kind whose only clause is the text, as the sample's rule file writes it.
    void rule(const char* kind, const char* clause) {
        // The clause is pasted in as Lua source, so it must be a whole `rule_node` call. Every
        // kind of rule gets the inscription, though only the inscribe test reads it.
        exec_lua(
            ("__rules = {} __rules_max = 0 automatizer_add_rule(rule_node('rule', {name = 'r', type = '" +
             std::string(kind) + "', inscription = 'spare'}, nil, {" + clause + "}))")
                .c_str());
    }
    // Returns the pack slot, not a lasting handle: once a rule empties that slot, another object
    // may move into it.
    object_type* carry(int k, int number) {
        object_type o;
        object_prep(&o, k);
        o.number = byte(number);
        o.ident |= IDENT_KNOWN;
        return &player->inventory_real[inven_carry(&o, true)];
    }
    bool said_too_often() {
        for (const std::string& l : shown())
            if (l == "'apply_rules' ran too often.") return true;
        return false;
    }
};

} // namespace

TEST_F(SampleRules, ADestroyRuleEmptiesTheSlot) {
    carry(K_SWORD, 3);
    carry(K_RATION, 2);
    rule("destroy", "rule_node('tval', {}, '23', {})");
    apply_automatizer_pack();
    EXPECT_EQ(player->inventory_real[0].tval, TV_FOOD); // the rations moved up
    // The whole stack of three goes, not one sword, so a single stack is left.
    EXPECT_EQ(player->inventory_real[1].k_idx, 0);
    EXPECT_FALSE(said_too_often());
}

TEST_F(SampleRules, AnInscribeRuleWritesOnce) {
    object_type* sword = carry(K_SWORD, 1);
    // The clause is in capitals and the kind is "Sword": the match ignores case.
    rule("inscribe", "rule_node('contain', {}, 'SWORD', {})");
    apply_automatizer_pack();
    ASSERT_NE(sword->note, 0);
    EXPECT_STREQ(quark_str(sword->note), "spare");
    // A rule that counted as a change on every pass would run into the limit of a hundred passes.
    EXPECT_FALSE(said_too_often());
}

TEST_F(SampleRules, APickupRuleTakesOnlyWhatMatches) {
    world.drop(K_SWORD, 5, 5);
    const s16 ration = world.drop(K_RATION, 5, 5);
    o_list[ration].number = 4;
    rule("pickup", "rule_node('contain', {}, 'ration', {})");
    apply_automatizer_floor();
    EXPECT_EQ(player->inventory_real[0].tval, TV_FOOD);
    EXPECT_EQ(player->inventory_real[0].number, 4);
    EXPECT_EQ(o_list[cave_grid[5][5].o_idx].tval, TV_SWORD);
    // The sword is now both head and end of the square's list, so the ration was unlinked from it.
    EXPECT_EQ(o_list[cave_grid[5][5].o_idx].next_o_idx, 0);
}

// Held shut: the sample's destroy action spared only fixed artifacts, so a rule destroyed random
// artifacts and cursed objects that the destroy command itself refuses, in the pack and on the floor.
TEST_F(SampleRules, ADestroyRuleSparesWhatTheDestroyCommandRefuses) {
    constexpr int K_TRINKET = 3;
    world.kinds[K_TRINKET].tval = TV_RANDART;
    struct row {
        const char* label;
        int k_idx;
        // Applied once the object lies in its final place, so the runner sees the mark.
        void (*mark)(object_type*);
        u32 kind_flags3;
        bool spared;
    } rows[] = {
        {"a plain sword goes", K_SWORD, [](object_type*) {}, 0, false},
        {"a fixed artifact", K_SWORD, [](object_type* o) { o->name1 = 1; }, 0, true},
        {"a random artifact's name", K_SWORD, [](object_type* o) { o->art_name = u16(quark_add("'Ash'")); }, 0,
         true},
        {"the random-artifact kind", K_TRINKET, [](object_type*) {}, 0, true},
        {"a kind that is an artifact itself", K_SWORD, [](object_type*) {}, TR3_NORM_ART, true},
        {"a curse that will not be let go", K_SWORD,
         [](object_type* o) { o->ident |= IDENT_CURSED, o->art_flags4 |= TR4_CURSE_NO_DROP; }, 0, true},
    };
    // A comment clause matches every object, whatever its kind.
    rule("destroy", "rule_node('comment', {}, 'all', {})");
    for (const row& r : rows) {
        SCOPED_TRACE(r.label);
        world.kinds[r.k_idx].flags3 = r.kind_flags3;
        for (bool on_floor : {false, true}) {
            SCOPED_TRACE(on_floor ? "on the floor" : "in the pack");
            // Without this, the line from a destroyed object would fail the spared row after it.
            shown_clear();
            const object_type* o;
            if (on_floor) {
                s16 i = world.drop(r.k_idx, 5, 5);
                o_list[i].ident |= IDENT_KNOWN;
                r.mark(&o_list[i]);
                apply_automatizer_floor();
                // The index still names the same record after the run, so a zero k_idx there means
                // it was destroyed.
                o = &o_list[i];
            } else {
                object_type* carried = carry(r.k_idx, 1);
                r.mark(carried);
                apply_automatizer_pack();
                o = &player->inventory_real[0];
            }
            EXPECT_EQ(o->k_idx != 0, r.spared);
            // Tests the start of each line: every line must announce the destruction when the
            // object goes, and none may when it is spared.
            for (const std::string& l : shown())
                EXPECT_EQ(l.rfind("The automatizer destroys", 0) == 0, !r.spared) << l;
            // Spared objects are still there; both places are emptied so the next run meets only
            // its own object.
            delete_object(5, 5);
            for (auto& p : player->inventory_real)
                object_wipe(&p);
            pack_item_count = 0;
        }
        world.kinds[r.k_idx].flags3 = 0;
    }
}
