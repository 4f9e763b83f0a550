// Stand-in until monster learning is built: monsters forget what they saw.
#include "monsters/monster_learn.h"

void monster_learn_resist(int, int) {}
