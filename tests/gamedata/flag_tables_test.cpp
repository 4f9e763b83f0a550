// The flag-name tables: sizes, bit positions in every family, and the numbered name lists.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gamedata/flag_tables.h"

namespace {

// Pins the contents of the name tables that turn flag words from the data files into bits. In a
// flag table the index of a name is its bit number, so moving one entry silently changes what a
// data file means. The checks work from three lists: one of the tables for size, one of chosen
// bits for position, and one of table groups for uniqueness. The last test covers lists with
// lengths of their own, where the end marker and the stored numbers matter as well as the order.
struct named_table {
    const char* name;
    const char* const* table;
};

// A new flag table has to be added here to be covered by the size check, and the count of 26 in
// that test raised with it.
const named_table flag_tables[] = {
    {"rf1", rf1_names},          {"rf2", rf2_names},
    {"rf3", rf3_names},          {"rf4", rf4_names},
    {"rf5", rf5_names},          {"rf6", rf6_names},
    {"rf7", rf7_names},          {"rf8", rf8_names},
    {"rf9", rf9_names},          {"tr1", tr1_names},
    {"tr2", tr2_names},          {"trap_kit", trap_kit_names},
    {"tr3", tr3_names},          {"tr4", tr4_names},
    {"tr5", tr5_names},          {"esp", esp_names},
    {"ego", ego_flag_names},     {"ff1", ff1_names},
    {"df1", df1_names},          {"df2", df2_names},
    {"trap", trap_flag_names},   {"wilderness", wilderness_flag_names},
    {"store", store_flag_names}, {"pr1", pr1_names},
    {"pr2", pr2_names},          {"skill", skill_flag_names},
};

struct bit_case {
    const char* const* table;
    // Index into the table, from 0 to 31; the matching flag value is 1 shifted left by this
    // number, so bit 31 needs an unsigned type.
    int bit;
    const char* name;
};

// Bits the script constants share (several checked against their values), the names that differ
// from their constants, and the placeholders.
const bit_case bit_cases[] = {
    {rf1_names, 0, "UNIQUE"},
    {rf1_names, 31, "DROP_CHOSEN"},
    {rf2_names, 13, "ELDRITCH_HORROR"},
    {rf2_names, 24, "BRAIN_1"},
    {rf2_names, 31, "BRAIN_8"},
    {rf3_names, 8, "THUNDERLORD"},
    {rf3_names, 27, "UNIQUE_4"},
    {rf4_names, 3, "ROCKET"},
    {rf4_names, 31, "BR_DISI"},
    {rf5_names, 25, "BO_ICEE"},
    {rf5_names, 31, "HOLD"},
    {rf6_names, 12, "ANIM_DEAD"}, // the constant is RF6_RAISE_DEAD
    {rf6_names, 15, "S_THUNDERLORD"},
    {rf6_names, 31, "S_UNIQUE"},
    {rf7_names, 14, "NEUTRAL"},
    {rf7_names, 20, "IM_MELEE"},
    {rf7_names, 21, "XXX7X21"},
    {rf7_names, 31, "XXX7X31"},
    {rf8_names, 0, "WILD_ONLY"}, // the constant is RF8_DUNGEON
    {rf8_names, 2, "XXX8X02"},
    {rf8_names, 11, "NO_CUT"},
    {rf8_names, 13, "XXX8X13"},
    {rf8_names, 16, "BASEOSTVALE"}, // the constant is RF8_OSTVALE
    {rf8_names, 17, "XXX8X17"},
    {rf8_names, 29, "XXX8X29"},
    {rf8_names, 30, "WILD_SWAMP"},
    {rf8_names, 31, "WILD_TOO"},
    {rf9_names, 5, "IMPRESED"},
    {rf9_names, 14, "NEVER_GENE"},
    {rf9_names, 15, "XXX9X15"},
    {tr1_names, 17, "SLAY_EVIL"},
    {tr1_names, 31, "BRAND_COLD"},
    {tr2_names, 0, "SUST_STR"},
    {tr2_names, 31, "RES_DISEN"},
    {trap_kit_names, 0, "AUTOMATIC_5"},
    {trap_kit_names, 6, "XXX3"},
    {trap_kit_names, 7, "XXX3"},
    {trap_kit_names, 8, "ONLY_ANIMAL"},
    {trap_kit_names, 10, "ONLY_EVIL"},
    {trap_kit_names, 31, "XXX3"},
    {tr3_names, 13, "LITE1"},
    {tr3_names, 31, "PERMA_CURSE"},
    {tr4_names, 6, "COULD2H"},
    {tr4_names, 31, "NO_RECHARGE"},
    {tr5_names, 16, "WIELD_CAST"},
    {tr5_names, 17, "XXX8X17"},
    {tr5_names, 30, "XXX8X02"},
    {tr5_names, 31, "XXX8X22"},
    {esp_names, 8, "ESP_THUNDERLORD"},
    {esp_names, 12, "ESP_SPIDER"},
    {esp_names, 13, "XXX8X02"},
    {esp_names, 16, "XXX8X02"},
    {esp_names, 17, "XXX8X17"},
    {esp_names, 30, "XXX8X02"},
    {esp_names, 31, "ESP_ALL"},
    {ego_flag_names, 0, "SUSTAIN"},
    {ego_flag_names, 27, "R_P_ABILITY"},
    {ego_flag_names, 31, "LIMIT_BLOWS"},
    {ff1_names, 4, "FLOOR"},
    {ff1_names, 10, "DONT_NOTICE_RUNNING"},
    {ff1_names, 18, "SUPPORT_GROWTH"},
    {ff1_names, 19, "XXX1"},
    {df1_names, 0, "PRINCIPAL"},
    {df1_names, 31, "NO_STREAMERS"},
    {df2_names, 0, "ADJUST_LEVEL_1_2"},
    {df2_names, 16, "DESC_ALWAYS"},
    {df2_names, 17, "XXX1"},
    {trap_flag_names, 2, "FLOOR"},
    {trap_flag_names, 3, "XXX4"},
    {trap_flag_names, 15, "XXX16"},
    {trap_flag_names, 16, "LEVEL1"},
    {trap_flag_names, 19, "LEVEL4"},
    {trap_flag_names, 20, "XXX21"},
    {trap_flag_names, 31, "XXX32"},
    {wilderness_flag_names, 0, "XXX1"},
    {wilderness_flag_names, 31, "XXX1"},
    {store_flag_names, 10, "MUSEUM"},
    {store_flag_names, 11, "XXX1"},
    {pr1_names, 2, "RESIST_BLACK_BREATH"},
    {pr1_names, 18, "NO_SUBRACE_CHANGE"},
    {pr1_names, 20, "XXX"}, // the constant is PR1_ANTIMAGIC
    {pr1_names, 21, "MOLD_FRIEND"},
    {pr1_names, 27, "EASE_STEAL"},
    {pr1_names, 31, "XXX"},
    {pr2_names, 1, "ASTRAL"},
    {pr2_names, 2, "XXX"},
    {pr2_names, 3, "XXX1"},
    {skill_flag_names, 2, "RANDOM_GAIN"},
    {skill_flag_names, 3, "XXX1"},
};

// Tables searched together by one look-up: a real name in two of them would hide one bit.
const std::vector<std::vector<const char* const*>> lookup_families = {
    {tr1_names, tr2_names, trap_kit_names, tr3_names, tr4_names, tr5_names, esp_names, ego_flag_names},
    {rf1_names, rf2_names, rf3_names, rf4_names, rf5_names, rf6_names, rf7_names, rf8_names, rf9_names},
    {df1_names, df2_names},
    {pr1_names, pr2_names},
};

} // namespace

