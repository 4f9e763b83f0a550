// Hit tests and critical hits. Damage is worked wide and held to the 16-bit result.
#include "player/hit_tests.h"

#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/skill_info.h"
#include "objects/object_flags.h"
#include "player/derived_helpers.h"
#include "player/fates.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "player/timed_effects.h"

// One rule for blows and missiles: one roll in ten decides alone, half of them hits.
static bool test_hit(int chance, int ac, bool visible) {
    int k = rand_div_int(100);
    if (k < 10) return k < 5;
    // The automatic hits above still apply to a chance of 0 or less; here it would leave no range
    // to roll in.
    if (chance <= 0) return false;
    // Rounded up, so an unseen target halves a chance of 1 to 1 and not to 0.
    if (!visible) chance = (chance + 1) / 2;
    chance += luck(-10, 10);
    // The roll is 0 to chance - 1 against three quarters of the armour. A chance of 100 against 40
    // needs 30 or more, so it hits 70 times in 100.
    return rand_div_int(chance) >= ac * 3 / 4;
}

bool test_hit_norm(int chance, int ac, bool visible) {
    return test_hit(chance, ac, visible);
}
bool test_hit_fire(int chance, int ac, bool visible) {
    return test_hit(chance, ac, visible);
}

// i is the chance out of 5000 of a critical, so 500 means one shot in ten. The grade is a separate
// roll of weight plus 1 to 500, so the superb grade needs a weight of at least 500.
s16 critical_missile(int weight, int plus, int dam) {
    s64 i = weight + s64(player->to_h + plus) * 4 + get_skill_scale(SKILL_ARCHERY, 100) +
            player->crit_bonus * 50 + luck(-100, 100);
    if (i < 1 + rand_div_int(5000)) return clamp_s16(dam);
    int k = weight + 1 + rand_div_int(500);
    if (k < 500) {
        msg_print("It was a good hit!");
        return clamp_s16(2 * s64(dam) + 5);
    }
    if (k < 1000) {
        msg_print("It was a great hit!");
        return clamp_s16(2 * s64(dam) + 10);
    }
    msg_print("It was a superb hit!");
    return clamp_s16(3 * s64(dam) + 15);
}

s16 critical_melee(int weight, int plus, int dam, int tval, bool* was_critical) {
    *was_critical = false;
    int r = 1 + rand_div_int(5000);
    // A sword under 50 in weight gains from SKILL_CRITS twice: in the chance of a critical and in
    // its grade.
    bool light_sword = tval == TV_SWORD && weight < 50 && skill_value(SKILL_CRITS) > 0;
    s64 i = get_skill_scale(player->melee_style, 150) + weight + s64(player->to_h + plus) * 5 +
            player->crit_bonus * 50;
    if (light_sword) i += get_skill_scale(SKILL_CRITS, 2000);
    i += luck(-100, 100);
    // While tim_deadly lasts the blow is a critical whatever i and r are, and each such blow uses
    // up one count.
    if (player->tim_deadly) {
        set_tim_deadly(player->tim_deadly - 1);
        msg_print("It was a *GREAT* hit!");
        *was_critical = true;
        return clamp_s16(3 * s64(dam) + 20);
    }
    if (i < r) return clamp_s16(dam);
    int k = weight + 1 + rand_div_int(650) + (light_sword ? get_skill_scale(SKILL_CRITS, 400) : 0);
    *was_critical = true;
    static const struct {
        int below;
        const char* text;
        // mul2 is the multiplier doubled, which keeps the sum in whole numbers. A k of 450 with 20
        // damage gives 20 * 4 / 2 + 10 = 50.
        int mul2, add; // damage × mul2 / 2 + add
    } grades[] = {{400, "It was a good hit!", 4, 5},
                  {700, "It was a great hit!", 4, 10},
                  {900, "It was a superb hit!", 6, 15},
                  {1300, "It was a *GREAT* hit!", 6, 20}};
    // The bounds must stay in rising order, because the first one above k decides. A k of 1300 or
    // more falls through to the last grade.
    for (const auto& g : grades)
        if (k < g.below) {
            msg_print(g.text);
            return clamp_s16(s64(dam) * g.mul2 / 2 + g.add);
        }
    msg_print("It was a *SUPERB* hit!");
    return clamp_s16(7 * s64(dam) / 2 + 25);
}
