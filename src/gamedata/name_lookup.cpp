// Look-ups of flag names, numbered names, colour letters and value-modifier characters.
#include "gamedata/name_lookup.h"

#include <cstring>

#include "foundation/format.h"
#include "gamedata/datafile.h"
#include "gamedata/flag_tables.h"

// Turns names from data files into flag bits, indexes and codes. Flag names go through
// grab_flag_words, which walks two parallel arrays, tables and target words; the grab wrappers
// choose those arrays and the message. Race and class names are instead fetched from loaded
// records through a callback. Activations, essences, projections, blows and stats use plain linear
// searches that return -1 without a message. The shared name_lookup_quiet affects just the record
// searches, so that two of them can run before one common message.
byte name_lookup_quiet = FALSE;

namespace {

void show_unknown(const char* fmt, const char* what) {
    char text[1100];
    format_into(text, sizeof(text), fmt, what);
    data_file_message(text);
}

// The seven object tables in search order, and the word each one's bits go to.
const char* const* const object_tables[] = {tr1_names, tr2_names, trap_kit_names, tr3_names,
                                            tr4_names, tr5_names, esp_names};

// Offsets of each object table's flag numbers (object_flag_number).
const int object_table_base[] = {0, 32, 32, 64, 96, 128, 160};

// The position in this array is part of the result of monster_flag_number, so reordering the
// tables would renumber the flags.
const char* const* const monster_tables[] = {rf1_names, rf2_names, rf3_names, rf4_names, rf5_names,
                                             rf6_names, rf7_names, rf8_names, rf9_names};

// Index of the name in a list ended by an empty name, comparing at most n characters (0: all).
int list_find(const char* const* list, const char* what, size_t n) {
    // The loop stops before the empty end marker is compared, so an empty text is never found.
    for (int i = 0; list[i][0]; i++) {
        // With a limit, names that agree in their first n characters count as equal and the
        // earlier one wins. A name shorter than n must still match in full, since its terminator
        // is compared too.
        if (n ? !std::strncmp(list[i], what, n) : !std::strcmp(list[i], what)) return i;
    }
    return -1;
}

// The count alone bounds this search: unlike in list_find, an empty entry does not end it.
int fixed_list_find(const char* const* list, int count, const char* what) {
    for (int i = 0; i < count; i++) {
        if (!std::strcmp(list[i], what)) return i;
    }
    return -1;
}

// The first record whose name is `what`, or -1.
int record_find(const record_names& names, const char* what) {
    // Record 0 is searched too, because the record's index is directly its bit number.
    for (int i = 0; i < names.count; i++) {
        const char* name = names.name_of(names.context, i);
        if (name && !std::strcmp(name, what)) return i;
    }
    return -1;
}

int grab_record_bit(u32* words, const record_names& names, const char* what, const char* unknown_fmt) {
    int i = record_find(names, what);
    if (i < 0) {
        // Quiet mode drops the message but not the failure code, so the caller can still try
        // another list.
        if (!name_lookup_quiet) show_unknown(unknown_fmt, what);
        return 1;
    }
    // Record 37 sets bit 5 of words[1]; bits set by earlier names stay.
    words[i / 32] |= 1u << (i % 32);
    return 0;
}

// Wraps one table and one word as arrays of length 1, so single-word flags share the search and
// error path of grab_flag_words.
int grab_one(u32* flags, const char* const* table, const char* what, const char* unknown_fmt) {
    const char* const* tables[] = {table};
    u32* words[] = {flags};
    return grab_flag_words(what, tables, words, 1, unknown_fmt);
}

} // namespace

int flag_table_find(const char* const* table, const char* what) {
    // There is no end marker: slots are compared up to the match or the table's end, so unused
    // slots must hold a string, not a null pointer.
    for (int i = 0; i < FLAG_TABLE_SIZE; i++) {
        if (!std::strcmp(table[i], what)) return i;
    }
    return -1;
}

