// The table of lasting-effect slots.
#include "cave/lasting_effects.h"

effect_type effects[MAX_EFFECTS];

void effects_free_all() {
    for (effect_type& e : effects)
        e.time = 0;
}
