// The corruption bytes and the bridge to the scripts that define what each corruption is.
#include "player/corruptions.h"

#include <cstdio>
#include <cstring>

#include "foundation/format.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "player/player_type.h"

// Keeps one byte per corruption in the player record and hands gaining, losing and describing
// corruptions to the Lua scripts, as statements built in small text buffers. The count here sizes
// only the byte array; the queries ask the scripts for their own count each time and walk the
// indexes from 0 up to it.
s16 max_corruptions = 0;

void alloc_corruptions(s16 n) {
    if (n < 0) n = 0;
    // The old array is released with the old count, so max_corruptions may change only after this.
    // The old bytes are not carried over.
    mem_release_array(player->corruptions_aux, static_cast<size_t>(max_corruptions));
    player->corruptions_aux = mem_acquire_array<s8>(static_cast<size_t>(n));
    if (n) std::memset(player->corruptions_aux, 0, static_cast<size_t>(n));
    max_corruptions = n;
}

bool gain_corruption(int) {
    exec_lua("gain_corruption()");
    return false;
}

bool lose_corruption(int) {
    exec_lua("lose_corruption()");
    return false;
}

bool lose_all_corruptions() {
    exec_lua("lose_all_corruptions()");
    return false;
}

void roll_corruption_change() {
    // Of the rolls 0 to 99, 45 to 99 gain and 0 to 44 lose.
    if (rand_div_int(100) > 44)
        gain_corruption();
    else
        lose_corruption();
}

namespace {

bool player_has_corruption(int i) {
    char text[120];
    format_into(text, sizeof text,
                "if test_depend_corrupt(%d) == TRUE then return TRUE else return FALSE end", i);
    return exec_lua(text) != 0;
}

// The text a script expression about corruption i gives, formatted with i.
const char* corruption_text(const char* statement, int i) {
    // The statement must hold exactly one %d for the index and fit in 80 characters once
    // formatted.
    char text[80];
    format_into(text, sizeof text, statement, i);
    return string_exec_lua(text);
}

} // namespace

bool has_any_corruption() {
    int n = exec_lua("return __corruptions_max");
    for (int i = 0; i < n; i++)
        if (player_has_corruption(i)) return true;
    return false;
}

void dump_corruptions(FILE* file, bool colour) {
    static const char colour_letters[] = "dwsorgbuDWvyRGBU";
    if (!file) return;
    int n = exec_lua("return __corruptions_max");
    for (int i = 0; i < n; i++) {
        if (!player_has_corruption(i)) continue;
        char line[80];
        format_into(line, sizeof line, "return __corruptions[%d].color", i);
        int c = exec_lua(line);
        const char* name = corruption_text("return __corruptions[%d].name", i);
        // The colour indexes the 16 letters, so 4 gives 'r'; a value outside 0 to 15 falls back to
        // 'w'.
        if (colour)
            std::fprintf(file, "#####%c%s:\n", colour_letters[c >= 0 && c < 16 ? c : 1], name);
        else
            std::fprintf(file, "%s:\n", name);
        // The name is already written out here, so the two script strings are never needed at the
        // same time.
        std::fprintf(file, "%s\n", corruption_text("return __corruptions[%d].desc", i));
    }
}
