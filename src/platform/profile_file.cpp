// Reading and writing settings files with the profile rules.
#include "platform/profile_file.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "foundation/durable_file.h"
#include "foundation/text_helpers.h"
#include "gamedata/line_numbers.h"

namespace {

// Keeps a settings file as a list of text lines and parses a line only when a lookup or an edit
// reaches it. Loading splits the text and indexes the first header of each section by its
// lower-cased name; a lookup goes from that index to the header line and scans from there to the
// next header. Edits replace or insert single lines, and saving joins the list again. The index
// holds line numbers, so a line put in ahead of an indexed header has to go through insert_line.
std::string profile_trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The name of a "[name]" line; false for any other line.
bool profile_header(const std::string& line, std::string* name) {
    // Most lines are no header: told without copying them.
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] != '[') return false;
    std::string t = profile_trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    // The first ']' ends the name and the rest of the line is ignored: "[a] b" names "a", and "[]"
    // is a header with an empty name.
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    *name = profile_trim(t.substr(1, close - 1));
    return true;
}

// The key of a "key=value" line (comments have none); false for any other line.
bool profile_key(const std::string& line, std::string* key, std::string* value) {
    std::string t = profile_trim(line);
    // A '[' line is refused even with an '=' in it, so "[a=b]" is never taken for a key.
    if (t.empty() || t[0] == ';' || t[0] == '[') return false;
    // Only the first '=' splits the line: "a=b=c" has the key "a" and the value "b=c".
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    *key = profile_trim(t.substr(0, eq));
    if (value) *value = profile_trim(t.substr(eq + 1));
    return true;
}

// Makes the lookup form of a section name. Filling the index and searching it must both use this,
// or names differing in case would not meet. The cast to unsigned char matters because tolower is
// undefined for negative values.
std::string profile_lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

profile_load profile_file::load(const char* path) {
    // Emptied first, so each early return below leaves an empty profile.
    load_text("");
    // Only a plain file of a settings file's size is read: a device such as /dev/zero never ends.
    struct stat st;
    if (stat(path, &st) != 0) return profile_load::absent;
    if (!S_ISREG(st.st_mode) || st.st_size > PROFILE_FILE_MAX) return profile_load::refused;
    std::ifstream in(path, std::ios::binary);
    if (!in) return profile_load::absent;
    // One byte more than the limit is asked for, so a file that is too long shows itself by a
    // count above PROFILE_FILE_MAX. Reaching the end early is normal, and gcount still gives the
    // bytes read.
    std::string all(PROFILE_FILE_MAX + 1, '\0');
    in.read(all.data(), static_cast<std::streamsize>(all.size()));
    // It may have grown since it was looked at.
    if (in.gcount() > PROFILE_FILE_MAX) return profile_load::refused;
    all.resize(static_cast<size_t>(in.gcount()));
    load_text(all);
    return profile_load::read;
}

void profile_file::load_text(const std::string& text) {
    lines.clear();
    first_header.clear();
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        // Line ends of "\r\n" lose their '\r' here, so such a file is written back with "\n"
        // alone.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        index_header(static_cast<int>(lines.size()) - 1);
    }
}

void profile_file::index_header(int at) {
    std::string name;
    // emplace leaves an existing entry alone; as lines are indexed from the top, the first header
    // of a name stays.
    if (profile_header(lines[at], &name)) first_header.emplace(profile_lower(name), at);
}

void profile_file::insert_line(int at, const std::string& line) {
    lines.insert(lines.begin() + at, line);
    // Headers at or below the insertion point move down before the new line is indexed, else its
    // own entry would be shifted too. With headers at 0 and 5, a line put in at 3 leaves 0 and
    // turns 5 into 6.
    for (auto& [name, header] : first_header)
        if (header >= at) header++;
    // A header inserted before the first of its name becomes the first.
    std::string name;
    if (!profile_header(line, &name)) return;
    auto [it, added] = first_header.emplace(profile_lower(name), at);
    if (!added && it->second > at) it->second = at;
}

std::string profile_file::text() const {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

bool profile_file::save(const char* path) const {
    std::string all = text();
    return durable_write_file(path, all.data(), all.size(), 0644) == 0;
}

int profile_file::find_section(const char* section) const {
    auto it = first_header.find(profile_lower(section));
    return it == first_header.end() ? -1 : it->second;
}

// The result is exclusive, and equals lines.size() for the last section. The scan starts after
// `at`, so the section's own header does not end it.
int profile_file::section_end(int at) const {
    std::string name;
    int i = at + 1;
    while (i < static_cast<int>(lines.size()) && !profile_header(lines[i], &name))
        i++;
    return i;
}

int profile_file::find_key(int at, const char* key) const {
    std::string k;
    int end = section_end(at);
    for (int i = at + 1; i < end; i++)
        if (profile_key(lines[i], &k, nullptr) && string_icmp(k.c_str(), key) == 0) return i;
    return -1;
}

bool profile_file::has(const char* section, const char* key) const {
    int at = find_section(section);
    return at >= 0 && find_key(at, key) >= 0;
}

std::string profile_file::get_string(const char* section, const char* key, const char* def) const {
    int at = find_section(section);
    int line = at < 0 ? -1 : find_key(at, key);
    if (line < 0) return def;
    std::string k, value;
    profile_key(lines[line], &k, &value);
    return value;
}

// An absent key and an unreadable value differ: with def 80, a missing key gives 80, but
// "width=abc" gives 0.
s32 profile_file::get_int(const char* section, const char* key, s32 def) const {
    if (!has(section, key)) return def;
    s32 n = 0;
    if (!read_leading_number(get_string(section, key, "").c_str(), &n)) return 0;
    return n;
}

void profile_file::set(const char* section, const char* key, const std::string& value) {
    std::string line = std::string(key) + "=" + value;
    int at = find_section(section);
    if (at < 0) {
        // A blank line sets the new section off, unless the file is empty or already ends in one.
        if (!lines.empty() && !profile_trim(lines.back()).empty()) lines.emplace_back();
        insert_line(static_cast<int>(lines.size()), "[" + std::string(section) + "]");
        // Appending directly is enough here: the line goes last, so no indexed header moves.
        lines.push_back(line);
        return;
    }
    int found = find_key(at, key);
    if (found >= 0) {
        // A key's line is never a header, so the index stands.
        lines[found] = line;
        return;
    }
    // After the section's last non-blank line, so the blank line before the next section stays.
    int end = section_end(at);
    while (end - 1 > at && profile_trim(lines[end - 1]).empty())
        end--;
    insert_line(end, line);
}

void profile_file::add_section_first(const char* section) {
    if (find_section(section) >= 0) return;
    insert_line(0, "[" + std::string(section) + "]");
    // The blank line is a separator, so it is left out when the new header is the only line.
    if (lines.size() > 1) insert_line(1, "");
}

// Names keep the case they have in the file, and a section that occurs twice is listed twice.
std::vector<std::string> profile_file::sections() const {
    std::vector<std::string> out;
    std::string name;
    for (const std::string& line : lines)
        if (profile_header(line, &name)) out.push_back(name);
    return out;
}
