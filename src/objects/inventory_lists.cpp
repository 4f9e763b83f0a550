// The item tester, the quality colour of names, and the pack, equipment and floor lists.
#include "objects/inventory_lists.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "gamedata/pref_tables.h"
#include "interface/window_flags.h"
#include "objects/equipment_slots.h"
#include "objects/item_labels.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"
#include "platform/display.h"
#include "player/pending_work.h"
#include "player/skills.h"
#include "player/player_type.h"
#include "player/skills.h"

// Decides which items count for the current choice and draws the lists of the pack, the equipment
// and a floor pile. Commands set the tester variables before they prompt; item_tester_okay reads
// them, and the lists use it to drop items or, when everything is asked for, to show them without
// a label. A list first gathers its texts to find the widest, then places its column and draws the
// entries over cleared lines. In a window it starts at row 0 and blanks the rest; on the main
// screen it starts at row 1.
bool (*item_tester_hook)(const object_type* o_ptr) = nullptr;
byte item_tester_tval = 0;
byte item_tester_all = 0;

namespace {

// At least 1 even when zoom_factor is 0, because callers divide by it and take remainders by
// tile_width.
int zoom() {
    return use_zoom ? std::max<int>(zoom_factor, 1) : 1;
}
int tile_width() {
    return (use_bigtile ? 2 : 1) * zoom();
}
byte tval_colour(const object_type* o) {
    return tval_attr_table[o->tval & 127];
}

struct list_entry {
    int slot;      // label source; -1 none
    bool labelled; // passes the tester
    std::string text;
    byte colour;
    const object_type* o;
};

// Writes a name through text_out from a column, wrapping before wrap (0 none).
void write_wrapped(byte colour, const char* text, int row, int col, int wrap) {
    // Wrap and indent are globals shared with other text_out callers, so they are put back at the
    // end. The indent equals the start column, which lines wrapped text up under the name.
    int saved_wrap = text_out_wrap, saved_indent = text_out_indent;
    text_out_hook = text_out_screen_hook;
    text_out_wrap = wrap;
    text_out_indent = col;
    Term_gotoxy(col, row);
    text_out_c(colour, text);
    text_out_wrap = saved_wrap, text_out_indent = saved_indent;
}

void write_weight(const object_type* o, int row, int col) {
    char w[32];
    // Weights are in tenths of a pound and the whole stack is shown: three items of 25 make 75,
    // printed as 7.5 lb.
    s32 total = o->weight * o->number;
    format_into(w, sizeof w, "%3d.%1d lb", total / 10, total % 10);
    put_str_white(w, row, col);
}

bool must_use_two_hands(const object_type* w) {
    return object_flag_word(w, 3) & TR4_MUST2H;
}

// Clears the line from col - 2 (from 0 at column 0).
void clear_entry_line(int row, int col) {
    prt("", row, col ? col - 2 : 0);
}

} // namespace

// The picture of an object in a list: its record's colour for a random artifact, its flavour when it
// has one, else its kind's glyph.
void draw_picture(int x, int y, const object_type* o) {
    const object_kind* k = object_kind_of(o);
    byte a = k->x_attr;
    char c = k->x_char;
    if (o->tval == TV_RANDART && o->sval < MAX_RANDARTS)
        a = random_artifacts[o->sval].attr;
    else if (k->flavor)
        a = static_cast<byte>(k->flavor & 15);
    // A picture wider or taller than one cell first fills its cells: picture cells for a tile colour
    // (high bit), white blanks otherwise.
    if (use_bigtile || zoom() > 1) {
        for (int dy = 0; dy < zoom(); dy++)
            for (int dx = 0; dx < tile_width(); dx++) {
                if (a & 0x80)
                    Term_putch(x + dx, y + dy, 255, static_cast<char>(255));
                else
                    Term_putch(x + dx, y + dy, TERM_WHITE, ' ');
            }
    }
    Term_putch(x, y, a, c);
}

bool item_tester_okay(const object_type* o_ptr) {
    // item_tester_all lets even empty slots and gold through. Without it those are turned away
    // first, so the hook is not called on an empty slot.
    if (item_tester_all) return true;
    if (!o_ptr->k_idx || o_ptr->tval == TV_GOLD) return false;
    if (item_tester_tval && o_ptr->tval != item_tester_tval) return false;
    return item_tester_hook ? item_tester_hook(o_ptr) : true;
}

