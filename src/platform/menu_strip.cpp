// Drawing the menu strip and its drop-downs, and moving through them by key.
#include "platform/menu_strip.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/font_face.h"
#include "platform/key_encoder.h"

namespace {

// Nothing about the layout is stored: positions are worked out anew from the font's cell size and
// the menu's texts. Drawing and hit testing share title_x, dropdown_width and dropdown_line, so a
// click lands on what was drawn as long as both get the same font. The menu_cursor belongs to the
// caller; the click and key functions change it, and menu_strip_draw shows it.
const u32 menu_face = 0xC0C0C0, menu_text = 0x000000, menu_grey = 0x808080, menu_mark = 0x000080,
          menu_mark_text = 0xFFFFFF;

// Without a font the layout falls back to cells of 8 x 13 pixels, so measuring still works
// although canvas_text then draws nothing.
int font_w(const font_face* f) {
    return f ? f->width() : 8;
}

int font_h(const font_face* f) {
    return f ? f->height() : 13;
}

// The text without the '&' that marks a mnemonic.
std::string menu_plain(const char* text) {
    std::string out;
    for (const char* c = text; c && *c; c++)
        if (*c != '&') out += *c;
    return out;
}

// Returns where the title's text starts, not its box. Each title takes its letters plus one cell
// on either side: with 8-pixel cells "File" starts at 8 and "Window" at 8 + (4 + 2) * 8 = 56.
// Callers subtract one cell to get the box.
int title_x(const font_face* f, int title) {
    int x = font_w(f);
    for (int i = 0; i < title; i++)
        x += (static_cast<int>(menu_plain(menu_titles()[i].text).size()) + 2) * font_w(f);
    return x;
}

const std::vector<menu_entry>& cursor_items(const menu_cursor& c) {
    return menu_titles()[c.title].items;
}

int dropdown_line(const font_face* f) {
    return font_h(f) + 2;
}

// Two of the four extra cells lie before the text, where the check mark goes, and two after it; an
// entry with a list needs two more for " >". The File list is widest at "Show score", 10 letters,
// so it takes 14 cells. A separator's missing text counts as empty.
int dropdown_width(const font_face* f, const std::vector<menu_entry>& items) {
    size_t widest = 0;
    for (const menu_entry& e : items)
        widest = std::max(widest, menu_plain(e.text).size() + (e.items.empty() ? 0 : 2));
    return static_cast<int>(widest + 4) * font_w(f);
}

// The entry of a drop-down drawn at (left, top) under pixel (x, y); -1 for none or a separator.
int dropdown_entry_at(const font_face* f, const std::vector<menu_entry>& items, int left, int top, int x, int y) {
    // The extra pixel at the top is the frame's. Turning away smaller y here also keeps the
    // division below from rounding a negative value up to entry 0.
    if (x < left || x >= left + dropdown_width(f, items) || y < top + 1) return -1;
    const int i = (y - top - 1) / dropdown_line(f);
    return i < static_cast<int>(items.size()) && items[size_t(i)].text ? i : -1;
}

// Draws one drop-down list at (x, y); returns its width.
int dropdown_draw(pixel_canvas* c, const font_face* f, int x, int y, const std::vector<menu_entry>& items,
                  int selected) {
    int w = dropdown_width(f, items), line = dropdown_line(f);
    c->fill({x, y, w, static_cast<int>(items.size()) * line + 2}, menu_face);
    c->frame({x, y, w, static_cast<int>(items.size()) * line + 2}, menu_text);
    for (size_t i = 0; i < items.size(); i++) {
        const menu_entry& e = items[i];
        int ly = y + 1 + static_cast<int>(i) * line;
        if (!e.text) {
            c->fill({x + 2, ly + line / 2, w - 4, 1}, menu_grey);
            continue;
        }
        bool on = static_cast<int>(i) == selected;
        if (on) c->fill({x + 1, ly, w - 2, line}, menu_mark);
        // An entry with a list has command 0, which setup_menus never enables, so it counts as
        // usable because of its list.
        bool usable = !e.items.empty() || menu_enabled(e.command);
        u32 colour = on ? menu_mark_text : usable ? menu_text : menu_grey;
        if (e.items.empty() && menu_checked(e.command))
            canvas_text(c, f, x + font_w(f) / 2, ly + 1, "*", colour);
        std::string text = menu_plain(e.text) + (e.items.empty() ? "" : " >");
        canvas_text(c, f, x + 2 * font_w(f), ly + 1, text.c_str(), colour);
    }
    return w;
}

// The next entry from `at` in direction `dir` that is not a separator.
int entry_step(const std::vector<menu_entry>& items, int at, int dir) {
    int n = static_cast<int>(items.size());
    for (int i = 1; i <= n; i++) {
        int k = ((at + dir * i) % n + n) % n;
        if (items[k].text) return k;
    }
    return at;
}

} // namespace

void canvas_text(pixel_canvas* c, const font_face* font, int x, int y, const char* text, u32 colour) {
    if (!font) return;
    // The cast to byte keeps characters above 127 from becoming negative glyph numbers.
    for (size_t i = 0; text[i]; i++)
        c->glyph(font->glyph(static_cast<byte>(text[i])), x + static_cast<int>(i) * font->width(), y, colour,
                 {0, 0, c->width(), c->height()});
}

