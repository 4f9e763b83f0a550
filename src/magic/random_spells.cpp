// Random spells. Stand-in until the magic subsystem builds them: the count grows, no spell is made.
#include "magic/random_spells.h"

int random_spell_count;

void gain_random_spell(int) {
    if (random_spell_count < MAX_RANDOM_SPELLS) random_spell_count++;
}
