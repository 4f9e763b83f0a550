// The visual menu: loading preference files, dumping and changing the glyphs of monsters, objects and
// terrain, and resetting them.
#include <cstdio>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/pref_file.h"
#include "interface/commands.h"
#include "interface/visual_tables.h"
#include "objects/flavors.h"
#include "platform/display.h"
#include "platform/system_names.h"

namespace {

// Runs a full-screen menu that loads a preference file, dumps a glyph table, edits one, or resets
// the glyphs. The command loop draws the menu, reads a key and passes it to a dispatcher, which
// hands the dump and edit routines one of three table descriptors, so the same code serves
// monsters, objects and terrain. The editor works through pointers into the records, so a change
// takes effect at once and there is no undo step on Escape. Each table's cursor lives outside the
// menu and keeps its place between visits.
const char* const visual_menu_lines[] = {
    "(1) Load a user pref file",
    "(2) Dump monster attr/chars",
    "(3) Dump object attr/chars",
    "(4) Dump feature attr/chars",
    "(5) (unused)",
    "(6) Change monster attr/chars",
    "(7) Change object attr/chars",
    "(8) Change feature attr/chars",
    "(9) (unused)",
    "(0) Reset visuals",
};

void visual_menu_draw() {
    Term_clear();
    prt("Interact with Visuals", 2, 0);
    for (int i = 0; i < 10; i++)
        prt(visual_menu_lines[i], 4 + i, 5);
    prt("Command: ", 15, 0);
}

// "File: " at the row, default "user-<system>.prf"; false when the prompt was abandoned.
bool ask_visual_file(char* name, size_t size, int row) {
    prt("File: ", row, 0);
    // The default is written before the editor runs, because the editor starts from the text
    // already in the buffer. The callers' 81 bytes leave room for 70 typed characters and the
    // terminator.
    format_into(name, size, "user-%s.prf", OSTVALE_SYS);
    return askfor_aux(name, 70);
}

bool visual_load_file() {
    prt("Command: Load a user pref file", 15, 0);
    char name[81];
    if (!ask_visual_file(name, sizeof name, 17)) return false;
    process_pref_file(name);
    return true;
}

// The result tells whether a name was entered, not how the dump went; the success message depends
// on the writer returning 0.
bool visual_dump(const glyph_table& table) {
    prt(format_shared("Command: Dump %s attr/chars", table.noun), 15, 0);
    char name[81];
    if (!ask_visual_file(name, sizeof name, 17)) return false;
    if (dump_glyph_table(table, name) == 0) msg_printf("Dumped %s attr/chars.", table.noun);
    return true;
}

// The "<< ? >>" sample with the glyph itself in its middle; with big tiles the glyph's second cell too.
void draw_glyph_sample(int row, byte a, char c) {
    Term_putstr(40, row, -1, TERM_WHITE, "<< ? >>");
    // The sample starts in column 40, so its question mark stands in column 43 and is overwritten
    // here.
    Term_putch(43, row, a, c);
    if (use_bigtile) {
        // An attribute with the high bit set denotes a graphic tile, whose second cell takes the
        // 255/-1 filler pair; a plain character gets a blank there instead.
        if (a & 0x80)
            Term_putch(44, row, 255, char(-1));
        else
            Term_putch(44, row, TERM_WHITE, ' ');
    }
}

void glyph_edit_draw(const glyph_table& table, int i) {
    glyph_fields g = table.fields(i);
    // The name is both padded and cut to 40 characters. The edit loop does not clear the screen
    // between records, so a short name has to cover the longer one drawn before it.
    Term_putstr(5, 17, -1, TERM_WHITE, format_shared("%s = %d, Name = %-40.40s", table.label, i, g.name));
    // The character goes through byte before it is widened, so that a value above 127 prints as
    // 128 to 255 even where char is signed.
    Term_putstr(
        10, 19, -1, TERM_WHITE,
        format_shared("Default attr/char = %3u / %3u", unsigned(*g.d_attr), unsigned(byte(*g.d_char))));
    draw_glyph_sample(19, *g.d_attr, *g.d_char);
    Term_putstr(
        10, 20, -1, TERM_WHITE,
        format_shared("Current attr/char = %3u / %3u", unsigned(*g.x_attr), unsigned(byte(*g.x_char))));
    draw_glyph_sample(20, *g.x_attr, *g.x_char);
    prt(table.can_restore ? "Command (n/N/a/A/c/C/d): " : "Command (n/N/a/A/c/C): ", 22, 0);
}

// One key of the edit loop on record i; the attribute and character wrap as bytes.
void glyph_edit_key(const glyph_table& table, char k) {
    // A reference into the table's own cursor, so 'n' and 'N' move the stored position. The modulo
    // below needs a count above zero, which glyph_edit checks before its loop.
    int& i = *table.cursor;
    int n = table.count();
    glyph_fields g = table.fields(i);
    switch (k) {
    case 'n':
        i = (i + 1) % n;
        break;
    case 'N':
        // Adding n first keeps the operand from going negative: with 5 records, record 0 steps
        // back to (0 + 5 - 1) % 5 = 4.
        i = (i + n - 1) % n;
        break;
    case 'a':
        *g.x_attr = byte(*g.x_attr + 1);
        break;
    case 'A':
        *g.x_attr = byte(*g.x_attr - 1);
        break;
    case 'c':
        *g.x_char = char(byte(*g.x_char) + 1);
        break;
    case 'C':
        *g.x_char = char(byte(*g.x_char) - 1);
        break;
    case 'd':
        if (!table.can_restore) break;
        *g.x_attr = *g.d_attr;
        *g.x_char = *g.d_char;
        break;
    default:
        break;
    }
}

void glyph_edit(const glyph_table& table) {
    prt(format_shared("Command: Change %s attr/chars", table.noun), 15, 0);
    if (table.count() <= 0) return;
    // The cursor outlives the menu, so it is checked against the present count before it is used
    // to fetch a record.
    if (*table.cursor >= table.count()) *table.cursor = 0;
    for (;;) {
        glyph_edit_draw(table, *table.cursor);
        char k = inkey();
        if (k == KEY_ESCAPE) {
            msg_print(nullptr);
            return;
        }
        glyph_edit_key(table, k);
    }
}

// True asks the caller to flush the message line before the menu is redrawn; an abandoned file
// prompt or an unknown key gives false. Keys 5 and 9, listed as unused, end in the default case
// and beep.
bool visual_menu_key(char k) {
    switch (k) {
    case '0':
        reset_visuals();
        msg_print("Visual attr/char tables reset.");
        return true;
    case '1':
        return visual_load_file();
    case '2':
        return visual_dump(monster_glyphs);
    case '3':
        return visual_dump(object_glyphs);
    case '4':
        return visual_dump(feature_glyphs);
    case '6':
        glyph_edit(monster_glyphs);
        return true;
    case '7':
        glyph_edit(object_glyphs);
        return true;
    case '8':
        glyph_edit(feature_glyphs);
        return true;
    default:
        ring_error_bell();
        return false;
    }
}

} // namespace

void do_cmd_visuals() {
    screen_save();
    for (;;) {
        visual_menu_draw();
        char k = inkey();
        // Escape is the one way out of the loop, so the saved screen is restored exactly once.
        if (k == KEY_ESCAPE) break;
        if (visual_menu_key(k)) msg_print(nullptr);
    }
    screen_load();
}
