// The lasting-effect line that feature and dungeon records share: E:XdY:frequency:type.
#pragma once

#include "foundation/types.h"

// Reads the line (from its "E:") into the first free of `slots` effect slots: dice, sides, frequency in
// tenths and the projection type, given as a number or a name. 0, or a parse error code.
int read_effect_line(const char* line, s32* dice, s32* sides, s32* frequency, s32* type, int slots);

template <typename R> int read_effect_line(R* record, const char* line) {
    return read_effect_line(line, record->d_dice, record->d_side, record->d_frequency, record->d_type,
                            int(N_ELEMENTS(record->d_dice)));
}
