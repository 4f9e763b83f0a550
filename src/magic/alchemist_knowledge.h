// What an alchemist knows how to make, and how that knowledge grows.
#pragma once

#include "foundation/types.h"

struct object_type;

#define ALCHEMIST_EGO_WORDS 32
#define ALCHEMIST_FLAG_WORDS 6

// One bit per ego index the alchemist can add.
extern u32 alchemist_known_egos[ALCHEMIST_EGO_WORDS];
// The five object flag words and the ESP word: artifact flags the alchemist can put on an item.
extern u32 alchemist_known_flags[ALCHEMIST_FLAG_WORDS];
// The next skill level whose lessons are still to be given.
extern s32 alchemist_gained;

bool alchemist_knows_ego(int e_idx);

// Marks the object's kind as fully known and lets an alchemist learn its abilities; FALSE without the
// alchemy skill.
bool alchemist_learn_object(object_type* o_ptr);
// Learns the ego and every ego with a recipe that shares the last word of its name.
void alchemist_learn_ego(int e_idx);
// Every kind with a recipe up to that level becomes known to an alchemist.
void alchemist_learn_level_recipes(int level);
void alchemist_gain_level(int level);
// Gives every lesson up to the current alchemy skill not given yet.
void alchemist_check_levels();
// A new character knows nothing yet and has had no lesson.
void alchemist_knowledge_reset();
