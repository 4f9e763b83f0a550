// The symbol query and the monster research service: lists of races by symbol, sorted and browsed.
#include "objects/symbol_query.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "cave/tracking.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/hook_sort.h"
#include "foundation/inkey.h"
#include "foundation/prompts.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_recall.h"
#include "objects/commands.h"
#include "objects/symbol_descriptions.h"
#include "platform/display.h"
#include "player/pending_work.h"

// Finds the monster races that fit a symbol, a name or a broad group, and lets the player page
// through their titles and full recalls. Both do_cmd_identify_symbol and research_monster fill a
// race_query, gather race numbers with collect_races, and pass them to a browsing loop, sorted
// through the global sort hooks if an order is wanted. The loops start at the last entry, so an
// ascending sort shows the highest first, and they need a list that is not empty.
#define RACE_SORT_BY_LEVEL 2
#define RACE_SORT_BY_KILLS 4

namespace {

// Keeps the low five bits, as Ctrl does with a letter: 'A' (0x41) becomes 1, and 'M' (0x4D)
// becomes 13, which is also the code of Return.
#define KTRL_KEY(c) char((c)&0x1F)

enum class race_filter { all, uniques, others, name, symbol };

struct race_query {
    race_filter filter = race_filter::symbol;
    char symbol = 0;
    std::string name; // lower case
};

std::string lower_case(std::string s) {
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool race_matches(const race_query& q, int r_idx) {
    const monster_race& r = r_info[r_idx];
    const bool unique = (r.flags1 & RF1_UNIQUE) != 0;
    switch (q.filter) {
    case race_filter::all:
        return true;
    case race_filter::uniques:
        return unique;
    case race_filter::others:
        return !unique;
    case race_filter::name:
        // Only the race's name is lowered here, so q.name must already be in lower case. It may
        // match anywhere in the name, and an empty q.name matches every race.
        return lower_case(r_name + r.name).find(q.name) != std::string::npos;
    case race_filter::symbol:
        return r.d_char == q.symbol;
    }
    return false;
}

// Races 1 .. max_r_idx - 1 that match; only those seen unless every race counts.
std::vector<u16> collect_races(const race_query& q, bool seen_only) {
    std::vector<u16> out;
    for (int i = 1; i < max_r_idx; i++) {
        if (seen_only && !r_info[i].r_sights) continue;
        if (race_matches(q, i)) out.push_back(u16(i));
    }
    return out;
}

// hook_sort works through global hooks, so both are set before the call. The mode goes by address
// because race_sort_compare reads it through a void pointer.
void sort_races(std::vector<u16>& races, u16 mode) {
    sort_comp_hook = race_sort_compare;
    sort_swap_hook = race_sort_swap;
    hook_sort(races.data(), &mode, int(races.size()));
}

std::string symbol_heading(char sym) {
    const char* desc = symbol_description(sym);
    return format_shared("%c - %s.", sym, desc ? desc : "Unknown Symbol");
}

// The query's heading, or false when the player cancelled the name.
bool query_heading(char sym, race_query* q, std::string* heading) {
    if (sym == KTRL_KEY('A')) {
        q->filter = race_filter::all;
        *heading = "Full monster list.";
    } else if (sym == KTRL_KEY('U')) {
        q->filter = race_filter::uniques;
        *heading = "Unique monster list.";
    } else if (sym == KTRL_KEY('N')) {
        q->filter = race_filter::others;
        *heading = "Non-unique monster list.";
    } else if (sym == KTRL_KEY('M')) {
        char name[71] = "";
        // The only way to fail; q and heading are still untouched at this point.
        if (!get_string("Name:", name, 70)) return false;
        q->filter = race_filter::name;
        q->name = lower_case(name);
        *heading = format_shared("Monsters with a name \"%s\"", q->name.c_str());
    } else {
        q->filter = race_filter::symbol;
        q->symbol = sym;
        *heading = symbol_heading(sym);
    }
    return true;
}

// Steps the browsing index; false when it passed an end and the list does not wrap.
bool browse_step(int* i, int n, char key) {
    // '-' moves up the list, any other key down towards index 0. With 3 races, browsing goes from
    // 2 to 1 to 0, and the next step sets 2 again but returns true only if expand_list is set.
    if (key == '-') {
        if (++*i < n) return true;
        *i = 0;
    } else {
        if (--*i >= 0) return true;
        *i = n - 1;
    }
    return expand_list != 0;
}

void show_browsed_race(int r_idx, const char* prompt) {
    track_monster_race(r_idx, 0);
    process_pending_flags();
    show_race_title(r_idx);
    Term_add_text(-1, TERM_WHITE, prompt);
}

// The full recall of the race over a saved screen until a key; that key.
char recall_over_screen(int r_idx, int keep, const char* prompt) {
    screen_overlaid = TRUE;
    screen_save();
    show_monster_recall(r_idx, 0, keep);
    Term_add_text(-1, TERM_WHITE, prompt);
    // The key is read before the saved screen comes back, so the recall stays in view until the
    // player answers.
    const char key = inkey();
    screen_load();
    screen_overlaid = FALSE;
    return key;
}

void browse_query_list(const std::vector<u16>& races) {
    static const char prompt[] = " [(r)ecall, ESC]";
    const int n = int(races.size());
    int i = n - 1;
    for (;;) {
        show_browsed_race(races[i], prompt);
        char key = inkey();
        // "r" goes back and forth between the title and the full recall.
        while (key == 'r') {
            // Any key but 'r' given at the recall goes on to the browsing step below, so the
            // player can move on without seeing the title again.
            key = recall_over_screen(races[i], 0, prompt);
            if (key != 'r') break;
            show_browsed_race(races[i], prompt);
            key = inkey();
        }
        if (key == KEY_ESCAPE || !browse_step(&i, n, key)) return;
    }
}

// The race's recall with everything known; its kill count and wakefulness stay the player's own.
void research_recall(int r_idx) {
    // These are set aside so that whatever the recall changes in them can be undone. Raising
    // r_sights at the end has a lasting effect: collect_races no longer skips the race in later
    // symbol queries.
    monster_race& r = r_info[r_idx];
    const s16 tkills = r.r_tkills;
    const byte wake = r.r_wake;
    const byte know = cheat_know;
    cheat_know = TRUE;
    recall_over_screen(r_idx, 1, "");
    cheat_know = know;
    r.r_tkills = tkills;
    r.r_wake = wake;
    // Seen at least once now; a larger count of sightings is the player's own and stays.
    r.r_sights = std::max<s16>(r.r_sights, 1);
}

// True when a recall was shown.
bool browse_research_list(const std::vector<u16>& races) {
    static const char prompt[] = " [(r)ecall, ESC, space to continue]";
    const int n = int(races.size());
    int i = n - 1;
    for (;;) {
        show_browsed_race(races[i], prompt);
        const char key = inkey();
        // One recall ends the browsing, so a call shows at most one race in full.
        if (key == 'r') {
            research_recall(races[i]);
            return true;
        }
        if (key == KEY_ESCAPE || !browse_step(&i, n, key)) return false;
    }
}

void add_race_symbol(byte attr, char c) {
    Term_add_char(use_color ? attr : TERM_WHITE, c);
    // With use_bigtile, a symbol whose attr has the high bit set takes a second cell, filled here.
    if (use_bigtile && (attr & 0x80)) Term_add_char(255, static_cast<char>(255));
}

} // namespace

// a and b are positions in the list, not race numbers. A tie falls through to the lower keys: in
// mode 2, two races of level 5 are ordered by mexp, then by race number, and kills are not
// compared.
bool race_sort_compare(void* u, void* v, int a, int b) {
    const u16* races = static_cast<const u16*>(u);
    const u16 mode = *static_cast<const u16*>(v);
    const monster_race& x = r_info[races[a]];
    const monster_race& y = r_info[races[b]];
    if (mode >= 4 && x.r_pkills != y.r_pkills) return x.r_pkills < y.r_pkills;
    if (mode >= 3 && x.r_tkills != y.r_tkills) return x.r_tkills < y.r_tkills;
    if (mode >= 2 && x.level != y.level) return x.level < y.level;
    if (mode >= 1 && x.mexp != y.mexp) return x.mexp < y.mexp;
    return races[a] <= races[b];
}

void race_sort_swap(void* u, void*, int a, int b) {
    u16* races = static_cast<u16*>(u);
    std::swap(races[a], races[b]);
}

// Leaves the cursor right after the title, where show_browsed_race adds its prompt.
void show_race_title(int r_idx) {
    const monster_race& r = r_info[r_idx];
    Term_erase_run(0, 0, 255);
    Term_gotoxy(0, 0);
    if (!(r.flags1 & RF1_UNIQUE)) Term_add_text(-1, TERM_WHITE, "The ");
    Term_add_text(-1, TERM_WHITE, r_name + r.name);
    Term_add_text(-1, TERM_WHITE, " ('");
    add_race_symbol(r.d_attr, r.d_char);
    Term_add_text(-1, TERM_WHITE, "')");
    Term_add_text(-1, TERM_WHITE, "/('");
    add_race_symbol(r.x_attr, r.x_char);
    Term_add_text(-1, TERM_WHITE, "'):");
}

void do_cmd_identify_symbol() {
    char sym = 0;
    if (!prompt_for_key("Enter character to be identified, or (Ctrl-A, Ctrl-U, Ctrl-N, Ctrl-M):", &sym))
        return;
    race_query q;
    std::string heading;
    if (!query_heading(sym, &q, &heading)) return;
    prt(heading.c_str(), 0, 0);
    std::vector<u16> races = collect_races(q, !cheat_know);
    if (races.empty()) return;
    put_str_white("Recall details? (k/p/y/n): ", 0, 40);
    const char key = inkey();
    prt(heading.c_str(), 0, 0);
    // 'y' keeps the order of race numbers, so browsing starts at the highest number; 'k' starts at
    // the most player kills and 'p' at the highest level.
    if (key == 'k')
        sort_races(races, RACE_SORT_BY_KILLS);
    else if (key == 'p')
        sort_races(races, RACE_SORT_BY_LEVEL);
    else if (key != 'y')
        return;
    browse_query_list(races);
    // Browsing wrote race titles over row 0, so the heading is put back.
    prt(heading.c_str(), 0, 0);
}

bool research_monster() {
    const byte know = cheat_know;
    char sym = 0;
    if (!prompt_for_key("Enter character of monster: ", &sym)) return TRUE;
    prt(symbol_heading(sym).c_str(), 16, 10);
    race_query q;
    // The filter keeps its default, symbol, so the control keys of the symbol query have no
    // special meaning here.
    q.symbol = sym;
    std::vector<u16> races = collect_races(q, false);
    bool shown = false;
    if (!races.empty()) {
        sort_races(races, RACE_SORT_BY_LEVEL);
        shown = browse_research_list(races);
    }
    cheat_know = know;
    return !shown;
}
