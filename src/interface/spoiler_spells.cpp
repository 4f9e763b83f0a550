// The spell spoiler: the four fixed power lists of the skills, as a character of skill level 50 would
// see them in their menus. The skills' values are raised for the lists and restored after.
#include <cstdio>

#include "gamedata/skill_info.h"
#include "interface/spoilers.h"
#include "magic/magic_power.h"
#include "magic/mimicry.h"
#include "magic/mindcraft.h"
#include "magic/necromancy.h"
#include "magic/symbiosis.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Builds one text file by walking a constant table with one entry per skill. For each entry it
// prints a heading, then passes each power through the entry's info function and the shared
// failure formula. Power rows go through the wrap buffer while headings go straight to the file,
// so the rows' closing newlines keep the two in order.
struct power_list {
    int skill;
    const magic_power* powers;
    int count;
    magic_power_info_fn info;
    int stat;
};

const power_list spoiled_lists[] = {
    {.skill = SKILL_MIMICRY, .powers = mimic_powers, .count = MAX_MIMIC_POWERS, .info = mimic_info, .stat = A_DEX},
    {.skill = SKILL_MINDCRAFT,
     .powers = mindcraft_powers,
     .count = MAX_MINDCRAFT_POWERS,
     .info = mindcraft_info,
     .stat = A_WIS},
    {.skill = SKILL_NECROMANCY, .powers = necro_powers, .count = MAX_NECRO_POWERS, .info = necro_info, .stat = A_CON},
    {.skill = SKILL_SYMBIOTIC,
     .powers = symbiotic_powers,
     .count = MAX_SYMBIOTIC_POWERS,
     .info = symbiotic_info,
     .stat = A_INT},
};

void write_power(const power_list& list, int i) {
    const magic_power& p = list.powers[i];
    char info[80] = "";
    list.info(info, i);
    char line[200];
    // Blanks inside a line survive wrapping, so the columns hold. They take 45 characters, which
    // leaves 30 for the info before the 75-column wrap.
    std::snprintf(line, sizeof line, "%c) %-30s%2d %4d %3d%%%s\n", char('a' + i), p.name, int(p.min_lev),
                  int(p.mana_cost), magic_power_chance(&p, 50, list.stat), info);
    spoiler_wrap_text(line);
    std::snprintf(line, sizeof line, "%s\n", p.desc ? p.desc : "");
    spoiler_wrap_text(line);
}

void write_list(const power_list& list) {
    // A skill index the loaded data doesn't reach is skipped before s_info is touched.
    if (list.skill >= max_s_idx) return;
    skill_type& s = s_info[list.skill];
    const s32 kept = s.value;
    // The info functions take no level argument, so the value must be raised before any row is
    // written.
    s.value = 50000;
    spoiler_blank_lines(2);
    spoiler_underline(s_name ? s_name + s.name : "");
    spoiler_blank_lines(1);
    std::fputs("   Name                         Lvl Mana Fail Info\n", spoiler_file);
    for (int i = 0; i < list.count; i++)
        write_power(list, i);
    s.value = kept;
}

} // namespace

void spoil_spells(const char* name) {
    // After a failed start there is no open file, so neither the writers nor spoiler_finish may
    // run.
    if (!spoiler_start(name)) return;
    spoiler_underline(spoiler_title("Spell Spoiler (Skill Level 50) for %s").c_str());
    for (const power_list& list : spoiled_lists)
        write_list(list);
    spoiler_finish();
}
