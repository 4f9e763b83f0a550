// Ego monsters: the modifiers, the effective race of the sample module's races and egos, the ego
// conditions and the choice of an ego; monster levels gained by experience.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_level.h"
#include "monsters/monster_list.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

struct monster_egos : testing::Test {
    monster_fixture world;
    void SetUp() override { shown_start(); }
    void TearDown() override { shown_stop(); }
};

// Egos of the test's own making in place of the module's, with names "E1", "E2" ... (re_name).
struct custom_egos {
    // These three initializers run before the constructor's body, so they hold the module's values
    // when the globals are replaced. max_re_idx, re_info and re_name have to change together,
    // since the names are offsets into re_name.
    u16 saved_max = max_re_idx;
    monster_ego* saved = re_info;
    char* saved_names = re_name;
    std::vector<monster_ego> egos;
    std::string names;
    // Record 0 of the list stands for "no ego", so callers pass a blank one first and the usable
    // egos start at 1. The leading zero byte makes name offset 0 the empty string; "E1" then
    // begins at offset 1 and "E2" at 4.
    explicit custom_egos(std::vector<monster_ego> list) : egos(std::move(list)) {
        names.push_back('\0');
        for (size_t i = 1; i < egos.size(); i++) {
            // The offset is taken before the text is appended, so it points at the first letter of
            // this name.
            egos[i].name = static_cast<u32>(names.size());
            names += "E" + std::to_string(i);
            names.push_back('\0');
        }
        max_re_idx = static_cast<u16>(egos.size());
        // The globals point straight into the two members. Editing a record in place is seen at
        // once, but growing the vector or replacing the string can move the storage and leaves the
        // pointer stale until it is set again.
        re_info = egos.data();
        re_name = names.data();
    }
    // Puts the module's tables back before the members are destroyed, so one of these can be built
    // anew on each turn of a loop.
    ~custom_egos() {
        max_re_idx = saved_max;
        re_info = saved;
        re_name = saved_names;
    }
};

// An ego that changes nothing: every number adds 0, colour and symbol kept.
monster_ego neutral_ego() {
    monster_ego e{};
    // 127 is the value that means "keep the race's own"; a zero left by the initializer would not
    // say that.
    e.d_attr = 127;
    e.d_char = 127;
    e.rarity = 1;
    return e;
}

// The kind sits in the lowest two bits and the amount above them. An amount of -10 gives -40 plus
// the kind, which is stored as 65496 plus the kind, so the reader has to take it back as a signed
// number.
u16 packed(int amount, int kind) {
    return static_cast<u16>(amount * 4 + kind);
}

TEST_F(monster_egos, modifier_kinds) {
    struct row {
        s32 value, amount;
        int kind;
        s32 result;
    };
    // MEGO_FIX ignores the old value, MEGO_PRC takes the amount as a percentage of it, and a
    // negative amount turns an addition into a subtraction. The INT_MAX rows check that the result
    // stops at the top instead of overflowing.
    const row rows[] = {
        {100, 5, MEGO_ADD, 105},         {100, 5, MEGO_SUB, 95},  {100, 5, MEGO_FIX, 5},
        {100, 150, MEGO_PRC, 150},       {100, -5, MEGO_ADD, 95}, {INT_MAX, 200, MEGO_PRC, INT_MAX},
        {INT_MAX, 1, MEGO_ADD, INT_MAX},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(apply_mego_modifier(r.value, r.amount, r.kind), r.result);
    }
    // The warning must be absent before the bad kind is tried, or the exact comparison below would
    // prove nothing about it.
    EXPECT_TRUE(shown().empty());
    // Two bits can hold 0 to 3, so 4 is the first kind that no packed field can name. It yields 0
    // and not the unchanged value.
    EXPECT_EQ(apply_mego_modifier(100, 5, 4), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"WARNING, unmatching MEGO(4)."});
}

