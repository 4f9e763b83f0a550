// The character's skill values as the rest of the game reads them.
#pragma once

#include "foundation/types.h"

// Values are kept as skill level × SKILL_STEP.
#define SKILL_STEP 1000

// Skill flag: hidden again at every bonus recalculation.
#define SKILL_AUTO_HIDE 0x00000002

// The skills the engine knows by number (s_info records at these indexes).
#define SKILL_CONVEYANCE 1
#define SKILL_MANA 2
#define SKILL_FIRE 3
#define SKILL_AIR 4
#define SKILL_WATER 5
#define SKILL_NATURE 6
#define SKILL_EARTH 7
#define SKILL_SYMBIOTIC 8
#define SKILL_MUSIC 9
#define SKILL_DIVINATION 10
#define SKILL_TEMPORAL 11
#define SKILL_DRUID 12
#define SKILL_DAEMON 13
#define SKILL_META 14
#define SKILL_MAGIC 15
#define SKILL_COMBAT 16
#define SKILL_MASTERY 17
#define SKILL_SWORD 18
#define SKILL_AXE 19
#define SKILL_POLEARM 20
#define SKILL_HAFTED 21
#define SKILL_BACKSTAB 22
#define SKILL_ARCHERY 23
#define SKILL_SLING 24
#define SKILL_BOW 25
#define SKILL_XBOW 26
#define SKILL_BOOMERANG 27
#define SKILL_SPIRITUALITY 28
#define SKILL_MINDCRAFT 29
#define SKILL_MISC 30
#define SKILL_NECROMANCY 31
#define SKILL_MIMICRY 32
#define SKILL_ANTIMAGIC 33
#define SKILL_RUNECRAFT 34
#define SKILL_SNEAK 35
#define SKILL_STEALTH 36
#define SKILL_DISARMING 37
#define SKILL_ALCHEMY 39
#define SKILL_STEALING 40
#define SKILL_SORCERY 41
#define SKILL_HAND 42
#define SKILL_THAUMATURGY 43
#define SKILL_SUMMON 44
#define SKILL_SPELL 45
#define SKILL_DODGE 46
#define SKILL_BEAR 47
#define SKILL_LORE 48
#define SKILL_PRESERVATION 49
#define SKILL_POSSESSION 50
#define SKILL_MIND 51
#define SKILL_CRITS 52
#define SKILL_PRAY 53
#define SKILL_LEARN 54
#define SKILL_UDUN 55
#define SKILL_DEVICE 56
#define SKILL_STUN 57
#define SKILL_BOULDER 58
#define SKILL_GEOMANCY 59

// The whole skill level of s_info entry s; 0 for an index outside the loaded skills.
int get_skill(int skill);
// n scaled by the skill's value out of the most a skill reaches (50 points): n × value / 50000.
int get_skill_scale(int skill, int n);
#define SKILL_MAX 50000
// Skill flags.
#define SKILL_HIDDEN 0x00000001
#define SKILL_RANDOM_GAIN 0x00000004

// The skill whose name matches without regard to case; -1 when none.
int find_skill_i(const char* name);
// The starting value and modifier of a skill: the global lines, then race, subrace, class and specialty.
void calc_start_skill(s32* value, s32* mod, int skill);
// Stores them and hides the skill when its data flags it hidden.
void init_skill_value(s32 value, s32 mod, int skill);
// Gives every skill its starting value and modifier (character creation).
void init_start_skills();
// Grants the thaumaturgy spells the skill has grown to; init only counts them (at creation and on the
// screen).
void recalc_skills(bool init);
// A new character's random-spell list starts empty, so no thaumaturgy spell counts as granted yet.
void recalc_skills_forget_grants();

// The melee styles, in menu order.
#define MELEE_STYLES 3
extern const int melee_style_skills[MELEE_STYLES];
extern const char* const melee_style_names[MELEE_STYLES];
// The position of the chosen style in the list, 0 when it is none of them.
int get_melee_style();
// How many styles are usable (a value above 0 and not hidden), marking which.
int get_melee_skills(bool usable[MELEE_STYLES]);
// The weapon style, or the first usable style in list order.
void default_melee_style();
// The style menu; takes the weapons off for the new style.
void choose_melee_style();
// The random skill gain: four skills offered, one learned.
void do_get_new_skill();
// The skill-action menu: the action number chosen, -1 for none.
int choose_skill_action();
// The skill-action command.
void do_cmd_activate_skill();
