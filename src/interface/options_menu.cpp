// The options menu: its entries, the two numeric settings and the dump prompt.
#include "interface/options_menu.h"

#include <cctype>

#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/play_game.h"
#include "interface/commands.h"
#include "interface/option_dump.h"
#include "interface/option_settings.h"
#include "interface/savefile_names.h"
#include "interface/window_flags_menu.h"
#include "magic/projection.h"
#include "objects/automatizer.h"
#include "player/player_type.h"

byte hp_warn_level = 0;

namespace {

struct menu_line {
    int row;
    const char* text;
};

const menu_line menu_lines[] = {
    {.row = 4, .text = "(1) User Interface Options"}, {.row = 5, .text = "(2) Disturbance Options"},
    {.row = 6, .text = "(3) Game-Play Options"},      {.row = 7, .text = "(4) Efficiency Options"},
    {.row = 8, .text = "(5) Vyre Options"},           {.row = 9, .text = "(6) Birth Options(read only)"},
    {.row = 10, .text = "(D) Base Delay Factor"},     {.row = 11, .text = "(H) Hitpoint Warning"},
    {.row = 12, .text = "(A) Autosave Options"},      {.row = 14, .text = "(T) Automatizer"},
    {.row = 16, .text = "(W) Window Flags"},          {.row = 18, .text = "(C) Cheating Options"},
    {.row = 20, .text = "(U) Dump Options setting"},  {.row = 21, .text = "(O) Load Options setting"},
};

const char* const page_titles[] = {
    "User Interface Options", "Disturbance Options", "Game-Play Options",
    "Efficiency Options",     "Vyre Options",
};

void options_menu_draw() {
    Term_clear();
    prt("Vyre options", 2, 0);
    for (const menu_line& line : menu_lines)
        prt(line.text, line.row, 5);
    prt("Command: ", 22, 0);
}

// A digit from 0 to 9 into the setting until Escape; the shown line is redrawn by `show` each time.
void options_digit_loop(byte* setting, void (*show)(byte)) {
    for (;;) {
        show(*setting);
        char k = inkey();
        if (k == KEY_ESCAPE) {
            prt("", 0, 0);
            return;
        }
        if (std::isdigit(byte(k)))
            *setting = byte(k - '0');
        else
            ring_error_bell();
    }
}

void show_delay(byte factor) {
    prt(format_shared("Current base delay factor: %d (%d msec)", int(factor), factor * factor * factor), 22,
        0);
    prt("Delay Factor (0-9 or ESC to accept): ", 23, 0);
}

void show_hitpoint_warning(byte level) {
    prt(format_shared("Current hitpoint warning: %d0%%", int(level)), 22, 0);
    prt("Hitpoint Warning (0-9 or ESC to accept): ", 20, 0);
}

// False when the prompt was abandoned.
bool options_dump_prompt() {
    prt("Command: Append options to a file", 21, 0);
    prt("File: ", 23, 0);
    char name[81];
    format_into(name, sizeof name, "%s.prf", savefile_base);
    if (!askfor_aux(name, 80)) return false;
    msg_print(dump_options_to_file(name) ? "Failed!" : "Done.");
    return true;
}

// One key of the menu; false for Escape. *flush is cleared for the actions that leave the message line.
bool options_menu_key(char k, bool* flush) {
    *flush = true;
    if (k >= '1' && k <= '5') {
        do_cmd_options_aux(k - '0', page_titles[k - '1']);
        return true;
    }
    switch (k) {
    case '6':
        do_cmd_options_aux(6, "Birth Options(read only)", true);
        return true;
    case 'D':
    case 'd':
        prt("Command: Base Delay Factor", 21, 0);
        options_digit_loop(&delay_factor, show_delay);
        *flush = false;
        return true;
    case 'H':
    case 'h':
        prt("Command: Hitpoint Warning", 18, 0);
        options_digit_loop(&hp_warn_level, show_hitpoint_warning);
        *flush = false;
        return true;
    case 'A':
    case 'a':
        do_cmd_autosave_options("Autosave");
        return true;
    case 'T':
    case 't':
        do_cmd_automatizer();
        return true;
    case 'W':
    case 'w':
        do_cmd_window_flags();
        return true;
    case 'C':
        do_cmd_cheat_options("Cheaters never win");
        return true;
    case 'U':
    case 'u':
        *flush = options_dump_prompt();
        return true;
    case 'O':
    case 'o':
        load_pref_file_prompt(21);
        return true;
    case KEY_ESCAPE:
        return false;
    default:
        ring_error_bell();
        return true;
    }
}

} // namespace

// The window flags can give the main screen a new size on a shared screen; the copy put back then holds
// the map as drawn for the old size, so the main screen (when it is what shows) is drawn again whole.
void do_cmd_options() {
    int old_w = 0, old_h = 0;
    Term_get_size(&old_w, &old_h);
    screen_save();
    for (;;) {
        options_menu_draw();
        bool flush = true;
        if (!options_menu_key(inkey(), &flush)) break;
        if (flush) msg_print(nullptr);
    }
    screen_load();
    stub_options_changed(player->reserved_flag);
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    if ((w != old_w || h != old_h) && !full_screen_active) do_cmd_redraw();
}
