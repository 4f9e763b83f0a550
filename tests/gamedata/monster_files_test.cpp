// The monster race and monster ego files: each directive, the places fix-up, and the errors.
#include <gtest/gtest.h>

#include "datafile_support.h"
#include "gamedata/datafile.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookup.h"
#include "gamedata/world_loaders.h"
#include "world_files_support.h"

namespace {

// These tests feed short directive text to the race and ego loaders, then read the resulting
// records back out of the global arrays r_info and re_info. Names and descriptions are offsets
// into shared text blocks, so a check adds the offset to r_name, r_text or re_name. A successful
// load returns 0, while a refused one returns a parse error code. GoogleTest builds a new fixture
// for each test, so each one starts with its own world_module.
struct monster_files : testing::Test {
    world_module world;
};

// One record uses nearly every race directive at once, so a field written by the wrong line shows
// up as a wrong value somewhere below.
TEST_F(monster_files, race_lines) {
    ASSERT_EQ(world.load(r_info_desc,
                         "N:1:rat\nG:r:u\nI:110:2d3:8:6:20\nW:1:2:30:5\nE:0:1:0:0:1:4\n"
                         "O:10:20:30:40\nB:BITE:HURT:1d6\nB:CLAW:POISON:2d4\nB:TOUCH:EAT_GOLD:\n"
                         "B:GAZE:TERRIFY:3\nF:ANIMAL | FRIENDS\nF:DROP_CORPSE\nS:1_IN_4 | BLINK\n"
                         "D:A big rat\nD: with teeth.\n"),
              0);
    const monster_race& r = r_info[1];
    EXPECT_STREQ(r_name + r.name, "rat");
    // D lines are joined with nothing between them. The space before "with" comes from the second
    // line itself, "D: with teeth.".
    EXPECT_STREQ(r_text + r.text, "A big rat with teeth.");
    EXPECT_EQ(r.d_char, 'r');
    // The colour letter is stored as its position in the colour list "dwsorgbuDWvyRGBU", where u
    // is number 7, counting from 0.
    EXPECT_EQ(r.d_attr, 7);
    EXPECT_EQ(r.speed, 110);
    EXPECT_EQ(r.hdice, 2);
    EXPECT_EQ(r.hside, 3);
    EXPECT_EQ(r.aaf, 8);
    EXPECT_EQ(r.ac, 6);
    EXPECT_EQ(r.sleep, 20);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.rarity, 2);
    EXPECT_EQ(r.weight, 30);
    EXPECT_EQ(r.mexp, 5);
    const byte body[6] = {0, 1, 0, 0, 1, 4};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(r.body_parts[i], body[i]) << i;
    // The four numbers of the O line fill the drops in order, so checking the first and the last
    // also shows that none was shifted.
    EXPECT_EQ(r.drops.treasure, 10);
    EXPECT_EQ(r.drops.tools, 40);
    // Blow names are stored as table indexes. Index 0 belongs to the "*" entry, so a blow that was
    // read has a method above 0.
    EXPECT_EQ(r.blow[0].method, 6); // BITE
    EXPECT_EQ(r.blow[0].effect, 1); // HURT
    EXPECT_EQ(r.blow[0].d_dice, 1);
    EXPECT_EQ(r.blow[0].d_side, 6);
    EXPECT_EQ(r.blow[1].effect, 2);
    EXPECT_EQ(r.blow[1].d_dice, 2);
    EXPECT_EQ(r.blow[2].d_dice, 0); // no dice: 0d0
    EXPECT_EQ(r.blow[2].d_side, 0);
    EXPECT_EQ(r.blow[3].d_dice, 3); // no "d": the sides are missing
    EXPECT_EQ(r.blow[3].d_side, 0);
    // Flags on one F line may belong to different words: ANIMAL lands in flags3 and FRIENDS in
    // flags1. Each word is compared as a whole, so a stray extra bit fails too.
    EXPECT_EQ(r.flags3, 1u << 7);
    EXPECT_EQ(r.flags1, 1u << 13);
    EXPECT_EQ(r.flags9, 1u << 0);
    EXPECT_EQ(r.flags6, 1u << 4);
    // 1_IN_4 becomes the percentage 100 / 4 = 25, and the one entry sets both frequencies.
    EXPECT_EQ(r.freq_inate, 25);
    EXPECT_EQ(r.freq_spell, 25);
}

