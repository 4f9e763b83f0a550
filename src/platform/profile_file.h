// A settings file with the rules of an initialisation profile: "[section]" lines, "key=value" lines,
// ";" comments; names match without regard to case and the first match counts. A write changes one
// line in place (or adds it) and keeps every other line, comments and unknown keys included.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/types.h"

// The largest settings file read: a few kilobytes are plenty, and anything past this is not one.
#define PROFILE_FILE_MAX (1 << 20)

// How a load went: the file was read, there is none (or it cannot be opened), or it is something that
// must be neither read nor written over (a device, a pipe, a folder, more than PROFILE_FILE_MAX).
enum class profile_load : u8 { read, absent, refused };

class profile_file {
  public:
    // Reads the file; anything but `read` leaves an empty profile.
    profile_load load(const char* path);
    void load_text(const std::string& text);
    // The whole file as it would be written.
    std::string text() const;
    // Writes the file durably (a temporary file renamed over the old one); false when that failed,
    // the previous file then untouched.
    bool save(const char* path) const;

    bool has(const char* section, const char* key) const;
    // The value without its surrounding blanks; def when the key is absent.
    std::string get_string(const char* section, const char* key, const char* def) const;
    // The number the value starts with (0 when it starts with none or one past 32 bits); def when the
    // key is absent.
    s32 get_int(const char* section, const char* key, s32 def) const;
    // Replaces the key's line, or adds the key at the end of its section, or the section at the end.
    void set(const char* section, const char* key, const std::string& value);
    // Puts an empty section before every other line unless the section is there already.
    void add_section_first(const char* section);
    // The section names in the order they stand.
    std::vector<std::string> sections() const;

  private:
    // Index of the section's header line, -1 when absent.
    int find_section(const char* section) const;
    // Index of the key's line within the section starting at header `at`, -1 when absent.
    int find_key(int at, const char* key) const;
    // The end of the section whose header is at `at`: the next header, or the end.
    int section_end(int at) const;
    // A line goes in before line `at`, so the indexed headers from there move down.
    void insert_line(int at, const std::string& line);
    void index_header(int at);

    std::vector<std::string> lines;
    // The first header line of each section, by its name in lower case: a file of many sections is
    // looked up without reading every line for each key.
    std::unordered_map<std::string, int> first_header;
};
