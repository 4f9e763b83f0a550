// The blank skill table for tests.
#include "support/skill_values.h"

#include "player/skills.h"

// The old table is saved in the initializer list, before the body replaces it.
skill_values::skill_values() : skills(MAX_SKILLS), saved(s_info), saved_max(max_s_idx) {
    s_info = skills.data();
    max_s_idx = u16(skills.size());
}

skill_values::~skill_values() {
    s_info = saved;
    max_s_idx = saved_max;
}

// Changes this table, whatever s_info points to.
void skill_values::set(int skill, int level) {
    skills[size_t(skill)].value = level * SKILL_STEP;
}
