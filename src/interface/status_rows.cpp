// The status screen's flag table, its column headings, and the rows and cells its pages are made of.
#include "interface/status_screen.h"

#include <cstring>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/screen_text.h"
#include "interface/character_sheet.h"
#include "interface/format_stat.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "player/player_type.h"

// Collects the flags of worn items and of the character into one table, then draws rows of one
// cell per present entry. This base column is shared by labels and cells and must be set by the
// caller before a row is drawn. status_collect_flags has to run first, as the row functions read
// its table and skip entries not marked present. Empty slots take no column, so headings and cells
// line up only because both walk the entries in the same order.
s32 status_column_base = 0;

namespace {

// The worn object an entry stands for; null for the character's entry and empty slots.
const object_type* entry_object(int i) {
    // Entries past the equipment slots have no item, and this test keeps them from indexing the
    // inventory.
    if (i >= INVEN_TOOL - INVEN_WIELD + 1) return nullptr;
    const object_type* o = &player->inventory_real[INVEN_WIELD + i];
    return o->k_idx ? o : nullptr;
}

bool present(status_flag_table table, int i) {
    return table[i][STATUS_PRESENT] != 0;
}

bool has(status_flag_table table, int i, int w, u32 m) {
    return (table[i][w] & m) != 0;
}

void put_cell(byte colour, const char* text, int row, int col) {
    c_put_str(colour, text, row, col);
}

void put_label(byte colour, const char* label, int row) {
    c_put_str(colour, label, row, status_column_base);
}

// Calls cell(entry, column) for every present entry in entry order.
template <typename F> void each_present(status_flag_table table, F cell) {
    // The 11 columns before the cells hold the label. With slots 0 and 3 worn and base 0, the
    // cells fall in columns 11 and 12, and the character's in 13.
    int col = status_column_base + 11;
    for (int i = 0; i < STATUS_ENTRIES; i++)
        if (present(table, i)) cell(i, col++);
}

} // namespace

void status_collect_flags(int first_column, status_flag_table table) {
    // Uses the type's size because an array parameter is a pointer, and sizeof(table) would clear
    // just a few bytes.
    std::memset(table, 0, sizeof(status_flag_table));
    int c = first_column;
    for (int slot = INVEN_WIELD; slot <= INVEN_TOOL; slot++) {
        const object_type* o = &player->inventory_real[slot];
        if (!o->k_idx) continue;
        // Turns the slot number into a character code: slot 24 would give 97, the letter 'a'.
        char letter[2] = {char(slot + 73), '\0'};
        c_put_str(TERM_WHITE, letter, 2, c++);
        u32* e = table[slot - INVEN_WIELD];
        // The ESP flags come last in the call but are stored in word 0, where the page tables look
        // for them.
        object_flags(o, &e[1], &e[2], &e[3], &e[4], &e[5], &e[0]);
        e[STATUS_PRESENT] = 1;
    }
    // The character's column follows the last worn item, wherever that falls.
    c_put_str(TERM_WHITE, "@", 2, c);
    u32* me = table[STATUS_CHARACTER];
    player_intrinsic_flags(&me[1], &me[2], &me[3], &me[4], &me[5], &me[0]);
    me[STATUS_PRESENT] = 1;
}

void status_cell_flag(bool set, int row, int col) {
    if (set)
        put_cell(TERM_L_BLUE, "+", row, col);
    else
        put_cell(TERM_WHITE, ".", row, col);
}

void status_cell_pair(bool strong, bool weak, int row, int col) {
    if (strong)
        put_cell(TERM_L_BLUE, "*", row, col);
    else
        status_cell_flag(weak, row, col);
}

// No minus sign: red says the number is negative; past one digit a "*".
void status_cell_number(s32 n, int row, int col) {
    if (n == 0) {
        put_cell(TERM_WHITE, ".", row, col);
        return;
    }
    long magnitude = n < 0 ? -long(n) : long(n);
    // -3 is drawn as a red "3" and 12 as a green "*", so a cell is always one character wide.
    const char* text = magnitude > 9 ? "*" : format_shared("%ld", magnitude);
    put_cell(n > 0 ? TERM_GREEN : TERM_RED, text, row, col);
}

void status_row_flag(const char* label, int w, u32 m, int row, status_flag_table table) {
    put_label(TERM_L_GREEN, label, row);
    each_present(table, [&](int i, int col) { status_cell_flag(has(table, i, w, m), row, col); });
}

void status_row_pair(const char* label, int w1, u32 m1, int w2, u32 m2, int row, status_flag_table table) {
    put_label(TERM_L_GREEN, label, row);
    each_present(table, [&](int i, int col) {
        status_cell_pair(has(table, i, w1, m1), has(table, i, w2, m2), row, col);
    });
}

void status_row_pval(const char* label, int w, u32 m, int row, status_flag_table table) {
    put_label(TERM_L_GREEN, label, row);
    each_present(table, [&](int i, int col) {
        const object_type* o = entry_object(i);
        if (!has(table, i, w, m))
            put_cell(TERM_WHITE, ".", row, col);
        else if (o)
            status_cell_number(o->pval, row, col);
        else
            put_cell(TERM_YELLOW, "*", row, col);
    });
}

void status_row_sum(const char* label, const int* w, const u32* m, const int* weight, int row,
                    status_flag_table table) {
    put_label(TERM_L_GREEN, label, row);
    each_present(table, [&](int i, int col) {
        s32 sum = 0;
        // Weight is tested before the flag, so unused places are never looked up.
        for (int k = 0; k < 4 && weight[k]; k++)
            if (has(table, i, w[k], m[k])) sum += weight[k];
        status_cell_number(sum, row, col);
    });
}

void status_row_stat(const char* label, int s, u32 bit, int row, status_flag_table table) {
    char value[32];
    format_stat(player->stat_use[s], value);
    // The value starts 4 columns in, leaving room for a three-letter label and 7 columns before
    // the first cell.
    c_put_str(TERM_L_GREEN, value, row, status_column_base + 4);
    bool sustained_by_object = false;
    each_present(table, [&](int i, int col) {
        // Sustain bits are the lowest bits of the second flag word in stat order, so stat 2 tests
        // mask 4.
        bool sustain = has(table, i, 2, 1U << s);
        const object_type* o = entry_object(i);
        // The character's own sustain colours its cell but doesn't count for the label.
        if (o && sustain) sustained_by_object = true;
        byte plain = sustain ? TERM_L_BLUE : TERM_WHITE;
        if (!has(table, i, 1, bit))
            put_cell(plain, ".", row, col);
        else if (o)
            status_cell_number(o->pval, row, col);
        else
            put_cell(sustain ? TERM_L_BLUE : TERM_YELLOW, "*", row, col);
    });
    // Drawn last, because its colour is known only after every item has been looked at.
    put_label(sustained_by_object ? TERM_L_BLUE : TERM_L_RED, label, row);
}

void status_row_bonus(const char* label, int which, int row, status_flag_table table) {
    put_label(TERM_L_GREEN, label, row);
    each_present(table, [&](int i, int col) {
        const object_type* o = entry_object(i);
        // Zero which reads to-hit, anything else to-damage; the character's entry has no item and
        // counts as 0.
        s32 n = o ? (which ? o->to_d : o->to_h) : 0;
        if (n)
            status_cell_number(n, row, col);
        else
            put_cell(TERM_WHITE, ".", row, col);
    });
}
