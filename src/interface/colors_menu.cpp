// The colour menu: loading preference files, dumping and changing the palette, and the gamma correction.
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/pref_file.h"
#include "interface/color_dump.h"
#include "interface/commands.h"
#include "platform/display.h"
#include "platform/system_names.h"

namespace {

// The colour being edited, kept between uses of the menu.
int color_cursor = 0;

// The front end takes the palette and gamma as they are now.
void colors_react() {
    Term_xtra(TERM_XTRA_REACT, 0);
    Term_redraw();
}

void color_menu_draw() {
    Term_clear();
    prt("Interact with Colors", 2, 0);
    prt("(1) Load a user pref file", 4, 5);
    prt("(2) Dump colors", 5, 5);
    prt("(3) Modify colors", 6, 5);
    prt("(4) Gamma correction", 7, 5);
    prt("Command: ", 8, 0);
}

bool ask_color_file(char* name, size_t size) {
    prt("File: ", 10, 0);
    format_into(name, size, "user-%s.prf", OSTVALE_SYS);
    return askfor_aux(name, 70);
}

bool color_load_file() {
    prt("Command: Load a user pref file", 8, 0);
    char name[81];
    if (!ask_color_file(name, sizeof name)) return false;
    process_pref_file(name);
    colors_react();
    return true;
}

bool color_dump() {
    prt("Command: Dump colors", 8, 0);
    char name[81];
    if (!ask_color_file(name, sizeof name)) return false;
    if (dump_colors_to_file(name) == 0) msg_print("Dumped color redefinitions.");
    return true;
}

// The sixteen colour numbers at row 22, each in its own colour; with the sample row when `sample` is set.
void draw_color_numbers(bool sample) {
    for (int i = 0; i < 16; i++) {
        if (sample) Term_putstr(4 * i, 20, -1, byte(color_cursor), "###");
        Term_putstr(4 * i, 22, -1, byte(i), format_shared("%3d", i));
    }
}

void color_modify_draw() {
    clear_from(10);
    draw_color_numbers(true);
    const byte* c = color_table[color_cursor];
    Term_putstr(5, 10, -1, TERM_WHITE,
                format_shared("Color = %d, Name = %s", color_cursor,
                              color_cursor < 16 ? color_table_names[color_cursor] : "undefined"));
    Term_putstr(5, 12, -1, TERM_WHITE,
                format_shared("K = 0x%02x / R,G,B = 0x%02x,0x%02x,0x%02x", int(c[0]), int(c[1]), int(c[2]),
                              int(c[3])));
    prt("Command (n/N/k/K/r/R/g/G/b/B): ", 14, 0);
}

// Raises (lower case) or lowers (upper case) one byte of the edited entry, wrapping.
void color_modify_key(char k) {
    static const char letters[] = "krgb";
    if (k == 'n') color_cursor = (color_cursor + 1) % COLOR_TABLE_SIZE;
    if (k == 'N') color_cursor = (color_cursor + COLOR_TABLE_SIZE - 1) % COLOR_TABLE_SIZE;
    for (int i = 0; i < 4; i++) {
        if (k == letters[i]) color_table[color_cursor][i]++;
        if (k == letters[i] - 'a' + 'A') color_table[color_cursor][i]--;
    }
}

void color_modify() {
    prt("Command: Modify colors", 8, 0);
    for (;;) {
        color_modify_draw();
        char k = inkey();
        if (k == KEY_ESCAPE) return;
        color_modify_key(k);
        colors_react();
    }
}

// d is the gamma in tenths, held within 1.0 to 2.5; 1.0 is no correction at all.
void gamma_correction() {
    prt("Command: Gamma correction", 8, 0);
    int d = gamma_value ? 2560 / gamma_value : 10;
    d = d < 10 ? 10 : d > 25 ? 25 : d;
    for (;;) {
        clear_from(10);
        draw_color_numbers(false);
        Term_putstr(5, 10, -1, TERM_WHITE, format_shared("Gamma = %d.%d", d / 10, d % 10));
        prt("Command (g/G): ", 12, 0);
        char k = inkey();
        if (k == KEY_ESCAPE) return;
        if (k != 'g' && k != 'G') continue;
        if (k == 'g' && d < 25) d++;
        if (k == 'G' && d > 10) d--;
        gamma_value = d == 10 ? 0 : u16(2560 / d);
        colors_react();
    }
}

bool color_menu_key(char k) {
    switch (k) {
    case '1':
        return color_load_file();
    case '2':
        return color_dump();
    case '3':
        color_modify();
        return true;
    case '4':
        gamma_correction();
        return true;
    default:
        ring_error_bell();
        return false;
    }
}

} // namespace

void do_cmd_colors() {
    screen_save();
    for (;;) {
        color_menu_draw();
        char k = inkey();
        if (k == KEY_ESCAPE) break;
        if (color_menu_key(k)) msg_print(nullptr);
    }
    screen_load();
}
