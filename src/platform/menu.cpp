// The menu's items, their enabling, and the commands behind them.
#include "platform/menu.h"

#include <cstdio>

#include "foundation/exits.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/file_paths.h"
#include "interface/commands.h"
#include "interface/file_viewer.h"
#include "interface/score_file.h"
#include "interface/score_screens.h"
#include "interface/window_flags.h"
#include "platform/display.h"
#include "platform/front_end.h"
#include "platform/react.h"
#include "platform/term_fonts.h"
#include "platform/term_windows.h"
#include "platform/xtra_paths.h"
#include "player/pending_work.h"

namespace {

// Both tables are indexed by command number and hold a snapshot. setup_menus fills them from the
// state of the game and its windows, and menu_enabled and menu_checked read them back for whoever
// draws or walks the menu. They start all false, so each command counts as disabled until
// setup_menus has run, and later changes show only after it runs again. process_menu_command does
// not consult them, so several handlers test the game's state themselves before acting.
bool menu_enabled_state[MENU_COMMAND_MAX];
bool menu_checked_state[MENU_COMMAND_MAX];

const char* const term_texts[TERM_WINDOWS_MAX] = {
    "Term-0 window", "Term-1 window", "Term-2 window", "Term-3 window",
    "Term-4 window", "Term-5 window", "Term-6 window", "Term-7 window",
};

// Each item's command is the base plus the window's index, so base 210 gives window 3 the command
// 213, which process_menu_command takes apart again. The group entry has command 0 like a
// separator, but its text and its items tell the two apart.
menu_entry window_group(const char* text, int base) {
    menu_entry group{0, text, {}};
    for (int i = 0; i < TERM_WINDOWS_MAX; i++)
        group.items.push_back({base + i, term_texts[i], {}});
    return group;
}

std::vector<menu_title> menu_build() {
    std::vector<menu_title> titles;
    titles.push_back(
        {"&File", 'F', {{110, "&Save", {}}, {0, nullptr, {}}, {120, "S&how score", {}}, {121, "E&xit", {}}}});
    menu_title window{
        "&Window", 'W', {window_group("&Visibility", 200), window_group("&Font", 210), {0, nullptr, {}}}};
    const char* groups[] = {"Perfect Display",     "Bizarre Display",      "Increase Tile Width",
                            "Decrease Tile Width", "Increase Tile Height", "Decrease Tile Height"};
    // The position in groups fixes the command: "Increase Tile Width" is g = 2, so its base is 240
    // and it arrives in menu_window_setting as case 4. Reordering the names means reordering those
    // cases as well.
    for (int g = 0; g < 6; g++)
        window.items.push_back(window_group(groups[g], 220 + 10 * g));
    titles.push_back(window);
    menu_entry graphics{0,
                        "&Graphics",
                        {{403, "ASCII &Text", {}},
                         {400, "&Old tiles", {}},
                         {401, "&New 16x16 tiles", {}},
                         {404, "&New 32x32 tiles", {}},
                         {0, nullptr, {}},
                         {408, "Double size tiles mode", {}},
                         {409, "&Bigtile mode", {}}}};
    titles.push_back({"&Options",
                      'O',
                      {graphics,
                       {402, "&Sound", {}},
                       {0, nullptr, {}},
                       {410, "Unused menu option", {}},
                       {411, "Activate Screensaver", {}}}});
    titles.push_back({"&Help", 'H', {{901, "&General", {}}, {902, "&Spoilers", {}}}});
    return titles;
}

// There is no range check here, so callers must pass commands from 0 to MENU_COMMAND_MAX - 1.
void menu_set(int command, bool enabled, bool checked) {
    menu_enabled_state[command] = enabled;
    menu_checked_state[command] = checked;
}

void menu_refuse() {
    log_line("You may not do that right now.");
}

// Save, and with `then_quit` the end of the program; false when refused.
bool menu_save(bool then_quit) {
    // A running game with a character can be saved only while it waits for a command, and that
    // holds for leaving too: a refused save also refuses the exit. Without a character there is
    // nothing to save, so a plain save is refused but an exit goes ahead.
    if (game_started && character_ready) {
        if (!waiting_for_command) {
            menu_refuse();
            return false;
        }
        message_shown = FALSE;
        do_cmd_save_game();
    } else if (!then_quit) {
        menu_refuse();
        return false;
    }
    if (then_quit) quit(nullptr);
    return true;
}

void menu_show_score() {
    if (!front_end_ready || full_screen_active || !game_started || !character_ready) {
        menu_refuse();
        return;
    }
    if (!score_file_open(0)) {
        msg_print("Score file is not available.");
        return;
    }
    // Clearing the flag makes the test at the top refuse a second request while the score is on
    // the screen. The refusals above return before this point, so they have nothing to restore.
    front_end_ready = FALSE;
    screen_save();
    Term_clear();
    predict_score();
    score_file_close();
    screen_load();
    Term_refresh();
    front_end_ready = TRUE;
}

void menu_toggle_window(int i) {
    // setup_menus leaves command 200 enabled, so the refusal to hide window 0 has to happen here.
    if (i == 0) {
        log_line("You are not allowed to do that!");
        return;
    }
    window_record* w = &window_records[i];
    w->visible = !w->visible;
    backend_current()->show_window(w->window_handle, w->visible);
    if (w->visible) redraw_term_window(w);
}

// The window-group commands 220..277: perfect, bizarre and the tile sizes.
void menu_window_setting(int group, int i) {
    window_record* w = &window_records[i];
    switch (group) {
    case 2:
        w->perfect = !w->perfect;
        // The tile size is matched only when the flag goes on. While it is on, setup_menus
        // disables the four size commands for this window.
        if (w->perfect) term_font_perfect_tiles(w);
        break;
    case 3:
        w->bizarre = !w->bizarre;
        break;
    case 4:
        w->tile_wid++;
        break;
    case 5:
        // Held to at least 1 (fit_window_size holds it too): the size handlers divide by it.
        if (w->tile_wid > 1) w->tile_wid--;
        break;
    case 6:
        w->tile_hgt++;
        break;
    case 7:
        if (w->tile_hgt > 1) w->tile_hgt--;
        break;
    }
    // Every group ends here, so a changed setting is first fitted and only then applied to the
    // window.
    fit_window_size(w);
    apply_window_size(w);
}

// The windows that show the map take cells of the new sheet's size, so the choice is seen: drawn into
// the font's cells, 16 x 16 tiles looked like the 8 x 8 ones.
void menu_cells_follow_tiles() {
    if (!react_draws_pixels) return;
    for (int i = 0; i < TERM_WINDOWS_MAX; i++) {
        // Window 0 always takes part; the others do only when their flags include the overhead
        // view.
        if (i != 0 && !(window_flag[i] & PW_OVERHEAD)) continue;
        window_record* w = &window_records[i];
        term_font_graphics_tiles(w);
        fit_window_size(w);
        apply_window_size(w);
    }
    // The terminals take the cell counts the display's room left them.
    react_to_settings();
}

void menu_graphics(int mode) {
    if (!waiting_for_command) return menu_refuse();
    byte before = graphics_in_effect;
    graphics_requested = static_cast<byte>(mode);
    react_to_settings();
    // The requested mode and the one in effect are separate variables, so the window sizes follow
    // only if the mode in effect really changed.
    if (graphics_in_effect != before) menu_cells_follow_tiles();
    // Puts a key with code 18 back for the game to read next. The test at the top ensures that the
    // game is waiting for a command at that point.
    Term_unget_key(18);
}

void menu_zoom_or_bigtile(bool zoom) {
    if (!waiting_for_command) return menu_refuse();
    if (zoom)
        use_zoom = !use_zoom;
    else
        bigtile_requested = !bigtile_requested;
    window_record* w = &window_records[0];
    // The Term_ calls act on the selected terminal, so the main window's is selected for the
    // resize and redraw, and the earlier one is put back afterwards.
    term_type* old = Term;
    Term_select(&w->term);
    Term_set_size(static_cast<int>(w->cols), static_cast<int>(w->rows));
    Term_redraw();
    Term_select(old);
}

// There is no help viewer of the system's own: the general help is the game's help index, shown by the
// game's file viewer between commands.
void menu_help(int command) {
    if (command == 901) {
        if (!waiting_for_command) return menu_refuse();
        screen_save();
        show_file("help.hlp", nullptr, 0, 0);
        screen_load();
        return;
    }
    // The path is built only for the message; no attempt is made to open the file.
    std::string path = help_dir + "/spoilers.hlp";
    format_log("Cannot find help file: %s", path.c_str());
    log_line("Use the online help files instead.");
}

} // namespace

