// Writing the palette as "V:" preference lines; an all-zero entry is left out.
#include "interface/color_dump.h"

#include <string>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "interface/pref_dump.h"

// Builds the whole block of text in memory, then hands it to pref_dump_append in one call and
// returns that result. An entry gives a name comment and a line such as V:1:0x00:0xFF:0xFF:0xFF;
// from index 16 up the name is "unknown".
int dump_colors_to_file(const char* file) {
    std::string text = "\n\n# Color redefinitions\n\n";
    for (int i = 0; i < COLOR_TABLE_SIZE; i++) {
        const byte* c = color_table[i];
        if (!c[0] && !c[1] && !c[2] && !c[3]) continue;
        text += format_shared("# Color '%s'\n", i < 16 ? color_table_names[i] : "unknown");
        text += format_shared("V:%d:0x%02X:0x%02X:0x%02X:0x%02X\n\n", i, int(c[0]), int(c[1]), int(c[2]),
                              int(c[3]));
    }
    text += "\n\n\n\n";
    return pref_dump_append(file, text);
}
