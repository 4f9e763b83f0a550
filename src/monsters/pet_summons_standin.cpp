// Stand-in until the interface services place pets by race: no pet comes.
#include "monsters/pet_summons.h"

void summon_race_as_pet(int, int) {}