// The list is built on the first call and kept until the program ends, so references to its titles
// and entries stay valid between calls.
const std::vector<menu_title>& menu_titles() {
    static const std::vector<menu_title> titles = menu_build();
    return titles;
}

void setup_menus() {
    menu_set(110, character_ready, false);
    menu_set(120, front_end_ready && character_ready && !full_screen_active, false);
    menu_set(121, true, false);
    for (int i = 0; i < TERM_WINDOWS_MAX; i++) {
        const window_record& w = window_records[i];
        menu_set(200 + i, true, w.visible);
        menu_set(210 + i, w.visible, false);
        menu_set(220 + i, w.visible, w.perfect);
        menu_set(230 + i, w.visible, w.bizarre);
        // The size commands 240 to 277 need a visible window that is not in perfect mode; the
        // other settings need only a visible one.
        for (int base = 240; base <= 270; base += 10)
            menu_set(base + i, w.visible && !w.perfect, false);
    }
    const int graphics_items[4] = {403, 400, 401, 404};
    // The position in graphics_items is the mode number, so mode 3 checks command 404. The mark
    // follows the requested mode, which may differ from the one in effect.
    for (int mode = 0; mode < 4; mode++)
        menu_set(graphics_items[mode], true, graphics_requested == mode);
    menu_set(408, true, use_zoom);
    menu_set(409, true, bigtile_requested);
    menu_set(402, true, sound_requested);
    menu_set(410, false, false);
    menu_set(411, true, false);
    menu_set(901, true, false);
    menu_set(902, true, false);
}