// Entry t of tables belongs to entry t of words, and both need at least n entries. A name present
// in two tables sets a bit only for the earlier table. The bit is OR-ed in, so repeated calls
// collect flags, and an unknown name leaves the words as they were.
int grab_flag_words(const char* what, const char* const* const* tables, u32* const* words, int n,
                    const char* unknown_fmt) {
    for (int t = 0; t < n; t++) {
        int bit = flag_table_find(tables[t], what);
        if (bit >= 0) {
            *words[t] |= 1u << bit;
            return 0;
        }
    }
    show_unknown(unknown_fmt, what);
    return 1;
}

int grab_object_flag(u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp, const char* what,
                     const char* unknown_fmt) {
    // This order must follow object_tables. f2 appears twice because the second table and the
    // trap-kit table share that word.
    u32* words[] = {f1, f2, f2, f3, f4, f5, esp};
    return grab_flag_words(what, object_tables, words, 7, unknown_fmt);
}

int grab_ego_flag(u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp, u32* fego, const char* what) {
    const char* const* tables[] = {tr1_names, tr2_names, trap_kit_names, tr3_names,
                                   tr4_names, tr5_names, esp_names,      ego_flag_names};
    u32* words[] = {f1, f2, f2, f3, f4, f5, esp, fego};
    // The ego table stands last so that a count of 7 leaves it out; a NULL fego in the eighth slot
    // is then never dereferenced.
    return grab_flag_words(what, tables, words, fego ? 8 : 7, "Unknown ego-item flag '%s'.");
}

// The loops are nested the other way round from grab_flag_words, which matters for a name found in
// two tables. At bit 5 of tr1_names and bit 3 of tr4_names, it gives 96 + 3 = 99 here, while
// grab_object_flag sets bit 5 of f1.
int object_flag_number(const char* what) {
    for (int bit = 0; bit < FLAG_TABLE_SIZE; bit++) {
        for (size_t t = 0; t < N_ELEMENTS(object_tables); t++) {
            if (!std::strcmp(object_tables[t][bit], what)) return object_table_base[t] + bit;
        }
    }
    show_unknown("Unknown object flag '%s'.", what);
    return -1;
}

// The tables for words 4, 5 and 6 are left out, so a name found only there is reported as unknown;
// grab_monster_spell covers those.
int grab_monster_flag(u32* f1, u32* f2, u32* f3, u32* f7, u32* f8, u32* f9, const char* what) {
    const char* const* tables[] = {rf1_names, rf2_names, rf3_names, rf7_names, rf8_names, rf9_names};
    u32* words[] = {f1, f2, f3, f7, f8, f9};
    return grab_flag_words(what, tables, words, 6, "Unknown monster flag '%s'.");
}

int grab_monster_spell(u32* f4, u32* f5, u32* f6, const char* what) {
    const char* const* tables[] = {rf4_names, rf5_names, rf6_names};
    u32* words[] = {f4, f5, f6};
    return grab_flag_words(what, tables, words, 3, "Unknown monster flag '%s'.");
}

int monster_flag_number(const char* what) {
    for (int bit = 0; bit < FLAG_TABLE_SIZE; bit++) {
        for (size_t t = 0; t < N_ELEMENTS(monster_tables); t++) {
            // Bit 2 of rf4_names has t = 3 and gives 32 * 3 + 2 = 98.
            if (!std::strcmp(monster_tables[t][bit], what)) return int(32 * t) + bit;
        }
    }
    show_unknown("Unknown race flag '%s'.", what);
    return -1;
}

int grab_feature_flag(u32* flags, const char* what) {
    return grab_one(flags, ff1_names, what, "Unknown object flag '%s'.");
}

int grab_dungeon_flag(u32* flags1, u32* flags2, const char* what) {
    const char* const* tables[] = {df1_names, df2_names};
    u32* words[] = {flags1, flags2};
    return grab_flag_words(what, tables, words, 2, "Unknown dungeon type flag '%s'.");
}

