// A module of full size made from a copy of the sample module: the records of its data files copied
// under new indexes and names until each array holds as many as a full game's, the limits of misc.txt
// raised to match, and the scripts grown with the schools, spells, quests and hooks a full module
// declares. The copies are inert (same fields, new names), so every loader and the script host do the
// work a full module asks of them.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace full_size {

namespace fs = std::filesystem;

struct record {
    std::vector<std::string> lines; // the header line first
    int index;
};

inline std::vector<std::string> read_lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline void write_lines(const fs::path& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::trunc);
    for (const std::string& line : lines)
        out << line << '\n';
}

inline bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// A record is its header line ("<prefix><index>:<name>") and the lines after it up to a blank line, a
// comment, a section end ("I:") or the next header.
struct parsed_file {
    std::vector<std::string> lines;
    std::vector<record> records;
    size_t end_of_last = 0; // the line after the last record: where the copies go
};

inline parsed_file parse(const fs::path& path, const std::string& prefix) {
    parsed_file f{read_lines(path), {}, 0};
    for (size_t i = 0; i < f.lines.size(); i++) {
        if (!starts_with(f.lines[i], prefix)) continue;
        record r{{f.lines[i]}, std::atoi(f.lines[i].c_str() + prefix.size())};
        size_t j = i + 1;
        for (; j < f.lines.size(); j++) {
            const std::string& l = f.lines[j];
            if (l.empty() || l[0] == '#' || l == "I:" || starts_with(l, prefix)) break;
            r.lines.push_back(l);
        }
        f.records.push_back(r);
        f.end_of_last = j;
        i = j - 1;
    }
    return f;
}

// Rewrites the header of a copy: the new index, and the old name with the copy's number after it.
inline std::string renamed_header(const std::string& header, const std::string& prefix, int index) {
    size_t colon = header.find(':', prefix.size());
    std::string name = colon == std::string::npos ? "copy" : header.substr(colon + 1);
    return prefix + std::to_string(index) + ":" + name + " " + std::to_string(index);
}

// Copies the file's records, in turn, after its last record until it holds `total`; `keep` chooses the
// records worth copying and `adjust` may change a copy's lines. Returns the highest index given.
template <typename Keep, typename Adjust>
int grow_file(const fs::path& path, const std::string& prefix, int total, Keep keep, Adjust adjust) {
    parsed_file f = parse(path, prefix);
    std::vector<const record*> sources;
    int top = -1;
    for (const record& r : f.records) {
        top = std::max(top, r.index);
        if (keep(r)) sources.push_back(&r);
    }
    // Records of the files it includes count too; indexes only grow, so the copies go at the very end.
    int count = int(f.records.size());
    bool includes = false;
    for (const std::string& l : f.lines)
        if (starts_with(l, "<:")) {
            includes = true;
            for (const record& r : parse(path.parent_path() / l.substr(2), prefix).records) {
                top = std::max(top, r.index);
                count++;
            }
        }
    if (includes) f.end_of_last = f.lines.size();
    if (sources.empty() || count >= total) return top;
    std::vector<std::string> added;
    for (int n = count, k = 0; n < total; n++, k++) {
        record copy = *sources[size_t(k) % sources.size()];
        copy.index = ++top;
        copy.lines[0] = renamed_header(copy.lines[0], prefix, copy.index);
        adjust(copy);
        added.push_back("");
        added.insert(added.end(), copy.lines.begin(), copy.lines.end());
    }
    f.lines.insert(f.lines.begin() + long(f.end_of_last), added.begin(), added.end());
    write_lines(path, f.lines);
    return top;
}

inline bool any_record(const record&) { return true; }
inline void unchanged(record&) {}

inline bool has_word(const record& r, const std::string& word) {
    for (const std::string& l : r.lines)
        if (l.find(word) != std::string::npos) return true;
    return false;
}

// Sets the count of one limit line of misc.txt ("M:R:16" or "M:P:R:3"), keeping a larger one.
inline void raise_limit(std::vector<std::string>& misc, const std::string& key, int count) {
    for (std::string& l : misc)
        if (starts_with(l, key) && l.find(':', key.size()) == std::string::npos) {
            int now = std::atoi(l.c_str() + key.size());
            l = key + std::to_string(std::max(now, count));
        }
}

struct sizes {
    int races = 1000, kinds = 700, features = 200, vaults = 100;
    int classes = 20, player_races = 30, subraces = 30;
    int skills = 100, abilities = 60, history = 200;
    int schools = 20, spells = 300, quests = 40, hooks = 200;
};

// A history entry copied into a chart of its own, which no race names, so no background changes.
inline void own_history_chart(record& r) {
    std::string& l = r.lines[0]; // H:index:roll:chart:next:bonus:text
    size_t at = 0;
    std::vector<size_t> colons;
    while (colons.size() < 6 && (at = l.find(':', at)) != std::string::npos)
        colons.push_back(at++);
    if (colons.size() < 6) return;
    l = l.substr(0, colons[1] + 1) + "100:" + std::to_string(1000 + r.index) + ":0:50" + l.substr(colons[5]);
}

// One spell as the module's magic script declares one: a table with its numbers, its texts and its
// functions, which the start-up compiles but does not run.
inline std::string script_spell(int n, int schools) {
    std::string i = std::to_string(n);
    return "FULL_SPELL_" + i + " = add_spell{\n    name = \"Spell " + i + "\", school = FULL_SCHOOL_" +
           std::to_string(n % schools) + ", level = " + std::to_string(1 + n % 50) +
           ", mana = " + std::to_string(1 + n % 30) + ", mana_max = " + std::to_string(5 + n % 40) +
           ", fail = " + std::to_string(10 + n % 40) +
           ",\n    desc = \"A bolt of one of many kinds.\",\n"
           "    info = function(level) return \"dam \" .. (2 + level // 2) .. \"d4\" end,\n"
           "    cast = function(level)\n"
           "        local ok, dir = get_aim_dir()\n"
           "        if ok == 0 then return false, false end\n"
           "        return true, fire_bolt(GF_MANA, dir, damroll(2 + level // 2, 4)) ~= 0\n"
           "    end,\n}\n";
}

