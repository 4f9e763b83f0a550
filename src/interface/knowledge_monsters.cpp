// The knowledge lists of uniques, kills and pets.
#include <cstdio>
#include <cstring>
#include <vector>

#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "interface/knowledge_lists.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "player/abilities.h"
#include "player/player_type.h"

namespace {

// This race sorts after every other unique.
#define UNIQUE_LAST_RACE 862

// The race record holds an offset into the shared block of names, and the result points straight
// into that block. A caller that wants to alter the name must copy it first, as the plural code
// does.
const char* race_name(int r_idx) {
    return r_name + r_info[r_idx].name;
}

// The value 20000 is used for comparing only and leaves the race's real level alone; a race of
// level 50 is weighed as 50 against 20000 and so stays in front.
int unique_sort_level(int r_idx) {
    return r_idx == UNIQUE_LAST_RACE ? 20000 : r_info[r_idx].level;
}

// A unique counts as dead when its allowed number has dropped to zero; the kill list relies on
// this and not on the kill counter.
bool dead_unique(const monster_race& r) {
    return (r.flags1 & RF1_UNIQUE) && r.max_num == 0;
}

const char* const dash_line = "----------------------------------------------";

} // namespace

// Inserts after the races of equal level, so equal levels keep index order.
void insert_unique_by_level(std::vector<int>& list, int r_idx) {
    // Walks back from the end past higher levels only. With levels 10, 20, 20, 30 and a new 20, it
    // passes the 30, stops at the second 20 and inserts at position 3.
    size_t at = list.size();
    while (at > 0 && unique_sort_level(list[at - 1]) > unique_sort_level(r_idx))
        at--;
    list.insert(list.begin() + long(at), r_idx);
}

// Gathers the uniques in level order first and writes afterwards. Races flagged as pets or neutral
// are left out, and index 0 is skipped.
void knowledge_uniques(FILE* f) {
    std::vector<int> list;
    for (int i = 1; i < max_r_idx; i++) {
        const monster_race& r = r_info[i];
        if ((r.flags1 & RF1_UNIQUE) && !(r.flags7 & (RF7_PET | RF7_NEUTRAL))) insert_unique_by_level(list, i);
    }
    for (int i : list) {
        const monster_race& r = r_info[i];
        bool dead = r.max_num == 0;
        // A living unique is listed only once it has been seen or when cheat_know is on, while a
        // dead one is listed whether or not it was ever seen.
        if (!dead && !r.r_sights && !cheat_know) continue;
        if (dead)
            std::fprintf(f, "#####R %-70s is dead\n", race_name(i));
        else
            std::fprintf(f, " %-70s is alive\n", race_name(i));
    }
}

namespace {

// The kills of race i as the list shows them: one for a dead unique.
unsigned long kills_of(const monster_race& r) {
    if (r.flags1 & RF1_UNIQUE) return dead_unique(r) ? 1 : 0;
    // The test for a positive count keeps a negative one from turning into a huge number in the
    // unsigned cast.
    return r.r_pkills > 0 ? unsigned(r.r_pkills) : 0;
}

// Writes nothing for a race without kills. Its cases must match those of kills_of, or the totals
// would no longer fit the lines between them.
void write_kill_line(FILE* f, int i) {
    const monster_race& r = r_info[i];
    if (r.flags1 & RF1_UNIQUE) {
        if (dead_unique(r)) std::fprintf(f, "     %s\n", race_name(i));
        return;
    }
    if (r.r_pkills >= 2) {
        // The plural is formed in place and may be longer than the name, so it is built in a local
        // copy and not in the shared name block.
        char plural[160];
        std::snprintf(plural, sizeof plural, "%s", race_name(i));
        plural_race_name(plural, sizeof plural);
        std::fprintf(f, "     %d %s\n", int(r.r_pkills), plural);
    } else if (r.r_pkills == 1) {
        // A single kill of a race with "coins" in its name reads "1 pile of ..." because that name
        // is already a plural.
        std::fprintf(f, std::strstr(race_name(i), "coins") ? "     1 pile of %s\n" : "     1 %s\n",
                     race_name(i));
    }
}

} // namespace

void knowledge_kill_count(FILE* f) {
    // The heading needs the total before any line is written, so the races are gone through twice.
    // Both sums come from kills_of, which makes the footer agree with the heading.
    unsigned long total = 0;
    for (int i = 1; i < max_r_idx; i++)
        total += kills_of(r_info[i]);
    if (total == 0)
        std::fprintf(f, "You have defeated no enemies yet.\n\n");
    else if (total == 1)
        std::fprintf(f, "You have defeated one enemy.\n\n");
    else
        std::fprintf(f, "You have defeated %lu enemies.\n\n", total);
    unsigned long listed = 0;
    for (int i = 1; i < max_r_idx; i++) {
        write_kill_line(f, i);
        listed += kills_of(r_info[i]);
    }
    std::fprintf(f, "%s\n", dash_line);
    std::fprintf(f, "   Total: %lu creature%s killed.\n", listed, listed == 1 ? "" : "s");
}

void knowledge_pets(FILE* f) {
    // Integer division sets how many pets are free of upkeep: at level 30 that is 30 / 15 + 1 = 3
    // with the ability and 30 / 20 + 1 = 2 without it.
    int free_pets = has_ability(AB_PERFECT_CASTING) ? player->lev / 15 + 1 : player->lev / 20 + 1;
    int count = 0, level_sum = 0;
    for (int i = m_max - 1; i >= 1; i--) {
        const monster_type& m = m_list[i];
        if (!m.r_idx || m.status < MSTATUS_PET) continue;
        count++;
        level_sum += m.level;
        char name[MONSTER_DESC_SIZE];
        describe_monster(name, &m, 0x88);
        std::fprintf(f, "%s%s (%s)\n", (r_info[m.r_idx].flags1 & RF1_UNIQUE) ? "#####G" : "", name,
                     m.status > MSTATUS_PET ? "companion" : "pet");
    }
    int upkeep = 0;
    // Beyond the free number the levels of all the pets count, not just those of the extra ones,
    // held between 10 and 100. Level sums of 6, 48 and 130 give 10%, 48% and 100%.
    if (count > free_pets) upkeep = level_sum < 10 ? 10 : level_sum > 100 ? 100 : level_sum;
    std::fprintf(f, "%s\n", dash_line);
    std::fprintf(f, "   Total: %d pet%s.\n", count, count == 1 ? "" : "s");
    std::fprintf(f, "   Upkeep: %d%% mana.\n", upkeep);
}
