// An object's full and known flag words, the extra power and the innate power it grants.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "support/object_fixture.h"

namespace {

using words = std::array<u32, 6>;

// The array starts without values, so each comparison relies on object_flags writing all six
// words. Index 0 to 2 hold the TR1, TR2 and TR3 words and index 5 the ESP word; the tests below
// use these indexes.
words full(const object_type& o) {
    words w;
    object_flags(&o, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5]);
    return w;
}
words known(const object_type& o) {
    words w;
    object_flags_known(&o, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5]);
    return w;
}

// Kind 2: a sword with SLAY_EVIL and an obvious IGNORE_FIRE; artifact 1 on it with SPEED, RES_FIRE and
// an obvious ACTIVATE; own words (an ego) adding BRAND_COLD, with an obvious SHOW_MODS.
struct object_flags_test : testing::Test {
    // A fresh world per test, so a test may change a kind or an artifact without touching the next
    // one.
    object_fixture world;
    void SetUp() override {
        object_kind& k = world.kinds[2];
        k.flags1 = TR1_SLAY_EVIL;
        k.oflags3 = TR3_IGNORE_FIRE;
        k.esp = ESP_ORC;
        artifact_type& a = world.artifacts[1];
        a.flags1 = TR1_SPEED;
        a.flags2 = TR2_RES_FIRE;
        a.oflags3 = TR3_ACTIVATE;
    }
    // The two switches are independent: both on gives a fixed artifact that also has own words,
    // which is how the tables below reach the mixed case.
    object_type sword(bool artifact, bool ego) {
        object_type o;
        object_prep(&o, 2);
        if (artifact) o.name1 = 1;
        if (ego) o.art_flags1 = TR1_BRAND_COLD, o.obvious_flags3 = TR3_SHOW_MODS;
        return o;
    }
};