byte object_name_color(const object_type* o_ptr) {
    if (!object_is_known(o_ptr)) return TERM_SLATE;
    // Later tests override earlier ones, so the order ranks the colours: an artifact that belongs
    // to a set ends up green, not yellow, and violet wins over both once IDENT_MENTAL is set on an
    // ultimate one.
    byte colour = TERM_WHITE;
    if (o_ptr->name2 || o_ptr->name2b) colour = TERM_L_BLUE;
    if (object_is_artifact(o_ptr)) colour = TERM_YELLOW;
    if (const artifact_type* a = object_artifact(o_ptr)) {
        if (a->set >= 0) colour = TERM_GREEN;
        if ((a->flags4 & TR4_ULTIMATE) && (o_ptr->ident & IDENT_MENTAL)) colour = TERM_VIOLET;
    }
    return colour;
}

bool floor_items_at(int* list, int* count, int y, int x, int mode) {
    *count = 0;
    // Mode bit 1 keeps items the tester accepts, 2 keeps marked ones and 4 stops at the first
    // match. The count is zeroed before this check, so a caller that ignores the result, as
    // show_floor does, still reads a valid count. True means the grid could be searched, even if
    // nothing was found. The list needs room for FLOOR_LIST_MAX entries.
    if (!cave_grid || !o_list || !in_bounds_inner(y, x)) return false;
    int steps = 0;
    // A sound chain has no more links than o_list has entries, so steps ends the walk if the links
    // form a loop.
    for (s16 o = cave_grid[y][x].o_idx; o > 0 && o < max_o_idx && steps < max_o_idx; steps++) {
        const object_type* o_ptr = &o_list[o];
        s16 next = o_ptr->next_o_idx;
        bool skip = ((mode & 1) && !item_tester_okay(o_ptr)) || ((mode & 2) && !o_ptr->marked);
        if (!skip) {
            list[(*count)++] = o;
            if ((mode & 4) || *count >= FLOOR_LIST_MAX) break;
        }
        o = next;
    }
    return true;
}

void draw_inven_list(bool in_window, bool everything) {
    int wid, hgt;
    Term_get_size(&wid, &hgt);
    int offset = in_window ? 0 : 1;
    int graph = show_inven_graph ? (use_bigtile ? 4 : 2) * zoom() : 0;
    int limit = (show_weights ? 67 : 76) - graph;
    int last = -1;
    // Finds the last filled slot, so that the empty ones after it get no row even when everything
    // is shown.
    for (int i = 0; i < INVEN_PACK; i++)
        if (player->inventory_real[i].k_idx) last = i;
    std::vector<list_entry> entries;
    int width = in_window ? 79 : 29;
    for (int i = 0; i <= last; i++) {
        object_type* o = &player->inventory_real[i];
        bool ok = item_tester_okay(o);
        if (!ok && !everything) continue;
        char name[OBJECT_NAME_SIZE];
        object_desc_buf(name, o, 1, 3);
        std::string text(name);
        if (static_cast<int>(text.size()) > limit) text.resize(limit);
        // Label and margins take 5 columns and the weight 9 more: a name of 40 letters with its
        // weight and no picture needs 54.
        int len = static_cast<int>(text.size()) + (show_weights ? 14 : 5) + graph;
        width = std::max(width, len);
        entries.push_back({i, ok, text, tval_colour(o), o});
    }
    int col = 0;
    // Right-aligned when it fits: wid 80 and width 54 give column 25. The next line rounds down to
    // a multiple of the tile width, so tiles two cells wide make it 24.
    if (!in_window) col = (wid - 4 >= width) ? wid - width - 1 : 0;
    col -= col % tile_width();
    bool zoomed = use_zoom && show_inven_graph;
    int step = zoomed ? zoom() : 1;
    int j = 0;
    for (const list_entry& e : entries) {
        int row = j * step + offset;
        clear_entry_line(row, col);
        if (zoomed) clear_entry_line(row + 1, col);
        // Blanks stand in for the label of an item the tester refused, so it cannot be picked by
        // letter but its name still lines up.
        char label[4] = "  ";
        if (e.labelled) format_into(label, sizeof label, "%c)", index_to_label(e.slot));
        c_put_str(object_name_color(e.o), label, row, col);
        int text_col = col + 3;
        if (show_inven_graph) {
            draw_picture(col + 3, row, e.o);
            text_col += graph;
        }
        if (zoomed)
            write_wrapped(e.colour, e.text.c_str(), row, col + 2 * zoom() + 4, show_weights ? wid - 8 : 0);
        else
            c_put_str(e.colour, e.text.c_str(), row, text_col);
        if (show_weights) {
            int weight_col = in_window ? wid - 8 : wid - 9;
            if (zoomed) weight_col = wid - ((wid - 2) % tile_width()) - 9;
            write_weight(e.o, row, weight_col);
        }
        j++;
    }
    int next_row = j * step + offset;
    if (!in_window && j && next_row < hgt) clear_entry_line(next_row, col);
    if (in_window)
        for (int r = next_row; r < hgt; r++)
            prt("", r, 0);
}