TEST_F(monster_egos, no_ego_is_the_race_record_itself) {
    int rat = monster_fixture::race("Cave rat");
    // The addresses are compared: without an ego the caller gets the live race record and not a
    // copy, so a write through it would change the race.
    EXPECT_EQ(race_info_idx(rat, 0), &r_info[rat]);
    EXPECT_EQ(race_info_idx(rat, max_re_idx + 3), &r_info[rat]); // a damaged ego number names none
    EXPECT_NE(race_info_idx(rat, monster_fixture::ego("Ashen")), &r_info[rat]);
}

// The sample module's egos on its races, field by field.
TEST_F(monster_egos, sample_effective_races) {
    int goblin = monster_fixture::race("Tunnel goblin"), rat = monster_fixture::race("Cave rat");
    int chieftain = monster_fixture::ego("Chieftain"), ashen = monster_fixture::ego("Ashen");

    const monster_race* r = race_info_idx(goblin, chieftain);
    EXPECT_EQ(r->speed, 115);
    EXPECT_EQ(r->hdice, 7);
    // 8 * 120 / 100 is 9.6, and the fraction is dropped.
    EXPECT_EQ(r->hside, 9); // 8 * 120%
    EXPECT_EQ(r->aaf, 20);
    EXPECT_EQ(r->ac, 28);
    EXPECT_EQ(r->sleep, 0);
    EXPECT_EQ(r->level, 8);
    EXPECT_EQ(r->weight, 1800);
    EXPECT_EQ(r->mexp, 24);
    // The ego changes the two blows the goblin has, while the unused third one must stay without a
    // method so that it does not turn into an attack.
    for (int b = 0; b < 2; b++) {
        EXPECT_EQ(r->blow[b].d_dice, 3);
        EXPECT_EQ(r->blow[b].d_side, 10);
    }
    EXPECT_EQ(r->blow[2].method, 0);
    EXPECT_EQ(r->flags1 & (RF1_ESCORT | RF1_FORCE_MAXHP), RF1_ESCORT | RF1_FORCE_MAXHP);
    EXPECT_TRUE(r->flags4 & RF4_SHRIEK);
    EXPECT_EQ(r->d_char, 'o');
    // The ego changes the colour but keeps the symbol, and the displayed colour x_attr has to
    // follow the new d_attr instead of the race's old one.
    EXPECT_EQ(r->x_char, r_info[goblin].x_char);
    EXPECT_NE(r->d_attr, r_info[goblin].d_attr);
    EXPECT_EQ(r->x_attr, r->d_attr);
    EXPECT_EQ(r->name, r_info[goblin].name);

    // The goblin's checks have to be finished by now, because this call overwrites the record that
    // r pointed to.
    r = race_info_idx(rat, ashen);
    EXPECT_EQ(r->ac, 11);
    EXPECT_EQ(r->level, 3);
    EXPECT_EQ(r->weight, r_info[rat].weight);
    EXPECT_EQ(r->mexp, 1); // 1 * 130%
    // Compared as a whole and not bit by bit, so it also shows that the rat's RF3_ANIMAL is gone
    // from the effective race while the base race keeps it.
    EXPECT_EQ(r->flags3, RF3_IM_FIRE | RF3_HURT_LITE);
    EXPECT_EQ(r->flags1, 0u);
    EXPECT_EQ(r->flags4 | r->flags5 | r->flags6, 0u);
    EXPECT_EQ(r->d_char, 'r');
    // The base race is untouched.
    EXPECT_EQ(r_info[rat].ac, 6);
    EXPECT_TRUE(r_info[rat].flags3 & RF3_ANIMAL);
}