// The obvious words stay out of the full ones. Kind 2 has TR3_IGNORE_FIRE and artifact 1
// TR3_ACTIVATE only in oflags3, so index 2 is 0 in each row. Own words are added on top of the
// kind or artifact rather than replacing it.
TEST_F(object_flags_test, full_words_from_kind_artifact_and_own_words) {
    struct {
        const char* what;
        bool artifact, ego;
        words expected;
    } cases[] = {
        {"kind", false, false, {TR1_SLAY_EVIL, 0, 0, 0, 0, ESP_ORC}},
        {"ego", false, true, {TR1_SLAY_EVIL | TR1_BRAND_COLD, 0, 0, 0, 0, ESP_ORC}},
        // A fixed artifact replaces every kind word.
        {"artifact", true, false, {TR1_SPEED, TR2_RES_FIRE, 0, 0, 0, 0}},
        {"artifact and own words", true, true, {TR1_SPEED | TR1_BRAND_COLD, TR2_RES_FIRE, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(full(sword(c.artifact, c.ego)), c.expected);
    }
}

// Three stages: nothing while unidentified, then with IDENT_KNOWN the kind's words and the obvious
// ones, then with IDENT_MENTAL the artifact's or the ego's own words too. An identified artifact
// shows TR3_ACTIVATE alone, since its kind's words are replaced here as well.
TEST_F(object_flags_test, known_words_grow_with_identification) {
    struct {
        const char* what;
        bool artifact, ego;
        byte ident;
        bool easy_aware;
        words expected;
    } cases[] = {
        {"unidentified", false, true, 0, false, {}},
        {"easy kind not aware", false, false, 0, false, {}},
        {"easy kind aware", false, false, 0, true, {TR1_SLAY_EVIL, 0, TR3_IGNORE_FIRE, 0, 0, ESP_ORC}},
        {"identified ego", false, true, IDENT_KNOWN, false,
         {TR1_SLAY_EVIL, 0, TR3_IGNORE_FIRE | TR3_SHOW_MODS, 0, 0, ESP_ORC}},
        {"examined ego", false, true, IDENT_KNOWN | IDENT_MENTAL, false,
         {TR1_SLAY_EVIL | TR1_BRAND_COLD, 0, TR3_IGNORE_FIRE | TR3_SHOW_MODS, 0, 0, ESP_ORC}},
        {"identified artifact", true, false, IDENT_KNOWN, false, {0, 0, TR3_ACTIVATE, 0, 0, 0}},
        {"examined artifact", true, false, IDENT_KNOWN | IDENT_MENTAL, false,
         {TR1_SPEED, TR2_RES_FIRE, TR3_ACTIVATE, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The label takes part in the setup: the row "easy kind not aware" turns easy_know on
        // while aware stays off, which shows that easy_know alone reveals nothing. Renaming that
        // row would silently change what it checks.
        world.kinds[2].easy_know = c.easy_aware || std::string(c.what) == "easy kind not aware";
        world.kinds[2].aware = c.easy_aware;
        object_type o = sword(c.artifact, c.ego);
        o.ident = c.ident;
        EXPECT_EQ(known(o), c.expected);
    }
}

// Own obvious words count only when the object has own words at all.
TEST_F(object_flags_test, own_obvious_words_need_own_words) {
    object_type o = sword(false, false);
    o.obvious_flags2 = TR2_RES_COLD;
    o.ident = IDENT_KNOWN;
    EXPECT_EQ(known(o)[1], 0u);
    // Any nonzero own word will do: an ESP bit is enough to let the obvious TR2_RES_COLD, ignored
    // just above, count.
    o.art_esp = ESP_GOOD;
    EXPECT_EQ(known(o)[1], TR2_RES_COLD);
    EXPECT_EQ(known(o)[5], ESP_ORC); // the own words themselves wait for examination
}

// xtra1 chooses the group and xtra2 the power in it; word is the index of the flag word that gets
// the bit, or -1 when no flag is due. One group can reach several words: with xtra1 3, selector 11
// sets index 5, selector 0 index 2 and selector 6 index 1.
TEST_F(object_flags_test, the_extra_power_by_kind_and_selector) {
    struct {
        byte xtra1;
        s16 xtra2;
        int word;
        u32 bit;
    } cases[] = {
        {1, 0, 1, TR2_SUST_STR},  {1, 11, 1, TR2_SUST_CHR},   {2, 19, 1, TR2_RES_POIS},
        {2, 10, 1, TR2_RES_LITE}, {2, -3, -1, 0},             {2, -11, 1, TR2_RES_BLIND},
        {3, 11, 5, ESP_ALL},      {3, 0, 2, TR3_FEATHER},     {3, 6, 1, TR2_FREE_ACT},
        {3, 255, 1, TR2_HOLD_LIFE}, {4, 1, -1, 0},            {0, 5, -1, 0},
    };
    // Kind 2 would otherwise add TR1_SLAY_EVIL and ESP_ORC to each result, and the expected words
    // hold one bit at most.
    world.kinds[2] = world.kinds[1]; // no kind flags
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.xtra1) << "/" << c.xtra2);
        object_type o = sword(false, false);
        o.xtra1 = c.xtra1, o.xtra2 = c.xtra2;
        words expected = {};
        if (c.word >= 0) expected[c.word] = c.bit;
        EXPECT_EQ(full(o), expected);
        // Known only once examined.
        o.ident = IDENT_KNOWN;
        EXPECT_EQ(known(o), words{});
        // IDENT_MENTAL is added to IDENT_KNOWN, so the only change between the two checks is the
        // examination.
        o.ident |= IDENT_MENTAL;
        EXPECT_EQ(known(o), expected);
        // A named random artifact never has it.
        o.art_name = 1;
        EXPECT_EQ(full(o), words{});
    }
}

// Flags of a corpse carrying the unique marker come from its kind: the marker names no artifact.
TEST_F(object_flags_test, a_unique_corpse_keeps_its_kind_flags) {
    object_type o = sword(false, false);
    o.tval = TV_CORPSE;
    o.name1 = ART_CORPSE_MARKER;
    EXPECT_EQ(full(o)[0], TR1_SLAY_EVIL);
    // The type changes along with the index, so the corpse rule cannot be what keeps the kind's
    // flags here: an index outside the artifacts falls back to the kind by itself.
    o.name1 = 9; // past the artifact table
    o.tval = 23;
    EXPECT_EQ(full(o)[0], TR1_SLAY_EVIL);
}

// A power of -1 means none. The kind's power wins, then the ego in name2, then the artifact.
// name2b counts only when name2 is nonzero: 0 and 2 without an artifact give -1, while -4 and 2
// give 12, because the bad first index is passed over and the second ego is used.
TEST_F(object_flags_test, innate_power_precedence) {
    std::vector<ego_item_type> egos(3);
    // e_info will point into a local vector, so the old table must be back before the test
    // returns. The loop uses EXPECT rather than ASSERT so that a failing row cannot skip the
    // restore at the end.
    ego_item_type* saved = e_info;
    u16 saved_max = max_e_idx;
    e_info = egos.data(), max_e_idx = 3;
    egos[0].power = -1, egos[1].power = 11, egos[2].power = 12;
    world.artifacts[1].power = 13;
    struct {
        s16 kind;
        s16 name2, name2b;
        byte name1;
        s16 power;
    } cases[] = {
        {-1, 0, 0, 0, -1}, {5, 1, 2, 1, 5},   {-1, 1, 2, 1, 11}, {-1, 0, 2, 1, 13},
        {-1, 0, 2, 0, -1}, {-1, 2, 1, 0, 12}, {-1, 9, 0, 0, -1}, {-1, -4, 2, 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.name2 << " " << c.name2b << " " << int(c.name1));
        world.kinds[2].power = c.kind;
        object_type o = sword(c.name1 != 0, false);
        o.name2 = c.name2, o.name2b = c.name2b;
        EXPECT_EQ(object_power(&o), c.power);
    }
    e_info = saved, max_e_idx = saved_max;
}

} // namespace