// Four records leave out different lines, which separates the values a header gives from those a
// directive gives.
TEST_F(monster_files, race_defaults_weight_and_frequencies) {
    ASSERT_EQ(world.load(r_info_desc, "N:1:no worth line\nN:2:weightless\nW:3:1:0:9\nN:3:one in three\n"
                                      "S:1_IN_3\nN:4:rare caster\nS:1_IN_200\n"),
              0);
    EXPECT_EQ(r_info[1].weight, 0); // only a W line turns 0 into 100
    EXPECT_EQ(r_info[2].weight, 100);
    // Record 1 has no O line, so its drops hold the value of 20 that the header set.
    EXPECT_EQ(r_info[1].drops.magic, 20);
    EXPECT_EQ(r_info[1].freq_spell, 0);
    // The division drops the remainder: 100 / 3 gives 33.
    EXPECT_EQ(r_info[3].freq_inate, 33);
    // By the same rule 100 / 200 gives 0, so a rarity above 100 is accepted by the parser but
    // leaves no chance at all.
    EXPECT_EQ(r_info[4].freq_spell, 0);
}

// The places in flags8 are settled once the text has been read, because a race's F lines may name
// them in any order and over several lines.
TEST_F(monster_files, race_places_after_the_file) {
    ASSERT_EQ(world.load(r_info_desc,
                         "N:1:dungeon only\nN:2:wild only\nF:WILD_ONLY | WILD_TOWN\n"
                         "N:3:wild too\nF:WILD_TOO\nN:4:dungeon and shore\nF:WILD_TOO | WILD_SHORE\n"),
              0);
    EXPECT_EQ(r_info[1].flags8, 0x1u);        // lives in the dungeon
    // WILD_ONLY steers the fix-up and leaves no bit of its own here; just the town bit, 0x2,
    // remains.
    EXPECT_EQ(r_info[2].flags8, 0x2u);        // town only: no RF8_DUNGEON
    // 0x463 is bits 0, 1, 5, 6 and 10. Bit 31, which is WILD_TOO itself, has been cleared.
    EXPECT_EQ(r_info[3].flags8, 0x463u);      // WILD_TOO alone: the usual places
    // Here bit 31 stays set, next to bit 3 for the shore and bit 0 for the dungeon.
    EXPECT_EQ(r_info[4].flags8, 0x80000009u); // another place named: kept
    // Index 15 is the highest one that fits, since a header for 16 is refused in race_errors.
    EXPECT_EQ(r_info[15].flags8, 0x1u);       // every race is turned, named or not
}

// An index equal to the last one is allowed; just a lower one is out of sequence. The second
// header adds its text to the name, so the space in "grey wolf" comes from " wolf".
TEST_F(monster_files, race_reopened_record_extends_its_name) {
    ASSERT_EQ(world.load(r_info_desc, "N:2:grey\nO:1:1:1:1\nN:2: wolf\n"), 0);
    EXPECT_STREQ(r_name + r_info[2].name, "grey wolf");
    EXPECT_EQ(r_info[2].drops.combat, 20); // a header sets the drops again
}

// This mistake ends in quit rather than in a parse error code, so the test writes the edit file
// itself and calls init_r_info directly. In the tests quit arrives as a quit_called exception
// carrying the message.
TEST_F(monster_files, race_more_weapons_than_arms_ends_the_program) {
    captured_messages quiet;
    world.module.write_edit("r_info.txt", "V:0.1.0\nN:5:juggler\nE:2:1:1:0:1:2\n");
    try {
        init_r_info();
        // Reached just when init_r_info returns normally; without it a missing check would let the
        // test pass.
        FAIL() << "no quit";
    } catch (const quit_called& q) {
        EXPECT_STREQ(q.what(), "monster 5, 2 weapon(s), 1 arm(s) !");
    }
}

