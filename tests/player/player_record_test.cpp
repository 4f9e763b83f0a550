// The player record: field widths the savefile and scripts rely on, slot constants, the stat index
// and the wipe.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "gamedata/player_info.h"
#include "player/corruptions.h"
#include "player/player_type.h"

namespace {

// Pins down the layout and behaviour of the player record. The first tests compare field sizes,
// signedness, array counts and slot numbers with literal values, so a changed declaration fails
// here before it shifts stored data. The later ones call player_stat_index, player_record_wipe and
// player_point_records on the shared global player. Those tests lend local arrays or tables to
// global pointers, so each loan has to be taken back before its storage goes out of scope.
struct field_width {
    const char* name;
    size_t size;
    bool is_signed;
};

// Builds a field_width from the member's declaration alone: the name is stringized, and sizeof and
// decltype never evaluate the field, so no player object is needed. Renaming a field breaks the
// build here instead of leaving a stale row.
#define WIDTH(field)                                                                                         \
    field_width {                                                                                            \
#field, sizeof(player_type::field), std::is_signed_v < decltype(player_type::field)>                 \
    }
// The same for an array member, measuring one element. The extent has to be stripped first because
// std::is_signed is false for an array type, whatever its elements are.
#define ELEMENT(field)                                                                                       \
    field_width {                                                                                            \
#field "[]", sizeof(player_type::field[0]),                                                          \
            std::is_signed_v < std::remove_extent_t < decltype(player_type::field)>>                         \
    }

// Pairs what the compiler reports with the literal form expected, so a row reads as field, bytes
// per value, signed or not.
struct expected_width {
    field_width actual;
    size_t size;
    bool is_signed;
};

TEST(PlayerRecord, FieldWidthsMatchTheirStoredForms) {
    // A row changes only together with whatever stores or reads that field. Signedness matters as
    // much as size: a byte holding 255 reads back as -1 once its type turns signed.
    const std::vector<expected_width> cases = {
        {WIDTH(lives), 4, true},
        {WIDTH(py), 2, true},
        {WIDTH(psex), 1, false},
        {WIDTH(pracem), 1, false},
        {WIDTH(mimic_level), 2, true},
        {WIDTH(oops), 1, false},
        {WIDTH(hitdie), 1, false},
        {WIDTH(expfact), 2, false},
        {WIDTH(age), 2, true},
        {WIDTH(au), 4, true},
        {WIDTH(max_exp), 4, true},
        {WIDTH(exp_frac), 2, false},
        {WIDTH(lev), 2, true},
        {WIDTH(exit_bldg), 1, true},
        {WIDTH(wilderness_x), 4, true},
        {WIDTH(wild_mode), 1, true},
        {WIDTH(chp), 2, true},
        {WIDTH(chp_frac), 2, false},
        {WIDTH(csane_frac), 2, false},
        {WIDTH(grace), 4, true},
        {WIDTH(pgod), 1, false},
        {WIDTH(praying), 1, true},
        {ELEMENT(stat_max), 2, true},
        {WIDTH(luck_base), 2, true},
        {WIDTH(fast), 2, true},
        {WIDTH(tim_project_flag), 2, true},
        {WIDTH(resist_magic), 2, true},
        {WIDTH(loan), 4, true},
        {WIDTH(loan_time), 4, true},
        {WIDTH(word_recall), 2, true},
        {WIDTH(energy), 4, true},
        {WIDTH(food), 2, true},
        {WIDTH(searching), 1, false},
        {WIDTH(old_lite), 2, true},
        {WIDTH(notice), 4, false},
        {WIDTH(window), 4, false},
        {ELEMENT(stat_ind), 2, true},
        {WIDTH(immune_neth), 1, true},
        {WIDTH(resist_continuum), 1, true},
        {WIDTH(drain_life), 1, false},
        {WIDTH(telepathy), 4, false},
        {WIDTH(xtra_might), 1, false},
        {WIDTH(invis), 2, true},
        {WIDTH(antimagic_dis), 1, false},
        {WIDTH(skill_dig), 2, true},
        {WIDTH(throw_might), 1, false},
        {WIDTH(pspeed), 2, true},
        {ELEMENT(extra_state), 4, false},
        {WIDTH(pet_upkeep), 4, true},
        {ELEMENT(spellbinder), 4, false},
        {WIDTH(companion_killed), 2, true},
        {WIDTH(black_breath), 1, true},
        {WIDTH(xtra_esp), 4, false},
        {WIDTH(control), 2, true},
        {WIDTH(body_monster), 2, false},
        {ELEMENT(body_slots), 1, false},
        {ELEMENT(extra_body_parts), 2, true},
        {WIDTH(astral), 1, true},
        {ELEMENT(powers_mod), 1, true},
        {WIDTH(skill_points), 2, true},
        {WIDTH(melee_style), 2, true},
        {WIDTH(reserved_value), 4, true},
        {WIDTH(rested_flag), 1, false},
        {WIDTH(leaving), 1, true},
    };
    // The trace names the field, and EXPECT rather than ASSERT lets one run report every field
    // that is off.
    for (const expected_width& c : cases) {
        SCOPED_TRACE(c.actual.name);
        EXPECT_EQ(c.actual.size, c.size);
        EXPECT_EQ(c.actual.is_signed, c.is_signed);
    }
}

// Counts are written as numbers, not as the constants that size the arrays, so changing such a
// constant is caught too.
TEST(PlayerRecord, ArraysHaveTheirCounts) {
    EXPECT_EQ(N_ELEMENTS(player->inventory_real), 52u);
    EXPECT_EQ(N_ELEMENTS(player->stat_max), 6u);
    EXPECT_EQ(N_ELEMENTS(player->stat_los), 6u);
    EXPECT_EQ(N_ELEMENTS(player->extra_state), 7u);
    EXPECT_EQ(N_ELEMENTS(player->spellbinder), 4u);
    EXPECT_EQ(N_ELEMENTS(player->body_slots), 28u);
    EXPECT_EQ(N_ELEMENTS(player->extra_body_parts), 6u);
    EXPECT_EQ(N_ELEMENTS(player->powers_mod), 62u);
    EXPECT_EQ(N_ELEMENTS(player_hp_table), 50u);
    // Measures the whole two-dimensional array: 4 lines of 60 characters, 240 bytes.
    EXPECT_EQ(sizeof(player_history), 4u * 60u);
}

TEST(PlayerRecord, SlotConstantsCoverTheEquipment) {
    struct slot_group {
        int first;
        int count;
    };
    // Kinds in slot order; each group runs up to the next, and together they fill 24..51.
    const slot_group groups[] = {
        {INVEN_WIELD, 3}, {INVEN_BOW, 1},   {INVEN_RING, 6}, {INVEN_NECK, 2}, {INVEN_LITE, 1},
        {INVEN_BODY, 1},  {INVEN_OUTER, 1}, {INVEN_ARM, 3},  {INVEN_HEAD, 2}, {INVEN_HANDS, 3},
        {INVEN_FEET, 2},  {INVEN_CARRY, 1}, {INVEN_AMMO, 1}, {INVEN_TOOL, 1},
    };
    // Walks the groups with the slot where the next one must begin. Wield starts at 24 and takes
    // 3, so the bow must be 27, the rings 28 and the neck 34; the tool at 51 ends the walk at 52.
    // The counts add up to 28, the size of body_slots.
    int next = 24;
    for (const slot_group& g : groups) {
        SCOPED_TRACE(g.first);
        EXPECT_EQ(g.first, next);
        // Continues from the group's actual start, not the expected one, so one misplaced group
        // doesn't make all the later ones fail as well.
        next = g.first + g.count;
    }
    EXPECT_EQ(next, INVEN_TOTAL);
    EXPECT_EQ(INVEN_TOTAL, 52);
    EXPECT_EQ(INVEN_PACK, 23);
}

// From 3 to 18 the index is the value less 3. Above 18 ten points make one step: 217 gives 15 +
// 199 / 10 = 34, and 238 gives 15 + 220 / 10 = 37, where it stops, so 400 is 37 too. The pairs 27
// and 28, and 237 and 238, sit on either side of a step.
TEST(PlayerRecord, StatIndexFollowsTheStatScale) {
    const struct {
        int value;
        int index;
    } cases[] = {
        {3, 0},    {4, 1},    {17, 14},  {18, 15},  {19, 15},  {27, 15},  {28, 16},
        {118, 25}, {217, 34}, {227, 35}, {236, 36}, {237, 36}, {238, 37}, {400, 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(player_stat_index(c.value), c.index);
    }
}

TEST(PlayerRecord, SexTableHoldsTitlesAndWinnerTitles) {
    EXPECT_STREQ(sex_info[SEX_FEMALE].title, "Female");
    EXPECT_STREQ(sex_info[SEX_FEMALE].winner, "Queen");
    EXPECT_STREQ(sex_info[SEX_MALE].winner, "King");
    EXPECT_STREQ(sex_info[SEX_NEUTER].title, "Neuter");
    EXPECT_STREQ(sex_info[SEX_NEUTER].winner, "Ruler");
}

TEST(PlayerRecord, WipeKeepsTheBorrowedArraysAndClearsCorruptions) {
    s8 powers[70] = {};
    // Non-zero in every byte, so one the wipe misses shows up.
    s8 corruptions[5] = {1, 2, 3, 4, 5};
    // The count and the pointer are globals that outlive this test, so both are saved before the
    // local array replaces them.
    s16 old_count = max_corruptions;
    s8* old_corruptions = player->corruptions_aux;
    // The count has to describe the array lent below, since the record holds a bare pointer with
    // no length of its own.
    max_corruptions = s16(N_ELEMENTS(corruptions));
    powers[3] = 1;
    player->powers = powers;
    player->corruptions_aux = corruptions;
    player->lev = 20;
    player->au = 1000;
    player->inventory_real[INVEN_WIELD].k_idx = 7;
    player->stat_cur[A_CON] = 18;

    player_record_wipe();

    // The wipe zeroes the record yet must carry these two pointers across it. It treats their
    // contents differently: corruption bytes are cleared, power bytes are left as they were.
    EXPECT_EQ(player->powers, powers);
    EXPECT_EQ(player->corruptions_aux, corruptions);
    for (s8 b : corruptions)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(powers[3], 1) << "the power bytes belong to the power recalculation";
    EXPECT_EQ(player->lev, 0);
    EXPECT_EQ(player->au, 0);
    EXPECT_EQ(player->inventory_real[INVEN_WIELD].k_idx, 0);
    EXPECT_EQ(player->stat_cur[A_CON], 0);

    // Both arrays live on this function's stack, so the record must let go of them before
    // returning. The corruption pointer and its count go back as a pair.
    player->powers = nullptr;
    player->corruptions_aux = old_corruptions;
    max_corruptions = old_count;
}

// Here the array comes from alloc_corruptions instead of the test. It must start zeroed, and a
// wipe must clear it in place: the same address afterwards shows that the allocation was neither
// dropped nor replaced.
TEST(PlayerRecord, CorruptionBytesBelongToTheRecord) {
    s16 old_count = max_corruptions;
    alloc_corruptions(4);
    ASSERT_NE(player->corruptions_aux, nullptr);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(player->corruptions_aux[i], 0);
    player->corruptions_aux[2] = 1;
    s8* bytes = player->corruptions_aux;
    player_record_wipe();
    EXPECT_EQ(player->corruptions_aux, bytes);
    EXPECT_EQ(player->corruptions_aux[2], 0);
    // Allocates again for the count found at the start, so later tests don't run with four
    // corruptions.
    alloc_corruptions(old_count);
}

} // namespace

namespace {

// Small stand-alone tables for player_point_records, installed in the globals for as long as the
// object lives. The vectors are never resized, so the pointers taken from data() stay valid.
struct record_tables {
    std::vector<player_race> races = std::vector<player_race>(2);
    std::vector<player_race_mod> subraces = std::vector<player_race_mod>(3);
    std::vector<player_class> classes = std::vector<player_class>(2);
    record_tables() {
        race_info = races.data();
        race_mod_info = subraces.data();
        class_info = classes.data();
        // These limits must equal the vector sizes above: valid rows are races 0 to 1, subraces 0
        // to 2 and classes 0 to 1.
        max_rp_idx = 2;
        max_rmp_idx = 3;
        max_c_idx = 2;
        // The second class has four specialities; the names themselves are not read here.
        for (int i = 0; i < 4; i++)
            classes[1].spec[i].title = 1;
    }
    // A destructor's body runs before its members are destroyed, so the globals are cleared while
    // the vectors still exist.
    ~record_tables() {
        race_info = nullptr;
        race_mod_info = nullptr;
        class_info = nullptr;
        max_rp_idx = max_rmp_idx = max_c_idx = 0;
    }
};

// Race 1, subrace 2, class 1 and speciality 3 are the last valid rows of their tables, so a limit
// that is one too strict fails here.
TEST(PlayerRecord, LoadRepointsTheCurrentRecords) {
    record_tables tables;
    player->psex = SEX_NEUTER;
    player->prace = 1;
    player->pracem = 2;
    player->pclass = 1;
    player->pspec = 3;
    ASSERT_TRUE(player_point_records());
    EXPECT_EQ(sex_ptr, &sex_info[SEX_NEUTER]);
    EXPECT_EQ(race_ptr, &race_info[1]);
    EXPECT_EQ(race_mod_ptr, &race_mod_info[2]);
    EXPECT_EQ(cp_ptr, &class_info[1]);
    EXPECT_EQ(spec_ptr, &class_info[1].spec[3]);
}

// Savefile rows are outside input: one outside its table must not point past it.
TEST(PlayerRecord, RowsOutsideTheTablesAreRefused) {
    record_tables tables;
    // Each case pushes one field out of range. Race 2, subrace 3 and class 2 equal their table's
    // count, the first row past the end. Speciality 5 of class 1 comes after its four titled ones,
    // 0 to 3.
    const struct {
        const char* what;
        byte psex, prace, pracem, pclass, pspec;
    } cases[] = {
        {"sex", 3, 0, 0, 0, 0},   {"race", 0, 2, 0, 0, 0},        {"subrace", 0, 0, 3, 0, 0},
        {"class", 0, 0, 0, 2, 0}, {"speciality", 0, 0, 0, 0, 20},
        {"speciality after the last", 0, 0, 0, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player->psex = c.psex;
        player->prace = c.prace;
        player->pracem = c.pracem;
        player->pclass = c.pclass;
        player->pspec = c.pspec;
        // Cleared every round so that an assignment would be noticed. In the class and speciality
        // cases race 0 is valid, yet race_ptr must stay null: a refusal may not leave the race
        // half repointed.
        race_ptr = nullptr;
        EXPECT_FALSE(player_point_records());
        EXPECT_EQ(race_ptr, nullptr);
    }
    // Drops the out-of-range rows, which would otherwise stay in the shared player for later
    // tests.
    player_record_wipe();
}

} // namespace
