// A skill table of blank skills for tests of skill actions: installed while it lives, the previous
// table put back after.
#pragma once

#include <vector>

#include "gamedata/skill_info.h"

struct skill_values {
    std::vector<skill_type> skills;
    skill_values();
    ~skill_values();
    skill_values(const skill_values&) = delete;
    skill_values& operator=(const skill_values&) = delete;
    // Gives the skill the level (its value is level × SKILL_STEP).
    void set(int skill, int level);

  private:
    skill_type* saved;
    u16 saved_max;
};
