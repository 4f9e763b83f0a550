// The table of lasting-effect slots.
#include "cave/lasting_effects.h"

// Hands out slots from a fixed table in which a nonzero time is the only mark of use, so clearing
// time frees a slot and leaves its other fields stale until new_effect overwrites them.
effect_type effects[MAX_EFFECTS];

void effects_free_all() {
    for (effect_type& e : effects)
        e.time = 0;
}

int find_free_effect() {
    for (int i = 1; i < MAX_EFFECTS; i++)
        if (!effects[i].time) return i;
    return -1;
}

int new_effect(int type, int dam, int time, int cy, int cx, int rad, u32 flags) {
    int i = find_free_effect();
    if (i < 0) return -1;
    effect_type& e = effects[i];
    e.type = static_cast<s16>(type);
    e.dam = static_cast<s16>(dam);
    e.time = static_cast<s16>(time);
    e.cy = static_cast<s16>(cy);
    e.cx = static_cast<s16>(cx);
    e.rad = static_cast<s16>(rad);
    e.flags = flags;
    return i;
}
