// The skills screen, where skill points are spent, and the skill section of the character dump.
#pragma once

#include <cstdio>
#include <vector>

#include "foundation/types.h"

// One listed skill and its depth in the tree.
struct skill_list_entry {
    int skill;
    int depth;
};

// A skill is visible in wizard mode, with a value or modifier, or when a child of it is.
bool skill_visible(int skill);
// The listed tree in order; all_open lists every branch (the dump), else only the opened ones.
std::vector<skill_list_entry> skill_tree_list(bool all_open);

// The points spent on the screen before they are kept.
struct skill_screen_state {
    std::vector<s32> value, invested, wizard;
    std::vector<u16> mod;
    std::vector<s16> rate;
    s16 points = 0;
};
skill_screen_state skill_screen_open();
// Every value from the copies, the points invested and the influences of the invested skills; an
// exclusive partner of an invested skill gets its points back and its value cleared.
void skill_screen_recompute(skill_screen_state& st);
// Invests a point: false (with the box) past the level limit, false without points, modifier or room.
bool skill_screen_raise(skill_screen_state& st, int skill);
// Takes back a point invested on this screen.
bool skill_screen_lower(skill_screen_state& st, int skill);

void do_cmd_skill();
void dump_skills(FILE* file);
