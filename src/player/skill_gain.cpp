// The random skill gain: four skills flagged for it are offered and the player learns one.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "gamedata/skill_info.h"
#include "player/skills.h"

namespace {

// One offered gain, in the units of s_info, where 1000 is one skill level. It is worked out once
// by offer_for, shown by choose_offer and added as it stands by do_get_new_skill, so the player
// gets just what the menu said.
struct skill_offer {
    int skill;
    s32 value_gain;
    int mod_gain;
};

// The modifier m picks the case. At 0 the skill is opened with 1000 value and 300 modifier. From
// 500 up only the value grows, by 3 × m: 600 gives 1800. Between them the value grows by m and the
// modifier by up to 100 without passing 500: 450 gives 450 and 50.
skill_offer offer_for(int skill) {
    const skill_type& s = s_info[skill];
    int m = s.mod;
    skill_offer o{skill, 0, 0};
    if (m == 0)
        o.value_gain = 1000, o.mod_gain = 300;
    else if (m >= 500)
        o.value_gain = 3 * m;
    else
        o.value_gain = m, o.mod_gain = std::min(100, 500 - m);
    // Keeps the sum within SKILL_MAX: at 49500 a gain of 1800 shrinks to 500, and at the maximum
    // to 0.
    o.value_gain = std::min<s32>(o.value_gain, std::max<s32>(SKILL_MAX - s.value, 0));
    return o;
}

// Up to four different skills flagged for the random gain; fewer when the module flags fewer.
std::vector<int> draw_candidates() {
    std::vector<int> pool;
    for (int i = 0; i < max_s_idx; i++)
        if (s_info[i].flags1 & SKILL_RANDOM_GAIN) pool.push_back(i);
    std::vector<int> chosen;
    while (chosen.size() < 4 && !pool.empty()) {
        size_t k = size_t(rand_div_int(s32(pool.size())));
        chosen.push_back(pool[k]);
        // Removing the drawn skill prevents a second offer of it and lets a small pool run out,
        // which ends the loop.
        pool.erase(pool.begin() + std::ptrdiff_t(k));
    }
    return chosen;
}

// A skill with a value that excludes the chosen one, -1 when none.
int exclusive_partner(int chosen) {
    // An action of 9999 towards the chosen skill marks an exclusion. Only the lowest-numbered
    // partner is returned, hence the "at least" in the question.
    for (int i = 0; i < max_s_idx; i++)
        if (i != chosen && s_info[i].value && s_info[i].action[chosen] == 9999) return i;
    return -1;
}

// Returns an index into offers. The list must not be empty, or no key would be in range and the
// loop would not end.
int choose_offer(const std::vector<skill_offer>& offers) {
    screen_save();
    for (size_t i = 0; i < offers.size(); i++) {
        const skill_offer& o = offers[i];
        const char* name = s_name + s_info[o.skill].name;
        prt(format_shared("%c) %-40s: +%02ld.%03ld value, +%01d.%03d modifier", char('a' + i), name,
                          long(o.value_gain / 1000), long(o.value_gain % 1000), o.mod_gain / 1000,
                          o.mod_gain % 1000),
            2 + int(i), 0);
    }
    int picked = -1;
    while (picked < 0) {
        prt(format_shared("Choose a skill to learn(a-%c to choose, ESC to cancel)?",
                          char('a' + offers.size() - 1)),
            0, 0);
        int i = inkey() - 'a';
        if (i < 0 || i >= int(offers.size())) continue;
        int partner = exclusive_partner(offers[size_t(i)].skill);
        // A refusal goes back to the prompt with the same offers.
        if (partner >= 0 &&
            !get_check(format_shared("This skill is mutually exclusive with at least %s, continue?",
                                     s_name + s_info[partner].name)))
            continue;
        picked = i;
    }
    screen_load();
    return picked;
}

} // namespace

void do_get_new_skill() {
    // Counts the thaumaturgy spells before the gain, so that the closing recalc_skills(false)
    // grants only those the gain brings.
    recalc_skills(true);
    if (!s_info) return;
    std::vector<skill_offer> offers;
    for (int s : draw_candidates())
        offers.push_back(offer_for(s));
    if (offers.empty()) return;
    const skill_offer& o = offers[size_t(choose_offer(offers))];
    skill_type& s = s_info[o.skill];
    s.value += o.value_gain;
    s.mod = u16(s.mod + o.mod_gain);
    const char* name = s_name + s.name;
    // A modifier gain means that the modifier was below 500.
    if (o.mod_gain)
        msg_printf("You can now learn the %s skill.", name);
    else
        msg_printf("Your knowledge of the %s skill increases.", name);
    recalc_skills(false);
}
