// Look-ups of the names data files use: flag names into flag words, numbered names, colour letters and
// value-modifier characters. A failed flag look-up shows its message (data_file_message) and returns 1;
// the parser then fails with code 5.
#pragma once

#include "foundation/types.h"

// Place of the name in one 32-name table, -1 when absent. Exact, case-sensitive; the first match wins.
int flag_table_find(const char* const* table, const char* what);

// Searches the n tables in order and sets the bit of the first match in the matching word.
// 0 when found; otherwise shows the message built from unknown_fmt (one "%s" for the name) and returns 1.
int grab_flag_words(const char* what, const char* const* const* tables, u32* const* words, int n,
                    const char* unknown_fmt);

// Object flags into the six words of a record or of one of its flag sets; trap-kit names go to f2.
// unknown_fmt is "Unknown object flag '%s'." or the file's own text ("Unknown artifact flag '%s'.").
int grab_object_flag(u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp, const char* what,
                     const char* unknown_fmt);
// As grab_object_flag, then the ego table into fego ("Unknown ego-item flag '%s'."). A NULL fego
// leaves the ego table out.
int grab_ego_flag(u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp, u32* fego, const char* what);
// The flag's number over all object words: flags1 bit, 32 + bit (flags2, trap kit), 64 + (flags3),
// 96 + (flags4), 128 + (flags5), 160 + (ESP); each bit is tried in every table before the next bit.
// -1 with "Unknown object flag '%s'." when unknown.
int object_flag_number(const char* what);

// Monster "F:" flags into words 1, 2, 3, 7, 8, 9; "S:" spells into words 4, 5, 6.
int grab_monster_flag(u32* f1, u32* f2, u32* f3, u32* f7, u32* f8, u32* f9, const char* what);
int grab_monster_spell(u32* f4, u32* f5, u32* f6, const char* what);
// 32 * (word - 1) + bit, each bit tried in RF1 ... RF9 before the next bit; -1 with
// "Unknown race flag '%s'." when unknown.
int monster_flag_number(const char* what);

int grab_feature_flag(u32* flags, const char* what);
int grab_dungeon_flag(u32* flags1, u32* flags2, const char* what);
int grab_trap_flag(u32* flags, const char* what);
int grab_wilderness_flag(u32* flags, const char* what);
int grab_store_flag(u32* flags, const char* what);
int grab_race_flag(u32* flags1, u32* flags2, const char* what);
int grab_skill_flag(u32* flags, const char* what);

// The names of loaded records (races or classes), given by number; NULL names never match.
struct record_names {
    const char* (*name_of)(const void* context, int index);
    const void* context;
    int count;
};

// While set, the class and race name look-ups print nothing.
extern byte name_lookup_quiet;

// Sets bit index%32 of words[index/32] for the record named `what`; the caller's words cover count bits.
int grab_class_bit(u32* words, const record_names& classes, const char* what);
int grab_race_bit(u32* words, const record_names& races, const char* what);
// Races first, then classes, each without its own message; "Unknown race/class flag '%s'." when neither.
int grab_race_or_class_bit(u32* race_words, const record_names& races, u32* class_words,
                           const record_names& classes, const char* what);

// Numbered names: the index, or -1. Activations compare their first 19 characters, essences 9.
int activation_lookup(const char* what);
int essence_lookup(const char* what);
// The projection's number, -1 when unknown (the line then fails with code 1).
int projection_lookup(const char* what);
int blow_method_lookup(const char* what);
int blow_effect_lookup(const char* what);
int stat_lookup(const char* what);

// Colour index 0-15 of a letter of "dwsorgbuDWvyRGBU", -1 for any other character.
int color_char_to_attr(char letter);

#define MEGO_ADD 0
#define MEGO_SUB 1
#define MEGO_FIX 2
#define MEGO_PRC 3
// "+" add, "-" subtract, "=" set, "%" percent; anything else shows "Unknown mego value modifier %c."
// and gives MEGO_ADD.
int mego_modifier_code(char c);
