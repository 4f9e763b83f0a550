// Reading and writing settings files with the profile rules.
#include "platform/profile_file.h"

#include <fstream>
#include <sstream>

#include "foundation/durable_file.h"
#include "foundation/text_helpers.h"
#include "gamedata/line_numbers.h"

namespace {

std::string profile_trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The name of a "[name]" line; false for any other line.
bool profile_header(const std::string& line, std::string* name) {
    std::string t = profile_trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string::npos) return false;
    *name = profile_trim(t.substr(1, close - 1));
    return true;
}

// The key of a "key=value" line (comments have none); false for any other line.
bool profile_key(const std::string& line, std::string* key, std::string* value) {
    std::string t = profile_trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[') return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    *key = profile_trim(t.substr(0, eq));
    if (value) *value = profile_trim(t.substr(eq + 1));
    return true;
}

} // namespace

bool profile_file::load(const char* path) {
    lines.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream all;
    all << in.rdbuf();
    load_text(all.str());
    return true;
}

void profile_file::load_text(const std::string& text) {
    lines.clear();
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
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
    std::string name;
    for (size_t i = 0; i < lines.size(); i++)
        if (profile_header(lines[i], &name) && string_icmp(name.c_str(), section) == 0)
            return static_cast<int>(i);
    return -1;
}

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
        if (!lines.empty() && !profile_trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(line);
        return;
    }
    int found = find_key(at, key);
    if (found >= 0) {
        lines[found] = line;
        return;
    }
    // After the section's last non-blank line, so the blank line before the next section stays.
    int end = section_end(at);
    while (end - 1 > at && profile_trim(lines[end - 1]).empty())
        end--;
    lines.insert(lines.begin() + end, line);
}

void profile_file::add_section_first(const char* section) {
    if (find_section(section) >= 0) return;
    lines.insert(lines.begin(), "[" + std::string(section) + "]");
    if (lines.size() > 1) lines.insert(lines.begin() + 1, "");
}

std::vector<std::string> profile_file::sections() const {
    std::vector<std::string> out;
    std::string name;
    for (const std::string& line : lines)
        if (profile_header(line, &name)) out.push_back(name);
    return out;
}
