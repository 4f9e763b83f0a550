// Monster names in messages: the name with its article, a pronoun, an indefinite word, possessives and
// reflexives, by what the player can see; a hallucinating player sees wrong names.
#pragma once

#include "monsters/monster_type.h"

#define DM_OBJECTIVE 0x01
#define DM_POSSESSIVE 0x02
#define DM_INDEFINITE_HIDDEN 0x04
#define DM_INDEFINITE_VISIBLE 0x08
#define DM_PRONOUN_HIDDEN 0x10
#define DM_PRONOUN_VISIBLE 0x20
#define DM_ASSUME_HIDDEN 0x40
#define DM_ASSUME_VISIBLE 0x80
#define DM_NO_HALLUCINATION 0x100

// Every caller's buffer holds at least this much; longer names are cut to fit.
#define MONSTER_DESC_SIZE 80

// The monster's name by mode into desc (MONSTER_DESC_SIZE characters).
void describe_monster(char* desc, const monster_type* m, int mode);
// The race's name with the ego's name before or after it.
void monster_race_name(char* desc, int r_idx, int ego);
// "a"/"an" and the race's name with the ego's name before or after it; a unique's name alone.
void monster_race_desc(char* desc, int r_idx, int ego);