// Each row holds a label, the text to load and the expected code. The faulty line is the last one
// in each text, so everything before it has to be accepted first. Five B lines overrun the four
// blow slots, and F and S look names up in separate sets, so a name valid for one is an invalid
// flag for the other.
TEST_F(monster_files, race_errors) {
    expect_codes(world, r_info_desc,
                 {
                     {"record line before a header", "G:r:u\n", PARSE_ERROR_MISSING_RECORD_HEADER},
                     {"lower index", "N:3:a\nN:2:b\n", PARSE_ERROR_NON_SEQUENTIAL_RECORDS},
                     {"index past the races", "N:16:a\n", PARSE_ERROR_OBSOLETE_FILE},
                     {"undefined letter", "N:1:a\nX:1\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
                     {"fifth blow",
                      "N:1:a\nB:HIT:HURT:1d1\nB:HIT:HURT:1d1\nB:HIT:HURT:1d1\nB:HIT:HURT:1d1\n"
                      "B:HIT:HURT:1d1\n",
                      PARSE_ERROR_GENERIC},
                     {"blow without effect", "N:1:a\nB:HIT\n", PARSE_ERROR_GENERIC},
                     {"unknown blow method", "N:1:a\nB:SLAP:HURT:1d2\n", PARSE_ERROR_GENERIC},
                     {"unknown blow effect", "N:1:a\nB:HIT:TICKLE:1d2\n", PARSE_ERROR_GENERIC},
                     {"blow names in other case", "N:1:a\nB:hit:hurt:1d2\n", PARSE_ERROR_GENERIC},
                     {"short info line", "N:1:a\nI:110:2d3:8:6\n", PARSE_ERROR_GENERIC},
                     {"hit dice without d", "N:1:a\nI:110:23:8:6:1\n", PARSE_ERROR_GENERIC},
                     {"short worth line", "N:1:a\nW:1:2:3\n", PARSE_ERROR_GENERIC},
                     {"short body line", "N:1:a\nE:1:1:2:2:1\n", PARSE_ERROR_GENERIC},
                     {"short drop line", "N:1:a\nO:1:1:1\n", PARSE_ERROR_GENERIC},
                     {"no colour letter", "N:1:a\nG:r:x\n", PARSE_ERROR_GENERIC},
                     {"spell among the flags", "N:1:a\nF:BLINK\n", PARSE_ERROR_INVALID_FLAG},
                     {"flag among the spells", "N:1:a\nS:ANIMAL\n", PARSE_ERROR_INVALID_FLAG},
                     // 1_IN_0 would divide by zero; a frequency must be one in at least one.
                     {"one in zero", "N:1:a\nS:1_IN_0\n", PARSE_ERROR_GENERIC},
                     {"one in a negative number", "N:1:a\nS:1_IN_-2\n", PARSE_ERROR_GENERIC},
                     {"one in nothing", "N:1:a\nS:1_IN_\n", PARSE_ERROR_GENERIC},
                 });
}

// ANIMAL is accepted before FURRY is refused, so the message has to quote the failing token and
// not the whole line.
TEST_F(monster_files, race_unknown_flag_message) {
    captured_messages messages;
    EXPECT_EQ(world.load(r_info_desc, "N:1:a\nF:ANIMAL | FURRY\n"), PARSE_ERROR_INVALID_FLAG);
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts[0], "Unknown monster flag 'FURRY'.");
}