// The boxes adjoin from pixel 0 on, so only a position left of the strip or past the last title
// gives -1.
int menu_strip_title_at(const font_face* font, int x) {
    for (size_t i = 0; i < menu_titles().size(); i++) {
        int left = title_x(font, static_cast<int>(i)) - font_w(font);
        int width = (static_cast<int>(menu_plain(menu_titles()[i].text).size()) + 2) * font_w(font);
        if (x >= left && x < left + width) return static_cast<int>(i);
    }
    return -1;
}

int menu_strip_height(const font_face* font) {
    return font_h(font) + 4;
}

void menu_strip_draw(pixel_canvas* strip, pixel_canvas* below, const font_face* font,
                     const menu_cursor* open) {
    strip->fill({0, 0, strip->width(), strip->height()}, menu_face);
    for (size_t i = 0; i < menu_titles().size(); i++) {
        int x = title_x(font, static_cast<int>(i));
        std::string text = menu_plain(menu_titles()[i].text);
        bool on = open && open->title == static_cast<int>(i);
        if (on)
            strip->fill(
                {x - font_w(font), 0, (static_cast<int>(text.size()) + 2) * font_w(font), strip->height()},
                menu_mark);
        canvas_text(strip, font, x, 2, text.c_str(), on ? menu_mark_text : menu_text);
    }
    if (!open || !below) return;
    const std::vector<menu_entry>& items = cursor_items(*open);
    int x = title_x(font, open->title) - font_w(font);
    int w = dropdown_draw(below, font, x, 0, items, open->item);
    // The sub-menu stands to the right of the drop-down, its top level with the entry that opened
    // it. menu_cursor_click uses the same offsets, so the two must change together.
    if (open->sub >= 0)
        dropdown_draw(below, font, x + w, open->item * dropdown_line(font), items[open->item].items, open->sub);
}

menu_step menu_cursor_click(menu_cursor* c, const font_face* font, int x, int y, int* command) {
    if (y < 0) {
        const int title = menu_strip_title_at(font, x);
        // A click on the title that is already open closes the menu, and so does one beside the
        // titles.
        if (title < 0 || title == c->title) return menu_step::closed;
        *c = menu_cursor{.title = title, .item = 0, .sub = -1};
        return menu_step::stay;
    }
    const std::vector<menu_entry>& items = cursor_items(*c);
    const int left = title_x(font, c->title) - font_w(font), w = dropdown_width(font, items);
    const menu_entry* chosen = nullptr;
    if (c->sub >= 0) {
        const std::vector<menu_entry>& list = items[size_t(c->item)].items;
        const int at = dropdown_entry_at(font, list, left + w, c->item * dropdown_line(font), x, y);
        if (at >= 0) {
            c->sub = at;
            chosen = &list[size_t(at)];
        }
    }
    // A click that misses the sub-menu is tried on the drop-down it belongs to. Separators count
    // as misses, so clicking one closes the whole menu.
    if (!chosen) {
        const int at = dropdown_entry_at(font, items, left, 0, x, y);
        if (at < 0) return menu_step::closed;
        c->item = at;
        // Closing the sub-menu first matters when the click goes from an entry with an open list
        // to a plain one.
        c->sub = -1;
        chosen = &items[size_t(at)];
        if (!chosen->items.empty()) {
            c->sub = 0;
            return menu_step::stay;
        }
    }
    // A disabled entry takes the highlight but leaves the menu open and *command untouched.
    if (!menu_enabled(chosen->command)) return menu_step::stay;
    *command = chosen->command;
    return menu_step::chosen;
}

menu_step menu_cursor_key(menu_cursor* c, const platform_key& key, int* command) {
    int titles = static_cast<int>(menu_titles().size());
    const std::vector<menu_entry>& items = cursor_items(*c);
    switch (key.vk) {
    case VKEY_ESCAPE:
        if (c->sub < 0) return menu_step::closed;
        c->sub = -1;
        return menu_step::stay;
    case VKEY_LEFT:
    case VKEY_RIGHT:
        if (c->sub >= 0 && key.vk == VKEY_LEFT) {
            c->sub = -1;
            return menu_step::stay;
        }
        // Right on an entry with a list of its own ("Graphics >") opens it, as Return does.
        if (c->sub < 0 && key.vk == VKEY_RIGHT && !items[c->item].items.empty()) {
            c->sub = 0;
            return menu_step::stay;
        }
        // Right inside a sub-menu also comes here and goes on to the next title. Adding titles - 1
        // steps left without a negative operand: with four titles, left from 0 gives 3 % 4 = 3.
        c->title = (c->title + (key.vk == VKEY_LEFT ? titles - 1 : 1)) % titles;
        c->item = 0;
        c->sub = -1;
        return menu_step::stay;
    case VKEY_UP:
    case VKEY_DOWN: {
        int dir = key.vk == VKEY_UP ? -1 : 1;
        // The arrows move in the innermost open list; the drop-down's own entry stays put while
        // its sub-menu is open.
        if (c->sub >= 0)
            c->sub = entry_step(items[c->item].items, c->sub, dir);
        else
            c->item = entry_step(items, c->item, dir);
        return menu_step::stay;
    }
    case VKEY_RETURN: {
        const menu_entry& e = c->sub >= 0 ? items[c->item].items[c->sub] : items[c->item];
        if (!e.items.empty()) {
            c->sub = 0;
            return menu_step::stay;
        }
        // The text test keeps a separator from being chosen should the cursor ever stand on one.
        if (!e.text || !menu_enabled(e.command)) return menu_step::stay;
        *command = e.command;
        return menu_step::chosen;
    }
    default:
        return menu_step::stay;
    }
}
