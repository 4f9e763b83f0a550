// The character dump: a text file of the sheet, the options, the history, the flag grids or the full
// self-knowledge, the skills, the equipment, the pack and the towns' homes and museums.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

#include "foundation/types.h"

struct object_type;
struct store_type;

// The two stores the dump lists for every town, in this order.
#define DUMP_STORE_HOME 7
#define DUMP_STORE_MUSEUM 57

// Non-zero when the character was born with persistent levels.
extern s32 persistent_level_seed;

// Writes the dump into the user folder under name (a file name, or a path as the player typed it),
// asking before it replaces a file. The old file stays whole until the new one is complete. full
// gives the self-knowledge text instead of the flag grids and describes every identified object.
// 0 on success, -1 on failure (refused, a name with control characters, or a failed write).
int write_character_dump(const char* name, byte full);

// A dump's file-name prompt, "<lead>: "; it names the public site where dumps may be posted when the
// module gives one.
void dump_file_prompt(const char* lead, char* out, size_t size);
// The character dump's: lead "Filename".
void character_dump_prompt(char* out, size_t size);

// Where the character stands, as "on level 3 of ...", "in the town of ..." or "in ... north of ...";
// a shared buffer the next call overwrites.
const char* describe_player_location();

// Copies the flag grid on the screen: rows with a mark only, unless all_rows; the heading row 3 with
// with_heading.
void copy_flag_screen(FILE* file, bool all_rows, bool with_heading);
// The row has a '+', a '*' or a digit 1..9 among its marks (from the 12th character on).
bool line_has_mark(const char* line);
void dump_item_line(FILE* file, char label, object_type* o_ptr, bool full);
// The store of the town the wilderness feature leads to, with the store's name and the town's; nothing
// for an empty or missing store.
void dump_store_inventory(FILE* file, int wf_idx, int store, bool full);
// False when the store was written already; otherwise adds it to the list.
bool dump_store_once(std::vector<const store_type*>& written, int wf_idx, int store);
