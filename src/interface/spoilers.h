// Spoiler files: the running module's data written out in full for players who read ahead, one file per
// key of a small menu, each in the user folder.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/format.h"
#include "foundation/types.h"

void do_cmd_spoilers();

// The six writers; each names the file it writes in the user folder and reports how it went.
void spoil_obj_desc(const char* name);
void spoil_artifact(const char* name);
void spoil_mon_desc(const char* name);
void spoil_mon_info(const char* name);
void spoil_essences(const char* name);
void spoil_spells(const char* name);

// The file being written (null between writers).
extern FILE* spoiler_file;

// Output helpers, all writing to spoiler_file.
void spoiler_out_chars(int n, char c);
void spoiler_blank_lines(int n);
// "text\n", a '-' per character, "\n".
void spoiler_underline(const char* text);
// Adds text to the 75-column paragraph being wrapped; null ends the paragraph.
void spoiler_wrap_text(const char* text);
const char* spoiler_colour_name(int colour);

// A formatted copy, so several can be arguments of one call (the shared format buffer holds only one).
template <typename... Args> std::string spoiler_fmt(const char* fmt, Args&&... args) {
    return format_shared(fmt, std::forward<Args>(args)...);
}

// The title every file begins with: the format's one %s is the module's name, version and an empty text.
std::string spoiler_title(const char* what);

// Opens name in the user folder for a writer ("Cannot create spoiler file." and false when it cannot);
// spoiler_finish makes the file replace an older one only when it is whole, and says which it was.
bool spoiler_start(const char* name);
void spoiler_finish();

// What making sample objects changes in the game (the kinds' awareness, the artifacts' generation counts,
// the forced power of the next object), put back when the keeper goes.
struct spoiler_state_keeper {
    std::vector<s8> aware, know;
    std::vector<byte> made;
    s16 power;
    spoiler_state_keeper();
    ~spoiler_state_keeper();
    spoiler_state_keeper(const spoiler_state_keeper&) = delete;
    spoiler_state_keeper& operator=(const spoiler_state_keeper&) = delete;
};