// An ego record pairs most numbers with a modifier character and keeps several flag sets apart: F
// fills flags and r_char, H fills hflags and nr_char, M and S fill mflags, O and T fill nflags.
TEST_F(monster_files, ego_lines) {
    ASSERT_EQ(world.load(re_info_desc,
                         "N:1:Chieftain\nG:*:R\nI:+5:-2d%120:=7:+10:=0\nW:+3:4:%150:-20:B\n"
                         "B:HIT:HURT:+2d=3\nB:BITE:POISON:-1d%50\n"
                         "F:R_CHAR_o | ORC | R_CHAR_p\nH:UNIQUE | R_CHAR_t\nM:ESCORT\nO:RAND_25\n"
                         "S:1_IN_6 | SHRIEK\nT:BLINK\n"),
              0);
    const monster_ego& e = re_info[1];
    EXPECT_STREQ(re_name + e.name, "Chieftain");
    // The symbol "*" is stored as 127, a marker that is no ordinary monster symbol. The colour R
    // is a real one, number 12.
    EXPECT_EQ(e.d_char, char(127));
    EXPECT_EQ(e.d_attr, 12);
    // Modified numbers: value * 4 + code (+ 0, - 1, = 2, % 3).
    EXPECT_EQ(e.speed, 5 * 4 + 0);
    // "-2d%120" carries two modifiers, one for the dice and one for the sides: 2 * 4 + 1 = 9 and
    // 120 * 4 + 3 = 483.
    EXPECT_EQ(e.hdice, 2 * 4 + 1);
    EXPECT_EQ(e.hside, 120 * 4 + 3);
    EXPECT_EQ(e.aaf, 7 * 4 + 2);
    EXPECT_EQ(e.ac, 10 * 4);
    // "=0" is stored as 2, which keeps it distinct from "+0", stored as 0. Fixing a value at zero
    // and leaving it alone are different things.
    EXPECT_EQ(e.sleep, 0 * 4 + 2);
    EXPECT_EQ(e.level, 3 * 4);
    // Rarity is the one number on the W line without a modifier, so it is stored unscaled.
    EXPECT_EQ(e.rarity, 4);
    EXPECT_EQ(e.weight, 150 * 4 + 3);
    EXPECT_EQ(e.mexp, 20 * 4 + 1);
    EXPECT_TRUE(e.before);
    EXPECT_EQ(e.blow[0].method, 1);
    EXPECT_EQ(e.blow[0].d_dice, 2);
    EXPECT_EQ(e.blow[0].d_side, 3);
    // Blows do not use the packed form. The dice hold the bare numbers, and blowm holds the codes
    // for dice and sides: "+2d=3" gives 2 and 3 with codes 0 and 2.
    EXPECT_EQ(e.blowm[0][0], 0);
    EXPECT_EQ(e.blowm[0][1], 2);
    EXPECT_EQ(e.blow[1].effect, 2);
    EXPECT_EQ(e.blowm[1][0], 1);
    EXPECT_EQ(e.blowm[1][1], 3);
    // ORC stands between the two symbols on the line, yet they end up side by side in the list.
    EXPECT_STREQ(e.r_char, "op");
    EXPECT_EQ(e.flags3, 1u << 0);
    EXPECT_EQ(e.hflags1, 1u << 0);
    EXPECT_EQ(e.nr_char[0], 't');
    EXPECT_EQ(e.mflags1, 1u << 14);
    EXPECT_EQ(e.nflags1, 1u << 18);
    // 100 / 6 is rounded down to 16.
    EXPECT_EQ(e.freq_inate, 16);
    EXPECT_EQ(e.mflags4, 1u << 0);
    EXPECT_EQ(e.nflags6, 1u << 4);
}

TEST_F(monster_files, ego_symbol_lists_keep_five) {
    ASSERT_EQ(world.load(re_info_desc, "N:1:many\nF:R_CHAR_a | R_CHAR_b | R_CHAR_c | R_CHAR_d | R_CHAR_e\n"
                                       "F:R_CHAR_f | ANIMAL\nH:R_CHAR_x\n"),
              0);
    const monster_ego& e = re_info[1];
    // With all five places taken there is no room for a closing zero, so the comparison gives the
    // length instead of reading r_char as a C string.
    EXPECT_EQ(std::string(e.r_char, 5), "abcde"); // the sixth is skipped, the next token still read
    EXPECT_EQ(e.flags3, 1u << 7);
    EXPECT_EQ(e.nr_char[0], 'x');
    EXPECT_EQ(e.padding[1], 0); // the list never spills into the bytes around it
}

// MF_ALL is given twice because flags and spells are removed by different directives, O and T.
TEST_F(monster_files, ego_remove_all_and_after_position) {
    ASSERT_EQ(world.load(re_info_desc, "N:2:Ashen\nG:*:*\nW:+2:2:+0:%130:A\nO:MF_ALL\nT:MF_ALL\n"), 0);
    const monster_ego& e = re_info[2];
    EXPECT_EQ(e.d_char, char(127));  // both kept from the base race
    EXPECT_EQ(e.d_attr, 127);
    EXPECT_FALSE(e.before);
    // Flag names live in words 1, 2, 3, 7, 8 and 9 and spell names in 4, 5 and 6, so all nine are
    // checked together.
    const u32 removed[9] = {e.nflags1, e.nflags2, e.nflags3, e.nflags4, e.nflags5,
                            e.nflags6, e.nflags7, e.nflags8, e.nflags9};
    for (u32 w : removed)
        EXPECT_EQ(w, 0xFFFFFFFFu);
    EXPECT_EQ(re_head.text_size, 0u); // the ego file keeps no texts
}

// A second header for the same index extends the name but clears the blows and symbols, unlike a
// plain continuation line.
TEST_F(monster_files, ego_reopened_record_starts_its_lists_again) {
    ASSERT_EQ(world.load(re_info_desc, "N:1:a\nB:HIT:HURT:+1d+1\nF:R_CHAR_q\nN:1:b\nB:BITE:HURT:+2d+2\n"), 0);
    const monster_ego& e = re_info[1];
    EXPECT_STREQ(re_name + e.name, "ab");
    // BITE takes slot 0. Had the list carried on, HIT would still be there and BITE would sit in
    // slot 1.
    EXPECT_EQ(e.blow[0].method, 6);
    EXPECT_EQ(e.blow[1].method, 0);
    EXPECT_EQ(e.r_char[0], 0);
}

