// Curses laid on the player's equipment: the chance, blessed items resisting, heavy curses only on
// artifacts and egos, silent repeats and the "uncursed" inscription.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/quarks.h"
#include "foundation/random.h"
#include "monsters/monster_curses.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "support/glyph_world.h"
#include "support/shown_messages.h"

namespace {

// The tests look for this among the shown lines with an exact string comparison, so it must match
// the game's message character for character, dots included.
const char black_aura[] = "There is a malignant black aura surrounding you...";

// One row of the table: the two chances and the choice of function, then the item as it is before
// the curse, then what must hold after it. The rows are filled by position, so a new field has to
// be added to each initializer in the same place.
struct curse_case {
    const char* name;
    int chance, heavy_chance;
    bool strong;
    s16 name2;   // an ego when not 0
    u32 flags3;  // the item's own curse and blessing bits before
    bool cursed; // already known as cursed
    bool heavy_after, cursed_after, aura;
};

struct equipment_curses : testing::Test {
    glyph_world world{{"###", "#@#", "###"}};
    void SetUp() override { shown_start(); }
    // The equipment lives in the global player record, so it is wiped here or the next test would
    // start with this one's cursed items.
    void TearDown() override {
        shown_stop();
        player_record_wipe();
    }
    // The same item in each of the twelve slots a curse picks from, whichever it draws.
    static void wear_everywhere(const curse_case& c, s16 note) {
        // Each slot is reset to a blank object before its fields are set, so flags left by the
        // curse of an earlier seed cannot survive into the next one.
        for (int slot = INVEN_WIELD; slot < INVEN_WIELD + 12; slot++) {
            object_type& o = player->inventory_real[slot];
            o = object_type{};
            o.k_idx = 1;
            o.number = 1;
            o.name2 = c.name2;
            o.art_flags3 = c.flags3;
            o.ident = c.cursed ? IDENT_CURSED : 0;
            o.note = u16(note);
        }
    }
    // Gives the lowest slot that is marked cursed, or nullptr. Where the item starts out cursed
    // every slot matches, so the first one stands for whichever was drawn, and that works because
    // all twelve are alike.
    static const object_type* cursed_one() {
        for (int slot = INVEN_WIELD; slot < INVEN_WIELD + 12; slot++)
            if (player->inventory_real[slot].ident & IDENT_CURSED) return &player->inventory_real[slot];
        return nullptr;
    }
};

TEST_F(equipment_curses, each_kind_of_item_and_chance) {
    const curse_case cases[] = {
        {"chance 0", 0, 100, false, 0, 0, false, false, false, false},
        {"chance 100 on a plain item", 100, 0, false, 0, 0, false, false, true, true},
        {"a plain item never takes the heavy curse", 100, 100, false, 0, 0, false, false, true, true},
        {"an ego item takes it", 100, 100, false, 3, 0, false, true, true, true},
        {"an ego item already heavily cursed: silent", 100, 100, false, 3, TR3_HEAVY_CURSE | TR3_CURSED, true,
         true, true, false},
        {"an item already cursed: silent", 100, 0, false, 0, TR3_CURSED, true, false, true, false},
        {"the strong curse", 100, 0, true, 0, 0, false, false, true, true},
    };
    for (const curse_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows use chances of 0 or 100, so the outcome must be the same for every seed; the
        // ten seeds vary the random draws behind it.
        for (u32 seed = 1; seed <= 10; seed++) {
            rand_seed_state(seed);
            shown_clear();
            wear_everywhere(c, 0);
            c.strong ? curse_random_equipment_dg(c.chance, c.heavy_chance)
                     : curse_random_equipment(c.chance, c.heavy_chance);
            const object_type* o = cursed_one();
            ASSERT_EQ(o != nullptr, c.cursed_after);
            std::vector<std::string> lines = shown();
            EXPECT_EQ(std::find(lines.begin(), lines.end(), black_aura) != lines.end(), c.aura);
            if (!o) continue;
            EXPECT_TRUE(o->art_flags3 & TR3_CURSED);
            EXPECT_EQ((o->art_flags3 & TR3_HEAVY_CURSE) != 0, c.heavy_after);
            // This bit is what tells the two functions apart: curse_random_equipment_dg must set
            // it and curse_random_equipment must leave it clear.
            EXPECT_EQ((o->art_flags4 & TR4_DG_CURSE) != 0, c.strong);
            // Nothing asks for a recalculation: the callers do.
            EXPECT_EQ(player->update, 0u);
        }
    }
}

TEST_F(equipment_curses, a_blessed_item_mostly_resists) {
    // The last three fields are expectations for the table test and are not read here, as the
    // result varies with the seed.
    const curse_case blessed = {"blessed", 100, 0, false, 0, TR3_BLESSED, false, false, false, false};
    int resisted = 0;
    for (u32 seed = 1; seed <= 100; seed++) {
        rand_seed_state(seed);
        shown_clear();
        wear_everywhere(blessed, 0);
        curse_random_equipment(100, 0);
        std::vector<std::string> lines = shown();
        bool said = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.rfind("Your ", 0) == 0 && l.ends_with(" resists cursing!");
        });
        // The message and the curse exclude each other: either the item resists and no slot is
        // cursed, or one is cursed and nothing is said about resisting.
        EXPECT_EQ(said, cursed_one() == nullptr);
        resisted += said;
    }
    // 788 in 888 at chance 100.
    EXPECT_GT(resisted, 75);
    // About 89 of 100 tries should resist, so at least 76 must, and at least one curse has to get
    // through.
    EXPECT_LT(resisted, 100);
}

TEST_F(equipment_curses, the_inscription_uncursed_goes_with_the_curse) {
    const curse_case plain = {"plain", 100, 0, false, 0, 0, false, false, true, true};
    struct row {
        const char* inscription;
        bool kept;
    };
    // The whole inscription has to be "uncursed" to be removed; with one more character after it
    // the note stays, as does an unrelated one.
    const row rows[] = {{"uncursed", false}, {"uncursed!", true}, {"@w1", true}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.inscription);
        // No seed is needed: a plain item at chance 100 is cursed for certain, and the same note
        // is on the item in every slot.
        s16 note = quark_add(r.inscription);
        wear_everywhere(plain, note);
        curse_random_equipment(100, 0);
        const object_type* o = cursed_one();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->note, r.kept ? u16(note) : 0);
    }
}

} // namespace
