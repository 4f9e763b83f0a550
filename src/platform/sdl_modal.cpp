// The window backend's own modal pieces: the menu opened from the strip, and the file chooser drawn
// over the main window.
#include <algorithm>
#include <cstring>
#include <dirent.h>

#include "foundation/text_helpers.h"
#include "platform/font_face.h"
#include "platform/key_encoder.h"
#include "platform/menu_strip.h"
#include "platform/sdl_backend.h"
#include "platform/term_fonts.h"

// Runs two modal loops over the main window, one for the menu and one for picking a file. Each
// turn copies the window's cells, draws the pop-up on the copy, presents it and blocks for input,
// so the real cells are never drawn over. On leaving, both mark the whole window dirty and present
// it, which wipes the pop-up from the screen. A chosen menu command is queued on the pending
// events, while a chosen file goes straight back to the caller.
void sdl_backend::open_menu(char mnemonic) {
    if (!valid(0)) return;
    menu_cursor cursor;
    const std::vector<menu_title>& titles = menu_titles();
    for (size_t i = 0; i < titles.size(); i++)
        if (titles[i].mnemonic == mnemonic) cursor.title = static_cast<int>(i);
    setup_menus();
    for (;;) {
        // The drop-downs are drawn over a copy: the game's cells come back when the menu closes.
        pixel_canvas over = windows[0].cells;
        menu_strip_draw(&windows[0].strip, &over, term_font(0), &cursor);
        present_with(0, over, true);
        platform_key key;
        int command = 0, x = 0, y = 0;
        bool clicked = false;
        // When no more input can come, the menu closes without a command instead of looping for
        // ever.
        if (!wait_menu_input(&key, &clicked, &x, &y)) break;
        // Clicks arrive in window pixels, but the drop-downs are drawn on the cells below the
        // strip, so the strip's height is taken off; a click on the strip itself gets a negative
        // y.
        menu_step step = clicked ? menu_cursor_click(&cursor, term_font(0), x, y - strip_height(), &command)
                                 : menu_cursor_key(&cursor, key, &command);
        if (step == menu_step::stay) continue;
        if (step == menu_step::chosen) {
            platform_event ev{};
            ev.kind = platform_event_kind::menu;
            ev.command = command;
            pending.push_back(ev);
        }
        break;
    }
    windows[0].all_dirty = true;
    present(0);
}

namespace {

bool name_has_suffix(const std::string& name, const char* suffix) {
    size_t n = std::strlen(suffix);
    // The name must be longer than the suffix, so a file called just ".fon" is not listed for
    // ".fon".
    return name.size() > n && string_icmp(name.c_str() + name.size() - n, suffix) == 0;
}

std::vector<std::string> chooser_files(const char* dir, const char* suffix) {
    std::vector<std::string> names;
    // A directory that cannot be opened gives an empty list, which choose_file treats as nothing
    // to choose.
    if (DIR* d = opendir(dir)) {
        while (const dirent* e = readdir(d))
            if (name_has_suffix(e->d_name, suffix)) names.emplace_back(e->d_name);
        closedir(d);
    }
    // readdir promises no order, so sorting keeps the list the same from one opening to the next.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

bool sdl_backend::choose_file(const char* dir, const char* suffix, const char* current, std::string* chosen) {
    std::vector<std::string> names = chooser_files(dir, suffix);
    if (!valid(0) || names.empty()) return false;
    const font_face* font = term_font(0);
    int line = font ? font->height() + 2 : 15, at = 0;
    for (size_t i = 0; i < names.size(); i++)
        if (string_icmp(names[i].c_str(), current) == 0) at = static_cast<int>(i);
    for (;;) {
        pixel_canvas over = windows[0].cells;
        // One line more than title and names: 3 files at line height 15 make a box 75 high, with
        // names at y 23, 38 and 53.
        int w = 30 * (font ? font->width() : 8), h = (static_cast<int>(names.size()) + 2) * line;
        over.fill({8, 8, w, h}, 0xC0C0C0);
        over.frame({8, 8, w, h}, 0);
        canvas_text(&over, font, 16, 9, "Font file:", 0);
        for (size_t i = 0; i < names.size(); i++) {
            int y = 8 + static_cast<int>(i + 1) * line;
            bool on = static_cast<int>(i) == at;
            if (on) over.fill({9, y, w - 2, line}, 0x000080);
            canvas_text(&over, font, 16, y + 1, names[i].c_str(), on ? 0xFFFFFF : 0);
        }
        present_with(0, over, true);
        platform_key key;
        if (!wait_key(&key) || key.vk == VKEY_ESCAPE) break;
        int n = static_cast<int>(names.size());
        // Adding n before the modulo keeps the index from going negative: from 0 of 3 names, Up
        // gives (0 + 3 - 1) % 3 = 2.
        if (key.vk == VKEY_UP) at = (at + n - 1) % n;
        if (key.vk == VKEY_DOWN) at = (at + 1) % n;
        if (key.vk == VKEY_RETURN) {
            *chosen = std::string(dir) + "/" + names[at];
            windows[0].all_dirty = true;
            present(0);
            return true;
        }
    }
    windows[0].all_dirty = true;
    present(0);
    return false;
}
