// The examine text written to a file, the activation phrase and the found place.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/screen_text.h"
#include "gamedata/monster_info.h"
#include "objects/object_examine.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "support/object_fixture.h"

namespace {

// The file hook wraps lines; words are compared with every break and run of blanks as one blank.
std::string words(const std::string& text) {
    std::string out;
    for (char c : text) {
        char w = (c == '\n') ? ' ' : c;
        if (w == ' ' && !out.empty() && out.back() == ' ') continue;
        out += w;
    }
    return out;
}

struct object_examine_test : testing::Test {
    object_fixture world{10, 5};
    std::string describe(object_type o, bool trim = true) {
        FILE* f = std::tmpfile();
        object_out_desc(&o, f, trim, false);
        std::rewind(f);
        std::string out;
        char buf[512];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.append(buf, n);
        std::fclose(f);
        return out;
    }
    object_type make(u32 f1, u32 f3, u32 f4, s32 pval) {
        object_type o;
        object_prep(&o, 1);
        o.tval = TV_RING;
        o.art_flags1 = f1, o.art_flags3 = f3, o.art_flags4 = f4, o.pval = pval;
        o.ident = IDENT_KNOWN;
        return o;
    }
};

TEST_F(object_examine_test, power_sentences_in_a_file) {
    struct {
        const char* what;
        object_type o;
        const char* text;
    } cases[] = {
        {"a bad ring", make(TR1_STR | TR1_SPEED, 0, 0, -2), "It decreases your strength and speed by 2.  "},
        {"three stats", make(TR1_STR | TR1_WIS | TR1_DEX, 0, 0, 3),
         "It increases your strength, wisdom and dexterity by 3.  "},
        {"a bright light", make(0, TR3_LITE1, TR4_LITE2 | TR4_LITE3, 0),
         "It provides light (radius 5) forever.  "},
        {"ignores all", make(0, TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD, 0, 0),
         "It cannot be harmed by acid, cold, lightning or fire.  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = words(describe(c.o));
        EXPECT_NE(text.find(words(c.text)), std::string::npos) << text;
    }
    // An object that is not known says nothing of its powers.
    object_type unknown = make(TR1_STR, 0, 0, 2);
    unknown.ident = 0;
    EXPECT_EQ(describe(unknown).find("strength"), std::string::npos);
}

TEST_F(object_examine_test, found_text_and_places) {
    object_type o = make(0, 0, 0, 0);
    o.found = OBJ_FOUND_SELFMADE;
    EXPECT_NE(describe(o).find("You made it yourself."), std::string::npos);
    EXPECT_STREQ(describe_found_place(0, 0), "in the wilderness or in a town");
    o.found = OBJ_FOUND_REWARD;
    EXPECT_NE(describe(o).find("It was given to you as a reward."), std::string::npos);
}

// found_aux1 names the race only when found says a monster dropped it, and a script may leave any
// number there: a race outside r_info was read to name the remains.
TEST_F(object_examine_test, an_origin_outside_the_races_names_no_remains) {
    object_type o = make(0, 0, 0, 0);
    o.found = OBJ_FOUND_MONSTER;
    for (s16 race : {s16(30000), s16(-1), s16(max_r_idx)}) {
        SCOPED_TRACE(race);
        o.found_aux1 = race;
        EXPECT_EQ(describe(o, false).find("remains"), std::string::npos);
    }
}

TEST_F(object_examine_test, activation_phrases) {
    object_type plain = make(0, 0, 0, 0);
    EXPECT_EQ(describe_activation(&plain, false), nullptr);
    object_type egg = make(0, TR3_ACTIVATE, 0, 0);
    egg.tval = TV_EGG;
    EXPECT_STREQ(describe_activation(&egg, false), "stop or resume the egg development");
}

// The examine text always reported that it had said something, so its callers could never say that
// there was nothing special to see.
TEST_F(object_examine_test, the_text_reports_whether_it_said_anything) {
    object_type plain = make(0, 0, 0, 0);
    object_type strong = make(TR1_STR, 0, 0, 2);
    object_type found = make(0, 0, 0, 0);
    found.found = OBJ_FOUND_REWARD;
    struct {
        const char* what;
        object_type* o;
        bool said;
    } cases[] = {
        {"a plain ring", &plain, false},
        {"a ring of strength", &strong, true},
        {"a reward", &found, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FILE* f = std::tmpfile();
        EXPECT_EQ(object_out_desc(c.o, f, true, false), c.said);
        std::fclose(f);
    }
    EXPECT_TRUE(text_out_hook == text_out_screen_hook);
}

// The examined weapon is swapped into the weapon slot for the damage lines; the real one comes back.
TEST_F(object_examine_test, the_wielded_weapon_is_the_same_afterwards) {
    object_prep(&player->inventory_real[INVEN_WIELD], 2);
    player->inventory_real[INVEN_WIELD].to_h = 7;
    object_type sword;
    object_prep(&sword, 3);
    sword.tval = TV_SWORD, sword.dd = 2, sword.ds = 5, sword.ident = IDENT_KNOWN;
    text_out_hook = text_out_screen_hook;
    object_out_desc(&sword, nullptr, false, false);
    EXPECT_EQ(player->inventory_real[INVEN_WIELD].k_idx, 2);
    EXPECT_EQ(player->inventory_real[INVEN_WIELD].to_h, 7);
    object_wipe(&player->inventory_real[INVEN_WIELD]);
}

} // namespace