TEST_F(monster_egos, one_scratch_record_serves_every_ego) {
    int goblin = monster_fixture::race("Tunnel goblin"), rat = monster_fixture::race("Cave rat");
    const monster_race* first = race_info_idx(goblin, monster_fixture::ego("Chieftain"));
    const monster_race* second = race_info_idx(rat, monster_fixture::ego("Ashen"));
    EXPECT_EQ(first, second);
    // The goblin's symbol was 'o', yet the older pointer now reads the rat's 'r'. Code that needs
    // two effective races at once must copy the first before asking for the second.
    EXPECT_EQ(first->d_char, 'r');
}

// Which sample egos apply to which sample races.
TEST_F(monster_egos, sample_ego_conditions) {
    struct row {
        const char* race;
        bool chieftain, ashen;
    };
    const row rows[] = {
        {"Lamplighter", false, false},
        {"Cave rat", false, true},
        {"Blue mould", false, false},
        {"Grey spider swarm", false, true},
        {"Tunnel goblin", true, false},
        {"Cinder imp", false, false},
        {"Warden of the Cold Stair", false, false},
    };
    int chieftain = monster_fixture::ego("Chieftain"), ashen = monster_fixture::ego("Ashen");
    for (const row& r : rows) {
        SCOPED_TRACE(r.race);
        int race = monster_fixture::race(r.race);
        EXPECT_EQ(can_apply_mego(race, chieftain), r.chieftain);
        EXPECT_EQ(can_apply_mego(race, ashen), r.ashen);
        // Ego 0 is "no ego" and has to be allowed for these races, town race and unique included,
        // so that callers need no special case for it.
        EXPECT_TRUE(can_apply_mego(race, 0));
    }
}

