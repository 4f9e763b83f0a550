// The brief monster spoiler: one line per named race.
#include "interface/spoiler_monsters.h"

#include "foundation/format.h"
#include "interface/spoilers.h"
#include "monsters/monster_flags.h"

// Supplies the race texts shared by both monster spoilers and writes the brief one, a table with
// one line per named race. The small functions turn a race's raw fields into strings, and
// spoil_mon_desc fits these into fixed columns.
std::string spoiler_race_name(const monster_race* r) {
    return format_shared(r->flags1 & RF1_UNIQUE ? "[U] %s" : "The %s", r_name + r->name);
}

std::string spoiler_race_speed(const monster_race* r) {
    // Normal speed is 110, so 120 gives "+10" and 100 gives "-10".
    int s = int(r->speed) - 110;
    return s >= 0 ? format_shared("+%d", s) : format_shared("-%d", -s);
}

std::string spoiler_race_hp(const monster_race* r) {
    // Here the total is fixed: 10 dice of 10 sides at forced maximum print as 100.
    if ((r->flags1 & RF1_FORCE_MAXHP) || r->hside == 1)
        return format_shared("%d", int(r->hdice) * int(r->hside));
    return format_shared("%dd%d", int(r->hdice), int(r->hside));
}

u32 spoiler_race_flags(const monster_race* r, int word) {
    const u32 words[9] = {r->flags1, r->flags2, r->flags3, r->flags4, r->flags5,
                          r->flags6, r->flags7, r->flags8, r->flags9};
    // Words count from 1 and the array from 0; a number out of range yields no flags.
    return word >= 1 && word <= 9 ? words[word - 1] : 0;
}

void spoil_mon_desc(const char* name) {
    if (!spoiler_start(name)) return;
    spoiler_underline(spoiler_title("Monster Spoilers for %s").c_str());
    spoiler_blank_lines(2);
    // Headings and races share this format, which keeps the columns aligned; names are cut at 40
    // characters.
    const char* format = "%-40.40s%4s%4s%6s%8s%4s  %11.11s\n";
    std::fputs(format_shared(format, "Name", "Lev", "Rar", "Spd", "Hp", "Ac", "Visual Info"), spoiler_file);
    std::fputs(format_shared(format, "----", "---", "---", "---", "--", "--", "-----------"), spoiler_file);
    for (int i = 1; i < max_r_idx; i++) {
        const monster_race* r = &r_info[i];
        if (!r->name) continue;
        std::string visual = spoiler_fmt("%s '%c'", spoiler_colour_name(r->d_attr), r->d_char);
        std::fputs(
            format_shared(format, spoiler_race_name(r).c_str(), spoiler_fmt("%d", int(r->level)).c_str(),
                          spoiler_fmt("%d", int(r->rarity)).c_str(), spoiler_race_speed(r).c_str(),
                          spoiler_race_hp(r).c_str(), spoiler_fmt("%d", int(r->ac)).c_str(), visual.c_str()),
            spoiler_file);
    }
    std::fputs("\n", spoiler_file);
    spoiler_finish();
}
