// Preference line letters: visuals of the info records, display tables, palette, keys, options and
// window flags. Every index is checked against its table before it is used.
#include "gamedata/pref_lines.h"

#include <cstring>

#include "foundation/colors.h"
#include "foundation/key_escapes.h"
#include "foundation/key_triggers.h"
#include "foundation/keymaps.h"
#include "foundation/macros.h"
#include "foundation/messages.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/pref_tables.h"
#include "gamedata/store_info.h"
#include "gamedata/tokenize.h"
#include "interface/window_flags.h"
#include "objects/cmdline_commands.h"

namespace {

// Carries out single preference lines, chosen by their first letter. process_pref_line asks
// pref_line_handler_for for a handler and gives it the text after "X:", which the handler may cut
// up in place; it returns 0 when the line is accepted and 1 when it is bad. Most glyph letters
// share glyph_line, which checks the index before it touches a record. The macro letters depend on
// order: an "A" line fills macro_action_buffer, and later "P" and "C" lines use what it holds
// then.
#define PREF_FIELDS_MAX 16

// Splits rest at ":" and "/" into exactly want numbers; false when there are fewer or more.
bool read_numbers(char* rest, int want, long* out) {
    // The split allows for more fields than a caller wants, so that surplus ones are counted and
    // refused. A caller may want at most PREF_FIELDS_MAX numbers.
    char* fields[PREF_FIELDS_MAX];
    if (tokenize(rest, PREF_FIELDS_MAX, fields, ':', '/') != want) return false;
    for (int i = 0; i < want; i++)
        if (!token_number(fields[i], &out[i])) return false;
    return true;
}

// A record's glyph, each part changed only when the line gives it nonzero.
template <typename Attr, typename Char> void set_glyph(Attr& attr, Char& chr, long a, long c) {
    // For example, "5:0:64" changes only the character of entry 5 and leaves its colour alone.
    if (a) attr = Attr(a);
    if (c) chr = Char(c);
}

// "index:attr:char" into entry index of a table of count records; the index must lie inside it.
template <typename Record, typename Apply>
int glyph_line(char* rest, Record* table, long count, Apply apply) {
    long n[3];
    if (!read_numbers(rest, 3, n)) return 1;
    // The index is compared while still a long, so a huge number cannot be narrowed into the valid
    // range. A table that is not loaded makes the line an error.
    if (!table || n[0] < 0 || n[0] >= count) return 1;
    apply(table[n[0]], n[1], n[2]);
    return 0;
}

int line_race(char* rest) {
    return glyph_line(rest, r_info, max_r_idx,
                      [](monster_race& r, long a, long c) { set_glyph(r.x_attr, r.x_char, a, c); });
}

int line_kind(char* rest) {
    return glyph_line(rest, k_info, max_k_idx,
                      [](object_kind& k, long a, long c) { set_glyph(k.x_attr, k.x_char, a, c); });
}

int line_feature(char* rest) {
    return glyph_line(rest, f_info, max_f_idx,
                      [](feature_type& f, long a, long c) { set_glyph(f.x_attr, f.x_char, a, c); });
}

int line_store(char* rest) {
    return glyph_line(rest, st_info, max_st_idx,
                      [](store_info_type& s, long a, long c) { set_glyph(s.d_attr, s.d_char, a, c); });
}

// "G:M", "G:P" and "G:T": the glyphs of monster egos (the pair the monster subsystem reads), subraces and
// traps.
int line_glyph(char* rest) {
    char* fields[2];
    // With a limit of two fields the rest of the line stays whole in the second: "P:3:0:64"
    // becomes "P" and "3:0:64", which glyph_line splits again.
    if (tokenize(rest, 2, fields, ':', '/') != 2) return 1;
    char* numbers = fields[1];
    if (!std::strcmp(fields[0], "M"))
        return glyph_line(numbers, re_info, max_re_idx,
                          [](monster_ego& e, long a, long c) { set_glyph(e.d_attr, e.d_char, a, c); });
    if (!std::strcmp(fields[0], "P"))
        return glyph_line(numbers, race_mod_info, max_rmp_idx,
                          [](player_race_mod& r, long a, long c) { set_glyph(r.g_attr, r.g_char, a, c); });
    if (!std::strcmp(fields[0], "T"))
        return glyph_line(numbers, tr_info, max_t_idx,
                          [](trap_type& t, long a, long c) { set_glyph(t.g_attr, t.g_char, a, c); });
    return 1;
}

// Every kind of a type value takes the default glyph.
int line_tval_glyph(char* rest) {
    long n[3];
    if (!read_numbers(rest, 3, n)) return 1;
    // A type value that no kind has is still accepted, and so is the line when no kinds are
    // loaded.
    for (int i = 0; k_info && i < max_k_idx; i++)
        if (k_info[i].tval == n[0]) set_glyph(k_info[i].d_attr, k_info[i].d_char, n[1], n[2]);
    return 0;
}

int line_misc_symbol(char* rest) {
    long n[3];
    if (!read_numbers(rest, 3, n)) return 1;
    if (n[0] < 0 || n[0] >= MISC_SYMBOLS) return 1;
    // Both parts are stored even when they are zero, unlike in set_glyph, so a line can reset an
    // entry to 0.
    misc_attr_table[n[0]] = byte(n[1]);
    misc_char_table[n[0]] = char(n[2]);
    return 0;
}

// A type value above the table wraps as tval & 127 does; a negative one names no type.
int line_tval_attr(char* rest) {
    long n[2];
    if (!read_numbers(rest, 2, n)) return 1;
    // Must come before the remainder below, which would be negative for a negative number and so
    // index in front of the table.
    if (n[0] < 0) return 1;
    if (n[1]) tval_attr_table[n[0] % TVAL_ATTRS] = byte(n[1]);
    return 0;
}

int line_color(char* rest) {
    long n[5];
    if (!read_numbers(rest, 5, n)) return 1;
    if (n[0] < 0 || n[0] >= COLOR_TABLE_SIZE) return 1;
    // The first number picks the entry and the other four fill its bytes 0 to 3, each cut to its
    // low 8 bits.
    for (int i = 0; i < 4; i++)
        color_table[n[0]][i] = byte(n[i + 1]);
    return 0;
}

int line_macro_action(char* rest) {
    escaped_text_to_keys(macro_action_buffer, sizeof macro_action_buffer, rest);
    return 0;
}

int line_macro_trigger(char* rest) {
    char trigger[MACRO_ACTION_BUF];
    escaped_text_to_keys(trigger, sizeof trigger, rest);
    // Binds the keys to the action of the latest "A" line, which must therefore stand above this
    // one in the file.
    macro_define(trigger, macro_action_buffer);
    return 0;
}

int line_keymap(char* rest) {
    char* fields[2];
    if (tokenize(rest, 2, fields, ':', '/') != 2) return 1;
    long mode = 0;
    if (!token_number(fields[0], &mode) || mode < 0 || mode >= KEYMAP_SETS) return 1;
    char key[MACRO_ACTION_BUF];
    // The text must come to exactly one key once its escapes are resolved; an empty text or a
    // longer sequence is an error.
    if (escaped_text_to_keys(key, sizeof key, fields[1]) != 1) return 1;
    keymap_set_action(int(mode), byte(key[0]), macro_action_buffer);
    return 0;
}

int line_command(char* rest) {
    char* fields[3];
    // Only ":" separates here, so a "/" can be part of a command. The third field is optional and
    // keeps any further colons.
    int n = tokenize(rest, 3, fields, ':', '\0');
    if (n < 2) return 1;
    add_cmdline_command(fields[1], fields[0], n == 3 ? fields[2] : nullptr);
    return 0;
}

// "\" in a trigger's name keeps the next character as it stands.
void unescape_name(char* name) {
    // Works in place, since the write position never passes the read position. "a\:b" becomes
    // "a:b", and a lone backslash at the end is kept.
    char* out = name;
    for (char* s = name; *s; s++) {
        if (*s == '\\' && s[1]) s++;
        *out++ = *s;
    }
    *out = '\0';
}

// Room for the template, the modifier letters and one name for each modifier.
#define TRIGGER_FIELDS (TRIGGER_MODIFIERS_MAX + 2)

int line_trigger(char* rest) {
    char* fields[TRIGGER_FIELDS];
    int n = tokenize(rest, TRIGGER_FIELDS, fields, ':', '/');
    // The field count tells the two forms apart: more than three fields make a template, two or
    // three a single trigger. A template therefore needs at least two modifiers. It clears the
    // definitions made so far, so it belongs before the triggers.
    if (n > 3) {
        trigger_defs_clear();
        // An empty template only clears the definitions.
        if (!fields[0][0]) return 0;
        // One name must follow for each letter: with "NSO" as the second field the line needs 5
        // fields.
        if (n != 2 + int(std::strlen(fields[1]))) return 1;
        return trigger_defs_set_template(fields[0], fields[1], fields + 2, n - 2) ? 1 : 0;
    }
    // A line with a single field is accepted without effect.
    if (n < 2) return 0;
    if (trigger_defs.count >= TRIGGERS_MAX) {
        msg_print("Too many macro triggers!");
        return 1;
    }
    unescape_name(fields[0]);
    return trigger_defs_add(fields[0], fields[1], n == 3 ? fields[2] : nullptr) ? 1 : 0;
}

// The whole rest of the line is the option's name, and an unknown name makes the line bad.
int set_option(const char* name, byte value) {
    option_type* op = option_find(name);
    if (!op) return 1;
    option_set(op, value);
    return 0;
}

int line_option_off(char* rest) {
    return set_option(rest, FALSE);
}

int line_option_on(char* rest) {
    return set_option(rest, TRUE);
}

int line_window(char* rest) {
    long n[3];
    if (!read_numbers(rest, 3, n)) return 1;
    // Window 0 is refused, so the first window a line can change is 1.
    if (n[0] < 1 || n[0] >= WINDOW_FLAG_WINDOWS || n[1] < 0 || n[1] >= WINDOW_FLAG_BITS) return 1;
    // A flag without a description is accepted but changes nothing, so such a line does not stop
    // the file.
    if (!window_flag_desc[n[1]]) return 0;
    // For "2:3:1" the bit is 1 << 3 = 8, which is set in window 2; "2:3:0" clears it and leaves
    // the other flags.
    u32 bit = 1u << n[1];
    if (n[2])
        window_flag[n[0]] |= bit;
    else
        window_flag[n[0]] &= ~bit;
    return 0;
}

// Lets a "Q" line pass without effect; without an entry in the table it would count as an error
// and end the reading of its file.
int line_ignored(char*) {
    return 0;
}

struct pref_letter {
    char letter;
    pref_line_handler handler;
};

// Letters are matched by case. "%" and "?" are absent because the file reader handles them before
// it looks here.
const pref_letter pref_letters[] = {
    {'R', line_race},         {'G', line_glyph},         {'K', line_kind},        {'U', line_tval_glyph},
    {'F', line_feature},      {'B', line_store},         {'S', line_misc_symbol}, {'E', line_tval_attr},
    {'A', line_macro_action}, {'P', line_macro_trigger}, {'C', line_keymap},      {'L', line_command},
    {'V', line_color},        {'T', line_trigger},       {'X', line_option_off},  {'Y', line_option_on},
    {'W', line_window},       {'Q', line_ignored},
};

} // namespace

pref_line_handler pref_line_handler_for(char letter) {
    for (const pref_letter& l : pref_letters)
        if (l.letter == letter) return l.handler;
    // For an unlisted letter process_pref_line turns this null into error 1.
    return nullptr;
}
