// The spell spoiler while the skill power tables are not built: each skill's list is headed and has
// no powers yet. The skills' values are still raised to level 50 for the lists and restored after.
#include "gamedata/skill_info.h"
#include "interface/spoilers.h"
#include "player/skills.h"

namespace {

const int spoiled_skills[] = {SKILL_MIMICRY, SKILL_MINDCRAFT, SKILL_NECROMANCY, SKILL_SYMBIOTIC};

void write_skill_list(int skill) {
    if (skill >= max_s_idx) return;
    skill_type& s = s_info[skill];
    s32 kept = s.value;
    s.value = 50000;
    spoiler_blank_lines(2);
    spoiler_underline(s_name ? s_name + s.name : "");
    spoiler_blank_lines(1);
    std::fputs("   Name                         Lvl Mana Fail Info\n", spoiler_file);
    s.value = kept;
}

} // namespace

void spoil_spells(const char* name) {
    if (!spoiler_start(name)) return;
    spoiler_underline(spoiler_title("Spell Spoiler (Skill Level 50) for %s").c_str());
    for (int skill : spoiled_skills)
        write_skill_list(skill);
    spoiler_finish();
}
