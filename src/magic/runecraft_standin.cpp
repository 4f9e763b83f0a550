// Stand-in until runecraft is built: no rune spell is cast and none costs mana.
#include "magic/runecraft.h"

s32 cast_runespell(rune_spell_type*, int) {
    return 0;
}