bool menu_enabled(int command) {
    return command >= 0 && command < MENU_COMMAND_MAX && menu_enabled_state[command];
}

bool menu_checked(int command) {
    return command >= 0 && command < MENU_COMMAND_MAX && menu_checked_state[command];
}

void process_menu_command(int command) {
    // The tens give the group and the last digit the window: 243 gives group 24 - 20 = 4 and
    // window 3, which widens that window's tiles. Smaller commands give a negative group, 110 for
    // instance -9, and the range test below keeps them out.
    int group = command / 10 - 20, i = command % 10;
    if (command >= 200 && command < 280 && i < TERM_WINDOWS_MAX) {
        if (group == 0) return menu_toggle_window(i);
        if (group == 1) return choose_term_font(&window_records[i]);
        return menu_window_setting(group, i);
    }
    switch (command) {
    case 110:
        menu_save(false);
        return;
    case 120:
        return menu_show_score();
    case 121:
        menu_save(true);
        return;
    case 403:
    case 400:
    case 401:
    case 404: {
        // This is the inverse of graphics_items in setup_menus: 400, 401 and 404 give modes 1, 2
        // and 3. The slots for 402 and 403 only fill the gap, since 402 has its own case and 403
        // is handled before the lookup.
        const int modes[5] = {1, 2, 0, 0, 3};
        return menu_graphics(command == 403 ? 0 : modes[command - 400]);
    }
    case 402:
        if (!waiting_for_command) return menu_refuse();
        sound_requested = !sound_requested;
        react_to_settings();
        Term_unget_key(18);
        return;
    case 408:
    case 409:
        return menu_zoom_or_bigtile(command == 408);
    case 901:
    case 902:
        return menu_help(command);
    default:
        return; // 410 and anything else; the screensaver (411) is left out
    }
}