TEST_F(monster_egos, ego_conditions_one_at_a_time) {
    int rat = monster_fixture::race("Cave rat"); // 'r', ANIMAL | RAND_25 | FRIENDS
    struct row {
        // Each row edits one condition of a neutral ego, so a refusal can come from that condition
        // alone. The lambdas capture nothing and so convert to plain function pointers.
        const char* what;
        void (*set)(monster_ego&);
        bool applies;
    };
    // All the required flags must be there, but a single forbidden one is enough to refuse:
    // FRIENDS rules the ego out although the rat is not UNIQUE. In the symbol lists the rat's 'r'
    // is put second, so looking at the first entry only would fail.
    const row rows[] = {
        {"required flags present", [](monster_ego& e) { e.flags3 = RF3_ANIMAL; }, true},
        {"required flags partly present", [](monster_ego& e) { e.flags3 = RF3_ANIMAL | RF3_EVIL; }, false},
        {"forbidden flag present", [](monster_ego& e) { e.hflags1 = RF1_FRIENDS | RF1_UNIQUE; }, false},
        {"forbidden flag absent", [](monster_ego& e) { e.hflags1 = RF1_UNIQUE; }, true},
        {"allowed symbols list the race's", [](monster_ego& e) { std::memcpy(e.r_char, "or", 2); }, true},
        {"allowed symbols miss the race's", [](monster_ego& e) { std::memcpy(e.r_char, "op", 2); }, false},
        {"forbidden symbols list the race's", [](monster_ego& e) { std::memcpy(e.nr_char, "tr", 2); }, false},
        {"forbidden symbols miss the race's", [](monster_ego& e) { std::memcpy(e.nr_char, "tp", 2); }, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        monster_ego e = neutral_ego();
        r.set(e);
        // The ego under test is record 1, behind the blank record 0. The module's egos come back
        // at the end of each turn.
        custom_egos egos({monster_ego{}, e});
        EXPECT_EQ(can_apply_mego(rat, 1), r.applies);
    }
}

// Numbers stop at the rules' floors and at their fields' tops instead of wrapping.
TEST_F(monster_egos, effective_numbers_stay_in_their_fields) {
    int rat = monster_fixture::race("Cave rat");
    // The first ego pushes its numbers below their floors and the second pushes them above the top
    // of their fields, so both ends are checked on the same race.
    monster_ego low = neutral_ego();
    low.speed = packed(10, MEGO_FIX);
    low.ac = packed(99, MEGO_SUB);
    low.hdice = packed(-10, MEGO_ADD);
    low.aaf = packed(0, MEGO_FIX);
    // -50 * 4 is -200, which fits the signed 16 bits of the field; the sum would take the level
    // far below zero, and it must stop at 1.
    low.level = static_cast<s16>(-50 * 4 + MEGO_ADD);
    low.weight = 0 * 4 + MEGO_FIX;
    low.mexp = 5 * 4 + MEGO_SUB;
    // A blow's amount is not packed: the number stands in d_dice and its kind apart in blowm.
    // Taking away 9 dice must leave 0 and not wrap round to a large byte.
    low.blow[0].d_dice = 9;
    low.blowm[0][0] = MEGO_SUB;
    monster_ego high = neutral_ego();
    high.speed = packed(200, MEGO_ADD);
    high.level = static_cast<s16>(300 * 4 + MEGO_ADD);
    high.aaf = packed(1000, MEGO_FIX);
    // 400,000,000 / 4 is 100,000,000 percent, a factor of 1,000,000. Multiplying by the percentage
    // before dividing by 100 passes 32 bits even for a small weight.
    high.weight = 400000000 + MEGO_PRC; // 100,000,000 %
    high.blow[0].d_dice = 250;
    high.blowm[0][0] = MEGO_ADD;
    high.blow[0].method = 7;
    custom_egos egos({monster_ego{}, low, high});

    const monster_race* r = race_info_idx(rat, 1);
    EXPECT_EQ(r->speed, 50);
    EXPECT_EQ(r->ac, 0);
    EXPECT_EQ(r->hdice, 1);
    EXPECT_EQ(r->aaf, 1);
    EXPECT_EQ(r->level, 1);
    EXPECT_EQ(r->weight, 10);
    EXPECT_EQ(r->mexp, 0);
    EXPECT_EQ(r->blow[0].d_dice, 0);
    // The ego left its blow method at 0, which means that the race's own method stays; the second
    // ego sets 7 and replaces it.
    EXPECT_EQ(r->blow[0].method, r_info[rat].blow[0].method);
    EXPECT_EQ(r->d_char, r_info[rat].d_char);
    EXPECT_EQ(r->d_attr, r_info[rat].d_attr);

    // r now shows the second ego on the same scratch record, so the checks of the first had to
    // come before this call.
    r = race_info_idx(rat, 2);
    EXPECT_EQ(r->speed, 255);
    EXPECT_EQ(r->level, 255);
    EXPECT_EQ(r->aaf, 255);
    EXPECT_EQ(r->weight, r_info[rat].weight * 1000000); // worked in 64 bits, not wrapped
    EXPECT_EQ(r->blow[0].d_dice, 251);
    EXPECT_EQ(r->blow[0].method, 7);
}

// Compares the whole generator state with a copy taken earlier. A single draw changes the state,
// so equality means that nothing was drawn and later random results are not shifted.
bool same_random_state(const rand_state_type& a) {
    return std::memcmp(&a, &rand_state_table, sizeof a) == 0;
}

TEST_F(monster_egos, a_town_race_gets_no_ego_and_draws_nothing) {
    rand_seed_state(3);
    rand_state_type before = rand_state_table;
    EXPECT_EQ(pick_monster_ego(monster_fixture::race("Lamplighter")), 0);
    EXPECT_TRUE(same_random_state(before));
}

// A module with no egos used to name record 1, which does not exist.
TEST_F(monster_egos, a_module_without_egos_gives_none) {
    custom_egos egos({monster_ego{}});
    // With a chance of 18 in 100 about 36 of these 199 seeds get as far as looking for an ego, so
    // the empty table is reached many times.
    for (u32 seed = 1; seed < 200; seed++) {
        rand_seed_state(seed);
        ASSERT_EQ(pick_monster_ego(monster_fixture::race("Tunnel goblin")), 0);
    }
}

TEST_F(monster_egos, egos_are_tried_for_18_in_100_monsters) {
    // The single ego fits every race, so how often it is returned depends on the chance of trying
    // for one and not on its conditions.
    custom_egos egos({monster_ego{}, neutral_ego()});
    int goblin = monster_fixture::race("Tunnel goblin"); // level 5
    dun_level = 12;
    rand_seed_state(12345);
    int taken = 0;
    for (int i = 0; i < 10000; i++)
        taken += pick_monster_ego(goblin) == 1;
    // Over 10,000 tries the standard error is about 0.004, so the margin is about three of them.
    // The fixed seed makes the count repeat exactly.
    EXPECT_NEAR(taken / 10000.0, 0.18, 0.012);
}

// A module's limit may leave ego slots the file never filled: drawn, such a slot named its monsters
// "Cave bat " after an empty ego.
TEST_F(monster_egos, a_slot_the_file_left_empty_is_never_drawn) {
    custom_egos egos({monster_ego{}, neutral_ego(), monster_ego{}, neutral_ego()});
    // The constructor gave this slot the name "E2"; offset 0 makes it look unfilled again, which
    // is the sign that it must be skipped.
    egos.egos[2].name = 0;
    int goblin = monster_fixture::race("Tunnel goblin");
    dun_level = 12;
    rand_seed_state(77);
    int named = 0;
    for (int i = 0; i < 4000; i++) {
        int e = pick_monster_ego(goblin);
        ASSERT_NE(e, 2);
        named += e != 0;
    }
    // Without this the loop would also pass if no ego were ever chosen.
    EXPECT_GT(named, 0);
}

TEST_F(monster_egos, elven_and_dwarven_levels_force_their_ego) {
    monster_ego elven = neutral_ego(), dwarven = neutral_ego(), picky = neutral_ego();
    std::memcpy(picky.nr_char, "r", 1);
    custom_egos egos({monster_ego{}, elven, dwarven, picky});
    // Named as the levels ask.
    egos.names = std::string("\0Elven\0Dwarven\0Elven\0", 21);
    // The offsets count the zero bytes: "Elven" starts at 1, "Dwarven" at 1 + 5 + 1 = 7 and the
    // second "Elven" at 7 + 7 + 1 = 15. The text is built with an explicit length of 21, since it
    // would otherwise end at its first byte.
    egos.egos[1].name = 1;
    egos.egos[2].name = 7;
    egos.egos[3].name = 15;
    // The assignment may have moved the string's storage, so the global pointer has to be taken
    // again.
    re_name = egos.names.data();
    int goblin = monster_fixture::race("Tunnel goblin"), rat = monster_fixture::race("Cave rat");

    rand_seed_state(9);
    // This copy serves all the picks below: a forced ego is found by name and must not touch the
    // generator, even when it turns out not to apply.
    rand_state_type before = rand_state_table;
    level_flags2 = DF2_ELVEN;
    EXPECT_EQ(pick_monster_ego(goblin), 1);
    level_flags2 = DF2_DWARVEN;
    EXPECT_EQ(pick_monster_ego(goblin), 2);
    EXPECT_EQ(pick_monster_ego(monster_fixture::race("Lamplighter")), 2); // even a town race
    EXPECT_TRUE(same_random_state(before));

    // The first "Elven" is the one named; a race it does not allow gets none, not another ego.
    level_flags2 = DF2_ELVEN;
    // The ego on the level's list now forbids the rat's symbol. re_info points into this vector,
    // so the change takes effect at once. "Dwarven" would still allow the rat but must not be used
    // instead.
    egos.egos[1].nr_char[0] = 'r';
    EXPECT_EQ(pick_monster_ego(rat), 0);
    EXPECT_TRUE(same_random_state(before));
}

// Levels.

TEST_F(monster_egos, experience_needed_per_level) {
    // The need is 6 * level cubed: 6 * 8 = 48 at level 2 and 6 * 1000 = 6000 at level 10. From
    // level 150 on it stays at 6 * 3,375,000 = 20,250,000.
    const int levels[] = {0, 1, 2, 10, 149, 150, 151, 400};
    const u32 exp[] = {0, 6, 48, 6000, 6u * 149 * 149 * 149, 20250000, 20250000, 20250000};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(monster_exp_for_level(levels[i]), exp[i]) << levels[i];
}

TEST_F(monster_egos, set_level_stops_at_150) {
    s16 m = world.add(monster_fixture::race("Tunnel goblin"), 4, 4);
    monster_set_level(m, 160);
    EXPECT_EQ(m_list[m].level, 150);
    // The experience is set along with the level, to the amount level 150 needs and not the larger
    // one a level of 160 would suggest.
    EXPECT_EQ(m_list[m].exp, 20250000u);
    monster_set_level(m, 20); // never down
    EXPECT_EQ(m_list[m].level, 150);
}

TEST_F(monster_egos, levelling_grows_only_the_first_three_blows) {
    int goblin = monster_fixture::race("Tunnel goblin");
    for (u32 seed = 1; seed <= 20; seed++) {
        rand_seed_state(seed);
        s16 m = world.add(goblin, 4, 4);
        // The goblin has two blows, so a fourth one is put in by hand; its 2 dice must still be 2
        // after twenty levels.
        m_list[m].blow[3] = {1, 1, 2, 2};
        monster_set_level(m, m_list[m].level + 20);
        EXPECT_EQ(m_list[m].blow[3].d_dice, 2);
        EXPECT_GE(m_list[m].blow[0].d_dice + m_list[m].blow[1].d_dice, 2);
        EXPECT_EQ(m_list[m].blow[2].d_dice, 0); // a blow without dice is passed over
        // Frees the grid at 4, 4 for the next seed's goblin.
        delete_monster_idx(m);
    }
}

// Speed 254 plus a level's one or two used to wrap to almost nothing.
TEST_F(monster_egos, levelling_never_wraps_speed_or_experience) {
    s16 m = world.add(monster_fixture::race("Cave rat"), 4, 4);
    // The current and the base speed are separate fields that both grow with a level, so both
    // start one below the top of a byte.
    m_list[m].speed = m_list[m].mspeed = 254;
    m_list[m].level = 1;
    // Two gifts make 4,000,000,000, which still fits 32 bits; the third would pass 4,294,967,295
    // and must stop there instead of starting again near zero.
    give_monster_exp(m, 2000000000, true);
    give_monster_exp(m, 2000000000, true);
    give_monster_exp(m, 2000000000, true);
    EXPECT_EQ(m_list[m].exp, UINT_MAX);
    EXPECT_EQ(m_list[m].level, 150);
    EXPECT_EQ(m_list[m].speed, 255);
    EXPECT_EQ(m_list[m].mspeed, 255);
}

TEST_F(monster_egos, a_seen_level_up_is_told) {
    s16 m = world.add(monster_fixture::race("Cave rat"), 4, 4);
    give_monster_exp(m, 100, false); // unseen
    EXPECT_TRUE(shown().empty());
    // The monster counts as seen from here on, so the silence after the next gift comes from its
    // last argument alone.
    m_list[m].ml = TRUE;
    give_monster_exp(m, 1000, true); // silent
    EXPECT_TRUE(shown().empty());
    int before = m_list[m].level;
    give_monster_exp(m, 100000, false);
    // At least two levels must be gained at once, or the next check could not tell one message per
    // level from one message per gift.
    ASSERT_GT(m_list[m].level, before + 1);
    EXPECT_EQ(shown().size(), static_cast<size_t>(m_list[m].level - before));
    EXPECT_EQ(shown()[0], "The Cave rat gains a level.");
}

} // namespace