TEST(flag_tables, every_table_has_32_names) {
    EXPECT_EQ(N_ELEMENTS(flag_tables), 26u);
    for (const named_table& t : flag_tables) {
        SCOPED_TRACE(t.name);
        for (int bit = 0; bit < FLAG_TABLE_SIZE; bit++) {
            // Stops the test at a null entry, because the strlen below must not be given one. An
            // array of 32 pointers with fewer initialisers is filled up with nulls, so a forgotten
            // name shows up here.
            ASSERT_NE(t.table[bit], nullptr) << bit;
            EXPECT_GT(std::strlen(t.table[bit]), 0u) << bit;
        }
    }
}

// Only the listed bits are compared. An entry slipped in or dropped shifts the names after it up
// to the next correction, so cases near the end of a table catch most such slips.
TEST(flag_tables, bit_positions) {
    for (const bit_case& c : bit_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.table[c.bit], c.name) << "bit " << c.bit;
    }
}

// Names may repeat across families: FLOOR is bit 4 of ff1_names and bit 2 of trap_flag_names, and
// no family holds both.
TEST(flag_tables, real_names_are_unique_within_a_lookup_family) {
    for (const auto& family : lookup_families) {
        // Made afresh for each family and keyed by the text, so equal names are found even when
        // they are separate string literals.
        std::map<std::string, int> seen;
        for (const char* const* table : family) {
            for (int bit = 0; bit < FLAG_TABLE_SIZE; bit++) {
                // Placeholders may repeat, as XXX3 does at bits 6, 7 and 31 of trap_kit_names, so
                // anything starting with XXX is left out.
                if (!std::strncmp(table[bit], "XXX", 3)) continue;
                // The map creates a missing count as 0 and the increment returns the old value:
                // the first sighting gives 0 and passes, a second gives 1 and fails.
                EXPECT_EQ(seen[table[bit]]++, 0) << table[bit];
            }
        }
    }
}