// An unknown modifier is reported but does not stop the load: the result is still 0 and "?5" is
// stored as 5 * 4 + 0 = 20.
TEST_F(monster_files, ego_unknown_modifier_counts_as_add) {
    captured_messages messages;
    ASSERT_EQ(world.load(re_info_desc, "N:1:a\nI:?5:+1d+1:+0:+0:+0\n"), 0);
    EXPECT_EQ(re_info[1].speed, 5 * 4);
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts[0], "Unknown mego value modifier ?.");
}

TEST_F(monster_files, ego_errors) {
    expect_codes(world, re_info_desc,
                 {
                     {"description line", "N:1:a\nD:text\n", PARSE_ERROR_UNDEFINED_DIRECTIVE},
                     {"record line before a header", "M:ESCORT\n", PARSE_ERROR_MISSING_RECORD_HEADER},
                     {"lower index", "N:2:a\nN:1:b\n", PARSE_ERROR_NON_SEQUENTIAL_RECORDS},
                     {"ten items", "N:1:a\nI:+1:+1d+1:+1:+1\n", PARSE_ERROR_GENERIC},
                     {"last number missing", "N:1:a\nI:+1:+1d+1:+1:+1:+\n", PARSE_ERROR_GENERIC},
                     {"number without modifier", "N:1:a\nI:+1:+1d1:+1:+1:+1:+1\n", PARSE_ERROR_GENERIC},
                     {"worth line without position", "N:1:a\nW:+1:1:+1:+1\n", PARSE_ERROR_GENERIC},
                     {"worth line with a colon only", "N:1:a\nW:+1:1:+1:+1:\n", PARSE_ERROR_GENERIC},
                     {"fifth blow",
                      "N:1:a\nB:HIT:HURT:+1d+1\nB:HIT:HURT:+1d+1\nB:HIT:HURT:+1d+1\n"
                      "B:HIT:HURT:+1d+1\nB:HIT:HURT:+1d+1\n",
                      PARSE_ERROR_GENERIC},
                     {"blow dice without modifiers", "N:1:a\nB:HIT:HURT:1d1\n", PARSE_ERROR_GENERIC},
                     {"blow without effect", "N:1:a\nB:HIT\n", PARSE_ERROR_GENERIC},
                     {"required spell", "N:1:a\nF:BLINK\n", PARSE_ERROR_INVALID_FLAG},
                     {"symbol missing", "N:1:a\nH:R_CHAR_\n", PARSE_ERROR_INVALID_FLAG},
                     {"remove-all among the added", "N:1:a\nM:MF_ALL\n", PARSE_ERROR_INVALID_FLAG},
                     {"one in zero", "N:1:a\nS:1_IN_0\n", PARSE_ERROR_GENERIC},
                     {"frequency among the removed", "N:1:a\nT:1_IN_2\n", PARSE_ERROR_INVALID_FLAG},
                     {"star colour elsewhere", "N:1:a\nG:a:*\nN:2:b\n", 0},
                 });
}

TEST_F(monster_files, the_sample_files_load) {
    captured_messages messages;
    // The limit has to be raised before loading, because a header at or above max_r_idx makes the
    // load fail.
    max_r_idx = 863; // the sample misc.txt's limit
    ASSERT_EQ(world.load_sample(r_info_desc), 0);
    ASSERT_EQ(world.load_sample(re_info_desc), 0);
    bool town = false, unique = false, breeder = false;
    for (int i = 1; i < max_r_idx; i++) {
        const monster_race& r = r_info[i];
        // Name offset 0 marks an index that the file did not fill.
        if (!r.name) continue;
        // A level 0 race counts just when its rarity is above 0. One match anywhere in the array
        // is enough for each of the three checks.
        town |= r.level == 0 && r.rarity > 0;
        unique |= (r.flags1 & 1u) != 0;
        breeder |= (r.flags4 & 2u) != 0;
    }
    EXPECT_TRUE(town);
    EXPECT_TRUE(unique);
    EXPECT_TRUE(breeder);
    // Unknown names and modifiers leave a message even where loading goes on, so an empty list
    // asks for more than the two return values do.
    EXPECT_TRUE(messages.texts.empty());
}

} // namespace