// A quest a script adds, with its description and the hook that watches for its end.
inline std::string script_quest(int n) {
    std::string i = std::to_string(n);
    return "FULL_QUEST_" + i + " = new_quest(\"Quest " + i + "\")\n"
           "quest_desc(FULL_QUEST_" + i + ", 0, \"Someone in town needs a hand with task " + i + ".\")\n"
           "quest_desc(FULL_QUEST_" + i + ", 1, \"Come back once it is done.\")\n";
}

// A hook a full module's scripts register: most return at their first test, as a real one does on
// every turn but the one it waits for.
inline std::string script_hook(int n) {
    static const char* const kinds[] = {"HOOK_NEW_LEVEL", "HOOK_MONSTER_DEATH", "HOOK_END_TURN", "HOOK_MOVE",
                                        "HOOK_PLAYER_LEVEL"};
    std::string i = std::to_string(n), name = "full_hook_" + i;
    return "function " + name + "(...)\n    if dun_level ~= " + std::to_string(1000 + n) +
           " then return end\n    msg_print(\"Hook " + i + " fires.\")\nend\n" + "add_hook_script(" +
           kinds[size_t(n) % std::size(kinds)] + ", \"" + name + "\", \"" + name + "\")\n";
}

// The script side of a full module: schools, spells, quests and hooks in a script of their own, run at
// the end of the module's first script.
inline void grow_scripts(const fs::path& lib, const sizes& want) {
    std::vector<std::string> lines = {"-- A full module's script side, copied from the sample's ways."};
    for (int n = 0; n < want.schools; n++)
        lines.push_back("FULL_SCHOOL_" + std::to_string(n) + " = add_school{ name = \"School " + std::to_string(n) +
                        "\", skill = SKILL_MAGIC }");
    for (int n = 0; n < want.spells; n++)
        lines.push_back(script_spell(n, std::max(want.schools, 1)));
    for (int n = 0; n < want.quests; n++)
        lines.push_back(script_quest(n));
    for (int n = 0; n < want.hooks; n++)
        lines.push_back(script_hook(n));
    write_lines(lib / "scpt" / "full_size.lua", lines);
    std::vector<std::string> init = read_lines(lib / "core" / "init.lua");
    init.push_back("vyre_dofile(\"full_size.lua\")");
    write_lines(lib / "core" / "init.lua", init);
}

// Grows the module in `lib` (a copy) to the sizes asked for.
inline void make_full_size(const fs::path& lib, const sizes& want = {}) {
    fs::path edit = lib / "edit";
    std::vector<std::string> misc = read_lines(edit / "misc.txt");

    // Uniques and the town's folk stay one of a kind.
    int races = grow_file(
        edit / "r_info.txt", "N:", want.races,
        [](const record& r) { return !has_word(r, "UNIQUE") && !has_word(r, "WILD_ONLY"); }, unchanged);
    raise_limit(misc, "M:R:", races + 1);

    // Weapons and armour only, each copy with a kind number of its own within its class.
    std::map<int, int> next_sval;
    auto wearable = [](const record& r) {
        for (const std::string& l : r.lines)
            if (starts_with(l, "I:")) {
                int tval = std::atoi(l.c_str() + 2);
                return (tval >= 20 && tval <= 24) || (tval >= 30 && tval <= 37);
            }
        return false;
    };
    auto new_sval = [&next_sval](record& r) {
        for (std::string& l : r.lines)
            if (starts_with(l, "I:")) {
                int tval = std::atoi(l.c_str() + 2);
                size_t second = l.find(':', 2), third = l.find(':', second + 1);
                int& sval = next_sval.try_emplace(tval, 100).first->second;
                l = l.substr(0, second + 1) + std::to_string(sval++) +
                    (third == std::string::npos ? "" : l.substr(third));
            }
    };
    int kinds = grow_file(edit / "k_info.txt", "N:", want.kinds, wearable, new_sval);
    raise_limit(misc, "M:K:", kinds + 1);

    int features = grow_file(edit / "f_info.txt", "N:", want.features, any_record, unchanged);
    raise_limit(misc, "M:F:", features + 1);
    int vaults = grow_file(edit / "v_info.txt", "N:", want.vaults, any_record, unchanged);
    raise_limit(misc, "M:V:", vaults + 1);

    int classes = grow_file(edit / "p_info.txt", "C:N:", want.classes, any_record, unchanged);
    raise_limit(misc, "M:P:C:", classes + 1);
    int player_races = grow_file(edit / "p_info.txt", "R:N:", want.player_races, any_record, unchanged);
    raise_limit(misc, "M:P:R:", player_races + 1);
    int subraces = grow_file(edit / "p_info.txt", "S:N:", want.subraces, any_record, unchanged);
    raise_limit(misc, "M:P:S:", subraces + 1);
    int history = grow_file(edit / "p_info.txt", "H:", want.history, any_record, own_history_chart);
    raise_limit(misc, "M:P:H:", history + 1);

    int skills = grow_file(edit / "s_info.txt", "N:", want.skills, any_record, unchanged);
    raise_limit(misc, "M:k:", skills + 1);
    int abilities = grow_file(edit / "ab_info.txt", "N:", want.abilities, any_record, unchanged);
    raise_limit(misc, "M:b:", abilities + 1);

    write_lines(edit / "misc.txt", misc);
    grow_scripts(lib, want);
}

} // namespace full_size