int grab_trap_flag(u32* flags, const char* what) {
    return grab_one(flags, trap_flag_names, what, "Unknown trap_type flag '%s'.");
}

int grab_wilderness_flag(u32* flags, const char* what) {
    return grab_one(flags, wilderness_flag_names, what, "Unknown monster flag '%s'.");
}

int grab_store_flag(u32* flags, const char* what) {
    return grab_one(flags, store_flag_names, what, "Unknown store flag '%s'.");
}

int grab_race_flag(u32* flags1, u32* flags2, const char* what) {
    const char* const* tables[] = {pr1_names, pr2_names};
    u32* words[] = {flags1, flags2};
    return grab_flag_words(what, tables, words, 2, "(2)Unknown race flag '%s'.");
}

int grab_skill_flag(u32* flags, const char* what) {
    return grab_one(flags, skill_flag_names, what, "(2)Unknown skill flag '%s'.");
}

int grab_class_bit(u32* words, const record_names& classes, const char* what) {
    return grab_record_bit(words, classes, what, "Unknown class flag '%s'.");
}

int grab_race_bit(u32* words, const record_names& races, const char* what) {
    return grab_record_bit(words, races, what, "(1)Unknown race flag '%s'.");
}

int grab_race_or_class_bit(u32* race_words, const record_names& races, u32* class_words,
                           const record_names& classes, const char* what) {
    // Both searches run silently, since a name missing from the races may still be a class.
    name_lookup_quiet = TRUE;
    int failed = grab_race_bit(race_words, races, what);
    // Classes are tried only after the races fail, so a name in both lists sets just the race bit.
    if (failed) failed = grab_class_bit(class_words, classes, what);
    // Cleared on success and failure alike; the flag is FALSE after this call whatever it was
    // before.
    name_lookup_quiet = FALSE;
    if (failed) show_unknown("Unknown race/class flag '%s'.", what);
    return failed;
}

int activation_lookup(const char* what) {
    return list_find(activation_names, what, 19);
}

int essence_lookup(const char* what) {
    return list_find(essence_names, what, 9);
}

int projection_lookup(const char* what) {
    for (int i = 0; projection_names[i].name[0]; i++) {
        // The result is the number stored beside the name, not the entry's position, so entries
        // may be reordered as long as names are unique.
        if (!std::strcmp(projection_names[i].name, what)) return projection_names[i].number;
    }
    return -1;
}

// monster_blow_names stores this index, and that of the effect, in a byte, so neither list can
// outgrow 256 names there.
int blow_method_lookup(const char* what) {
    return fixed_list_find(blow_method_names, BLOW_METHOD_COUNT, what);
}

int blow_effect_lookup(const char* what) {
    return fixed_list_find(blow_effect_names, BLOW_EFFECT_COUNT, what);
}

int stat_lookup(const char* what) {
    return fixed_list_find(stat_names, STAT_NAME_COUNT, what);
}

int color_char_to_attr(char letter) {
    static const char letters[] = "dwsorgbuDWvyRGBU";
    // strchr also finds the terminator, so without this test a zero character would give 16, one
    // past the last colour.
    if (!letter) return -1;
    const char* at = std::strchr(letters, letter);
    // Case matters: 'd' gives 0 and 'D' gives 8.
    return at ? int(at - letters) : -1;
}

int mego_modifier_code(char c) {
    switch (c) {
    case '+':
        return MEGO_ADD;
    case '-':
        return MEGO_SUB;
    case '=':
        return MEGO_FIX;
    case '%':
        return MEGO_PRC;
    // The result equals that of '+', so the message is the only sign of an unknown character.
    default: {
        char text[64];
        format_into(text, sizeof(text), "Unknown mego value modifier %c.", c);
        data_file_message(text);
        return MEGO_ADD;
    }
    }
}
