// The failure rolls of staves, wands, rods and activations, swept over every outcome of their draws.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <vector>

#include "objects/device_rolls.h"
#include "player/player_type.h"

namespace {

// Scripted draws: each run takes the choices recorded so far and extends them with 0s; the sweep then
// steps through every combination, so the chance of an outcome comes out as an exact fraction.
std::vector<s32> choices, moduli;
size_t next_draw;

s32 scripted_draw(s32 m) {
    if (next_draw == choices.size()) choices.push_back(0), moduli.push_back(m);
    return choices[next_draw++];
}

struct fraction {
    s64 num = 0, den = 1;
    void add(s64 n, s64 d) {
        num = num * d + n * den, den *= d;
        s64 g = std::gcd(num, den);
        num /= g, den /= g;
    }
    bool operator==(const fraction& o) const { return num * o.den == o.num * den; }
};

std::ostream& operator<<(std::ostream& os, const fraction& f) {
    return os << f.num << "/" << f.den;
}

// The chance that the roll answers true.
fraction chance_of(const std::function<bool()>& roll) {
    fraction total;
    choices.clear(), moduli.clear();
    for (;;) {
        next_draw = 0;
        bool hit = roll();
        choices.resize(next_draw), moduli.resize(next_draw);
        s64 den = 1;
        for (s32 m : moduli)
            den *= m;
        if (hit) total.add(1, den);
        while (!choices.empty() && ++choices.back() == moduli.back())
            choices.pop_back(), moduli.pop_back();
        if (choices.empty()) return total;
    }
}

TEST(device_rolls_test, a_staff_or_wand_fails_at_the_scripts_chance) {
    struct row {
        int chance;
        bool easy, staff;
        fraction fails;
    };
    const row rows[] = {
        {.chance = 0, .easy = false, .staff = true, .fails = {3, 400}}, // raised to 3 one time in 4
        {.chance = 0, .easy = false, .staff = false, .fails = {0, 1}},  // a wand never fails
        {.chance = 2, .easy = false, .staff = true, .fails = {1, 40}},
        {.chance = 2, .easy = false, .staff = false, .fails = {1, 50}},
        {.chance = 3, .easy = false, .staff = true, .fails = {3, 100}},
        {.chance = 30, .easy = true, .staff = true, .fails = {1, 10}},
        {.chance = 5, .easy = true, .staff = true, .fails = {1, 60}}, // a third is 1, then raised
        {.chance = 95, .easy = false, .staff = false, .fails = {19, 20}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << "chance " << r.chance << (r.easy ? " easy" : "") << (r.staff ? " staff" : " wand"));
        fraction f = chance_of([&] {
            return stick_use_fails(stick_failure_chance(r.chance, r.easy, r.staff, scripted_draw),
                                   scripted_draw);
        });
        EXPECT_EQ(f, r.fails);
    }
}

TEST(device_rolls_test, a_rod_or_activation_fails_on_skill_against_level) {
    struct row {
        int skill_dev, level;
        bool confused, easy;
        fraction fails;
    };
    const row rows[] = {
        {.skill_dev = 60, .level = 5, .confused = false, .easy = false, .fails = {2, 55}},
        {.skill_dev = 60, .level = 5, .confused = true, .easy = false, .fails = {2, 25}},
        {.skill_dev = 60, .level = 80, .confused = false, .easy = false, .fails = {1, 5}}, // level held to 50
        {.skill_dev = 6, .level = 5, .confused = false, .easy = false, .fails = {8, 9}},   // skill 1
        {.skill_dev = 7, .level = 5, .confused = false, .easy = false, .fails = {5, 6}},   // skill 2
        {.skill_dev = 8, .level = 5, .confused = false, .easy = false, .fails = {2, 3}},   // skill 3
        {.skill_dev = 3, .level = 20, .confused = false, .easy = false, .fails = {8, 9}},  // below 0 is 1
        {.skill_dev = 6, .level = 5, .confused = false, .easy = true, .fails = {1, 5}},    // 1 × 10
    };
    player_type saved = *player;
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "skill " << r.skill_dev << " level " << r.level
                                        << (r.confused ? " confused" : "") << (r.easy ? " easy" : ""));
        player->skill_dev = static_cast<s16>(r.skill_dev);
        player->confused = r.confused ? 10 : 0;
        int skill = device_use_skill(r.level, r.easy);
        EXPECT_EQ(chance_of([&] { return device_skill_fails(skill, scripted_draw); }), r.fails);
    }
    *player = saved;
}

} // namespace
