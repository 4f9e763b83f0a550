// Stat values as text.
#include "interface/format_stat.h"

#include "foundation/format.h"
#include "gamedata/options.h"

// Turns a stat into six-character text, counting what lies above 18 as hundredths: 93 is 18 plus
// 75, shown as " 18/75", or as 25 (18 + 75 / 10) with linear_stats.
void format_stat(int value, char* out) {
    const size_t size = 7;
    if (value < 19) {
        format_into(out, size, "    %2d", value);
        return;
    }
    int hundredths = value - 18;
    if (linear_stats) {
        format_into(out, size, "    %2d", hundredths >= 220 ? 40 : 18 + hundredths / 10);
    } else if (hundredths < 100) {
        format_into(out, size, " 18/%02d", hundredths);
    } else if (hundredths < 220) {
        format_into(out, size, "18/%03d", hundredths);
    } else {
        format_into(out, size, "18/%3s", "***");
    }
}
