// The window events' effects on the windows' records and terminals.
#include "platform/window_events.h"

#include "foundation/exits.h"
#include "foundation/messages.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "interface/commands.h"
#include "platform/front_end.h"
#include "platform/menu.h"
#include "platform/term_windows.h"

namespace {

// Turns window-system events into changes to the window records and their terminals.
// window_events_deliver picks the handler by event kind, and a false answer lets
// term_windows_deliver treat the event as input. Pixel sizes become whole cells: 660 pixels with
// borders of 2 and 2 and 8-pixel tiles give 82. The resizing flag is set around backend calls that
// may report a size themselves, and the sized handlers ignore events while it is set. Handlers
// that draw select the window's terminal and then put the previous one back.
u32 window_cells(int pixels, u32 border_a, u32 border_b, u32 tile) {
    // Signed arithmetic, so a window smaller than its borders goes negative and is held to one
    // cell. The tile must not be zero.
    int n = (pixels - static_cast<int>(border_a + border_b)) / static_cast<int>(tile);
    return static_cast<u32>(n < 1 ? 1 : n > TERM_SIZE_MAX ? TERM_SIZE_MAX : n);
}

void sub_windows_show(bool shown) {
    for (int i = 1; i < TERM_WINDOWS_MAX; i++) {
        window_record& w = window_records[i];
        // Windows the user closed have visible cleared, so a restore does not bring them back.
        if (!w.visible || w.window_handle < 0) continue;
        w.resizing = TRUE;
        backend_current()->show_window(w.window_handle, shown);
        w.resizing = FALSE;
    }
}

} // namespace

void main_window_sized(int width, int height) {
    window_record* w = &window_records[0];
    if (w->resizing || w->window_handle < 0) return;
    u32 cols = window_cells(width, w->border_left, w->border_right, w->tile_wid);
    u32 rows = window_cells(height, w->border_top, w->border_bottom, w->tile_hgt);
    term_type* old = Term;
    // Only a changed cell count resizes the terminal.
    if (cols != w->cols || rows != w->rows) {
        w->cols = cols;
        w->rows = rows;
        Term_select(&w->term);
        Term_set_size(static_cast<int>(cols), static_cast<int>(rows));
    }
    // The window system has dropped what the window showed, whether the cell counts changed or not.
    Term_select(&w->term);
    Term_redraw();
    Term_select(old);
    sub_windows_show(true);
}

void list_window_sized(int i, int width, int height) {
    window_record* w = &window_records[i];
    if (w->resizing || w->window_handle < 0) return;
    // apply_window_size may cause another sized event for this window; the flag stops it from
    // starting over.
    w->resizing = TRUE;
    w->cols = window_cells(width, w->border_left, w->border_right, w->tile_wid);
    w->rows = window_cells(height, w->border_top, w->border_bottom, w->tile_hgt);
    // Snaps the size: 333 pixels with borders of 1 and 1 and 8-pixel tiles hold 41 cells, so the
    // width becomes 330 if the display has room.
    fit_window_size(w);
    apply_window_size(w);
    w->resizing = FALSE;
    term_type* old = Term;
    Term_select(&w->term);
    Term_redraw();
    Term_select(old);
}

void main_window_close() {
    if (game_started && character_ready) {
        message_shown = FALSE;
        do_cmd_save_game();
    }
    // Reached with or without a save.
    quit(nullptr);
}

void list_window_close(int i) {
    window_record* w = &window_records[i];
    backend_current()->show_window(w->window_handle, false);
    // Keeps sub_windows_show from showing it again.
    w->visible = FALSE;
}

bool window_events_deliver(const platform_event& ev) {
    bool sub = ev.window > 0 && ev.window < TERM_WINDOWS_MAX;
    switch (ev.kind) {
    case platform_event_kind::sized:
        if (sub)
            list_window_sized(ev.window, ev.width, ev.height);
        else if (ev.window == 0)
            main_window_sized(ev.width, ev.height);
        // A sized or close event with an unknown window number is also consumed, so it never
        // reaches the key handling.
        return true;
    case platform_event_kind::close:
        if (sub)
            list_window_close(ev.window);
        else if (ev.window == 0)
            main_window_close();
        return true;
    case platform_event_kind::minimise:
        sub_windows_show(false);
        return true;
    case platform_event_kind::restore:
        sub_windows_show(true);
        return true;
    case platform_event_kind::menu:
        process_menu_command(ev.command);
        return true;
    default:
        return false;
    }
}