void draw_equip_list(bool in_window, bool everything) {
    int wid, hgt;
    Term_get_size(&wid, &hgt);
    int offset = in_window ? 0 : 1;
    bool zoomed = show_equip_graph && use_zoom;
    // With labels, pictures and zoom the weight goes below the name instead of at the row's end.
    bool weight_below = show_labels && zoomed;
    int limit = show_labels ? 60 : 76;
    if (show_weights && !weight_below) limit -= 9;
    if (zoomed) limit -= zoom() * (use_bigtile ? 2 : 1);
    int graph = show_equip_graph ? tile_width() : 0;
    std::vector<list_entry> entries;
    int width = in_window ? 79 : 29;
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++) {
        int part = player->body_slots[slot - INVEN_WIELD];
        // Zero means the player's body has no such part, so the slot gets no row at all.
        if (!part) continue;
        if (slot == INVEN_CARRY && get_skill(SKILL_SYMBIOTIC) <= 0) continue;
        object_type* o = &player->inventory_real[slot];
        list_entry e{slot, true, "", TERM_WHITE, o};
        // An arm slot is paired with the weapon 15 slots before it; a slot too low for that gets
        // none. If the arm is empty and its weapon needs both hands, the row names that weapon
        // instead of an empty slot.
        const object_type* weapon = (slot - 15 >= INVEN_WIELD) ? &player->inventory_real[slot - 15] : nullptr;
        if (!o->k_idx && part == INVEN_ARM && weapon && weapon->k_idx && must_use_two_hands(weapon)) {
            char name[OBJECT_NAME_SIZE];
            object_desc_buf(name, const_cast<object_type*>(weapon), 1, 3);
            e.text = std::string("(two handed) ") + name, e.colour = TERM_L_RED;
        } else if (!o->k_idx && part == INVEN_WIELD) {
            // The clamp keeps the index within the MELEE_STYLES names. This row and the two-handed
            // one skip the tester, so they are shown with a label whatever it is set to.
            int style = std::clamp(get_melee_style(), 0, MELEE_STYLES - 1);
            e.text = std::string("(") + melee_style_names[style] + ")", e.colour = TERM_L_BLUE;
        } else {
            bool ok = item_tester_okay(o);
            if (!ok && !everything) continue;
            e.labelled = ok;
            char name[OBJECT_NAME_SIZE];
            object_desc_buf(name, o, 1, 3);
            e.text = name, e.colour = tval_colour(o);
        }
        if (static_cast<int>(e.text.size()) > limit) e.text.resize(limit);
        // A zoomed name can wrap beside its tall picture, so it is reckoned as narrower: 60
        // letters at zoom 2 count as 30 columns.
        int text_len = static_cast<int>(e.text.size()) / (zoomed ? zoom() : 1);
        int len = text_len + 5 + (show_labels ? 16 : 0) + (show_weights && !weight_below ? 9 : 0) + graph;
        width = std::max(width, len);
        entries.push_back(e);
        if (entries.size() >= 21) break;
    }
    int col = 0;
    if (!in_window) {
        // Picks the column just before a tile boundary counted from column 13: wid 80, width 46
        // and tiles two cells wide give c = 34, and 34 - 21 % 2 - 1 = 32. A result below 13 falls
        // back to the left edge.
        int c = wid - width;
        col = c - ((c - 13) % tile_width()) - 1;
        if (col < 13) col = 0;
    }
    int step = zoomed ? zoom() : 1;
    int j = 0;
    for (const list_entry& e : entries) {
        int row = j * step + offset;
        clear_entry_line(row, col);
        if (zoomed) clear_entry_line(row + 1, col);
        char label[4] = "  ";
        if (e.labelled) format_into(label, sizeof label, "%c)", index_to_label(e.slot));
        c_put_str(e.o->k_idx ? object_name_color(e.o) : TERM_WHITE, label, row, col);
        int name_col = col + 3;
        if (show_equip_graph) {
            // An empty slot gets no picture, but its name still moves over so that the columns
            // line up.
            if (e.o->k_idx) draw_picture(col + 2, row, e.o);
            name_col = col + tile_width() + 2;
        }
        if (show_labels) {
            char title[32];
            format_into(title, sizeof title, "%-14s: ", slot_title(e.slot));
            put_str_white(title, row, name_col);
            name_col += 16;
        }
        write_wrapped(e.colour, e.text.c_str(), row, name_col, show_weights && !weight_below ? wid - 8 : 0);
        if (show_weights && e.o->k_idx) {
            if (weight_below) {
                char w[32];
                s32 total = e.o->weight * e.o->number;
                format_into(w, sizeof w, "(%d.%d lb)", total / 10, total % 10);
                put_str_white(w, row + 1, col + tile_width() + 2);
            } else {
                write_weight(e.o, row, in_window ? wid - 8 : wid - 9);
            }
        }
        j++;
    }
    int next_row = j * step + offset;
    if (!in_window && j > 0 && j < 23) clear_entry_line(next_row, col);
    if (in_window)
        for (int r = next_row; r < hgt; r++)
            prt("", r, 0);
}

