// The failure rolls of magic devices.
#include "objects/device_rolls.h"

#include <algorithm>

#include "player/player_type.h"

// Settles whether a magic device fails, with each roll taken from the draw that is passed in. For
// sticks, stick_failure_chance adjusts a percentage that stick_use_fails then tests; for rods and
// activations, device_use_skill computes the skill that device_skill_fails rolls against.
int stick_failure_chance(int chance, bool easy_use, bool staff, device_draw draw) {
    if (easy_use) chance /= 3;
    // A chance of 8 with easy use becomes 2; a staff then draws from 2 values, and a 0 lifts it to
    // 3.
    if (staff && chance < 3 && draw(4 - chance) == 0) chance = 3;
    return chance;
}

bool stick_use_fails(int chance, device_draw draw) {
    return draw(100) < chance;
}

int device_use_skill(int level, bool easy_use) {
    const player_type& p = *player;
    int skill = p.skill_dev;
    if (p.confused) skill /= 2;
    skill -= std::min(level, 50);
    if (skill <= 0) skill = 1;
    if (easy_use) skill *= 10;
    return skill;
}

bool device_skill_fails(int skill, device_draw draw) {
    if (skill < 3 && draw(4 - skill) == 0) skill = 3;
    // At skill 3 the sum is 1, 2 or 3, so two draws in three fail.
    return skill < 3 || 1 + draw(skill) < 3;
}