TEST(flag_tables, numbered_name_lists) {
    EXPECT_STREQ(blow_method_names[0], "*");
    EXPECT_STREQ(blow_method_names[8], "XXX1");
    // The last valid index is checked through the count, so a name added without raising the
    // constant, or the reverse, is noticed.
    EXPECT_STREQ(blow_method_names[BLOW_METHOD_COUNT - 1], "SHOW");
    EXPECT_STREQ(blow_effect_names[0], "*");
    EXPECT_STREQ(blow_effect_names[31], "INSANITY");
    EXPECT_STREQ(blow_effect_names[BLOW_EFFECT_COUNT - 1], "ABOMINATION");

    EXPECT_STREQ(projection_names[0].name, "ELEC");
    EXPECT_EQ(projection_names[0].number, 1);
    EXPECT_STREQ(projection_names[27].name, "ROCKET");
    // The number is stored with the name and is not the index: entry 27 carries 72, so entries
    // must keep their own numbers when the list is reordered.
    EXPECT_EQ(projection_names[27].number, 72);
    EXPECT_STREQ(projection_names[33].name, "RAISE");
    EXPECT_EQ(projection_names[33].number, 92);
    // One entry with an empty name follows the counted ones, so the array has
    // PROJECTION_NAME_COUNT + 1 entries and can be walked without the count.
    EXPECT_STREQ(projection_names[PROJECTION_NAME_COUNT].name, "");

    EXPECT_STREQ(essence_names[0], "No name here");
    EXPECT_STREQ(essence_names[18], "MANA");
    EXPECT_STREQ(essence_names[ESSENCE_COUNT], "");

    EXPECT_STREQ(stat_names[0], "STR");
    EXPECT_STREQ(stat_names[5], "CHR");

    int activations = 0;
    // Counts up to the first empty name. The list must end with one, or this loop would run past
    // the array.
    while (activation_names[activations][0])
        activations++;
    EXPECT_EQ(activations, ACTIVATION_COUNT);
    // The literal pins the size on its own, so changing the list and the constant together still
    // fails here. Valid indexes are 0 to 200.
    EXPECT_EQ(ACTIVATION_COUNT, 201);
    EXPECT_STREQ(activation_names[0], "NO_ACTIVATION");
    // Unused slots carry their own index in the name, which keeps them distinct from each other
    // for the check at the end.
    EXPECT_STREQ(activation_names[79], "XXX79");
    EXPECT_STREQ(activation_names[88], "XXX88");
    EXPECT_STREQ(activation_names[109], "XXX109");
    EXPECT_STREQ(activation_names[198], "XXX198");
    EXPECT_STREQ(activation_names[200], "MUSIC");

    // A set drops repeats, so a single doubled name would leave 200 entries instead of 201.
    std::set<std::string> distinct(activation_names, activation_names + ACTIVATION_COUNT);
    EXPECT_EQ(distinct.size(), size_t(ACTIVATION_COUNT));
}