void display_inven() {
    // With inventory_no_move set, items the tester refuses stay listed without a label; show_inven
    // leaves them out.
    draw_inven_list(true, inventory_no_move);
}
void display_equip() {
    draw_equip_list(true, inventory_no_move);
}
void show_inven(bool in_window) {
    draw_inven_list(in_window, false);
}
void show_equip(bool in_window) {
    draw_equip_list(in_window, false);
}

void show_floor(int y, int x) {
    int list[FLOOR_LIST_MAX], count;
    floor_items_at(list, &count, y, x, 1);
    int limit = show_weights ? 67 : 76;
    std::vector<std::string> names;
    int width = 29;
    for (int i = 0; i < count; i++) {
        char name[OBJECT_NAME_SIZE];
        object_desc_buf(name, &o_list[list[i]], 1, 3);
        std::string text(name);
        if (static_cast<int>(text.size()) > limit) text.resize(limit);
        width = std::max(width, static_cast<int>(text.size()) + (show_weights ? 14 : 5));
        names.push_back(text);
    }
    // A width of 54 starts at column 25; from 77 on the list takes the whole line.
    int col = width < 77 ? 79 - width : 0;
    for (int i = 0; i < count; i++) {
        int row = i + 1;
        clear_entry_line(row, col);
        char label[4];
        // The letter stands for the place in the filtered list, not for the object's index in
        // o_list.
        format_into(label, sizeof label, "%c)", index_to_label(i));
        put_str_white(label, row, col);
        c_put_str(tval_colour(&o_list[list[i]]), names[i].c_str(), row, col + 3);
        if (show_weights) write_weight(&o_list[list[i]], row, 71);
    }
    if (count > 0 && count < 23) clear_entry_line(count + 1, col);
}

void toggle_inven_equip() {
    for (int w = 0; w < WINDOW_FLAG_WINDOWS; w++) {
        if (!term_windows[w]) continue;
        // The pack is tested first, so a window with both flags ends up with the equipment alone.
        // Setting the same bit in player->window asks for the new content to be drawn.
        if (window_flag[w] & PW_INVEN) {
            window_flag[w] = (window_flag[w] & ~PW_INVEN) | PW_EQUIP;
            player->window |= PW_EQUIP;
        } else if (window_flag[w] & PW_EQUIP) {
            window_flag[w] = (window_flag[w] & ~PW_EQUIP) | PW_INVEN;
            player->window |= PW_INVEN;
        }
    }
}
