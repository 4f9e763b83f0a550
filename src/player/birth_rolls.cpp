// The numbers a new character is rolled with.
#include "player/birth_rolls.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/exits.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/player_info.h"
#include "interface/sidebar.h"
#include "player/pending_work.h"
#include "player/player_type.h"

// Rolls and derives a new character's numbers: stats, luck, hit points per level, background, age,
// size, gold and a random name. Results go to the shared player record and to the hit point and
// history tables. Race, subrace and class contribute through race_ptr, race_mod_ptr and cp_ptr,
// and a null one counts as zero. Gold depends on stats and social class, so roll_stats and
// make_history must run before get_money, while reroll_hp_table reuses the die roll_hp_table
// stored. check_history_charts tests beforehand the chart chains that make_history walks.
int point_stat_cost(int value) {
    static const int costs[] = {0, 1, 2, 4, 7, 11, 16, 22, 30};
    // Values outside 10 to 18 cost the same as the nearer end: 15 reads index 5 and costs 11,
    // while 8 costs 0.
    return costs[std::clamp(value, 10, 18) - 10];
}

int birth_stat_adjustment(int stat) {
    int adj = 0;
    if (race_ptr) adj += race_ptr->r_adj[stat];
    if (race_mod_ptr) adj += race_mod_ptr->r_adj[stat];
    if (cp_ptr) adj += cp_ptr->c_adj[stat];
    return adj;
}

// One step up. Through 17 a step is a single point; above that maximize adds a flat 10 with no cap
// here, and otherwise the gain shrinks as the value nears 118, where it stops. With fixed set, the
// largest random gain is taken: 18 goes to 38, 58, 78, 98, 106, 114.
static int raise_stat_once(int v, bool fixed) {
    if (v <= 17) return v + 1;
    if (player->birth_maximize) return v + 10;
    if (v <= 87) return v + 5 + (fixed ? 15 : randint(15));
    if (v >= 108) return v < 118 ? v + 1 : v;
    return v + 2 + (fixed ? 6 : randint(6));
}

// Applies the amount one step at a time, since a step's size depends on the value reached so far.
// With maximize, 17 raised by 2 goes to 18 and then 28; lowered by 2 it returns through 18 to 17.
// An amount of 0 runs neither loop.
int adjust_stat(int value, int amount, bool fixed) {
    for (int i = 0; i < -amount; i++) {
        // Going down, 19 to 27 drop to 18 so that no step skips it, and 3 is the floor.
        if (value >= 28)
            value -= 10;
        else if (value <= 18)
            value = value == 3 ? 3 : value - 1;
        else
            value = 18;
    }
    for (int i = 0; i < amount; i++)
        value = raise_stat_once(value, fixed);
    return value;
}

static void roll_luck() {
    int luck =
        (race_ptr ? race_ptr->luck : 0) + (race_mod_ptr ? race_mod_ptr->luck : 0) + rand_div_int(11) - 5;
    // The random part spans -5 to 5 around the race and subrace luck.
    player->luck_base = player->luck_max = s16(luck);
}

void roll_stats() {
    int dice[18];
    for (;;) {
        int total = 0;
        // The dice repeat as d3, d4, d5, one of each per stat, so a stat starts between 3+5=8 and
        // 12+5=17. The whole set is thrown again until its total is 43 to 56, which bounds the sum
        // over all stats, not any single one.
        for (int i = 0; i < 18; i++)
            total += dice[i] = randint(i % 3 + 3);
        if (total >= 43 && total <= 56) break;
    }
    player_type& p = *player;
    for (int i = 0; i < STAT_COUNT; i++) {
        int v = dice[3 * i] + dice[3 * i + 1] + dice[3 * i + 2] + 5;
        p.stat_max[i] = s16(v);
        // With maximize, stat_max and stat_cur keep the bare roll and the adjustment shows only in
        // stat_use. Without it the adjustment is worked into the stored values for good, with
        // random gains above 17. birth_stat_value relies on this difference.
        if (p.birth_maximize) {
            p.stat_cur[i] = p.stat_max[i];
            p.stat_use[i] = s16(modify_stat_value(v, birth_stat_adjustment(i)));
        } else {
            p.stat_max[i] = p.stat_cur[i] = s16(adjust_stat(v, birth_stat_adjustment(i), false));
        }
        p.stat_cnt[i] = p.stat_los[i] = 0;
    }
    roll_luck();
}

// Rolls the level table from the hit die until the last level's total lies in the die's window.
static void roll_hp_levels(int hitdie) {
    // For a hit die of 10 the window is 168+50=218 to 281+50=331. Entries are running totals, so
    // only the last one needs testing, and a failed table is rolled again from the start.
    const int low = (hitdie - 1) * 150 / 8 + 50, high = (hitdie - 1) * 250 / 8 + 50;
    do {
        player_hp_table[0] = s16(hitdie);
        for (int i = 1; i < PY_MAX_LEVEL; i++)
            player_hp_table[i] = s16(player_hp_table[i - 1] + randint(hitdie));
    } while (player_hp_table[PY_MAX_LEVEL - 1] < low || player_hp_table[PY_MAX_LEVEL - 1] > high);
}

void roll_hp_table() {
    player_type& p = *player;
    p.lev = p.max_plv = 1;
    int expfact = (race_ptr ? race_ptr->r_exp : 0) + (race_mod_ptr ? race_mod_ptr->r_exp : 0) +
                  (cp_ptr ? cp_ptr->c_exp : 0);
    // The sum is floored at 0 because a negative one would wrap to a huge value in the unsigned
    // field.
    p.expfact = u16(std::max(expfact, 0));
    p.arena_wins = p.inside_arena = p.inside_quest = 0;
    p.exit_bldg = 1;
    int hitdie = (race_ptr ? race_ptr->r_mhp : 0) + (race_mod_ptr ? race_mod_ptr->r_mhp : 0) +
                 (cp_ptr ? cp_ptr->c_mhp : 0);
    // A module may sum to nothing; with no die the table's window is empty and the rolls never end.
    hitdie = std::clamp(hitdie, 1, 255);
    p.hitdie = byte(hitdie);
    p.mhp = s16(hitdie);
    roll_hp_levels(hitdie);
    p.combat_tactic = p.move_mode = 4;
}

void reroll_hp_table() {
    // At least 1, as the die is also a divisor in the message below.
    int hitdie = std::max<int>(player->hitdie, 1);
    roll_hp_levels(hitdie);
    player->update |= PU_HP;
    player->redraw |= PR_HP;
    player->window |= PW_PLAYER;
    // The pending updates are handled before the message, so the new hit points are in place when
    // it appears.
    process_pending_flags();
    msg_printf("Current Life Rating is %d/100.", player_hp_table[PY_MAX_LEVEL - 1] * 200 / (hitdie * 50));
}

// The entry of the chart the roll selects: the first of the chart whose roll is at least it; -1 none.
static int history_entry(int chart, int roll) {
    for (int i = 0; i < max_hist_idx; i++)
        if (bg[i].chart == chart && bg[i].roll >= roll) return i;
    return -1;
}

// Cuts the text into lines shorter than the history width at the last blank; a word with no blank
// within the width is cut where the line ends.
static void history_lines(const std::string& text) {
    std::memset(player_history, 0, sizeof(player_history));
    // One column is kept for the terminating zero, which the memset has already written. Text
    // beyond the last line is dropped.
    const int width = PLAYER_HISTORY_WIDTH - 1;
    size_t pos = text.find_first_not_of(' ');
    for (int line = 0; line < PLAYER_HISTORY_LINES && pos != std::string::npos && pos < text.size(); line++) {
        size_t len = text.size() - pos;
        if (len > size_t(width)) {
            // The search includes the character just past the width, so a word that exactly fills
            // the line stays whole.
            size_t cut = text.rfind(' ', pos + width);
            len = cut != std::string::npos && cut > pos ? cut - pos : size_t(width);
        }
        std::memcpy(player_history[line], text.data() + pos, len);
        pos = text.find_first_not_of(' ', pos + len);
    }
}

void make_history() {
    player_type& p = *player;
    int sc = randint(4);
    std::string text;
    int chart = race_ptr ? race_ptr->chart : 0;
    // A chart chain that returns to itself would never end: no history takes more steps than there are
    // entries.
    for (int steps = 0; chart && steps <= max_hist_idx; steps++) {
        int i = history_entry(chart, randint(100));
        if (i < 0) break;
        if (rp_text) text += rp_text + bg[i].text;
        // Bonuses are stored offset by 50: 65 adds 15 to social class, 40 takes 10 away.
        sc += bg[i].bonus - 50;
        chart = bg[i].next;
    }
    p.sc = s16(std::clamp(sc, 1, 100));
    history_lines(text);
}

void roll_age() {
    player_type& p = *player;
    int base = (race_ptr ? race_ptr->b_age : 0) + (race_mod_ptr ? race_mod_ptr->b_age : 0);
    int range = (race_ptr ? race_ptr->m_age : 0) + (race_mod_ptr ? race_mod_ptr->m_age : 0);
    // The sex, race and subrace must be set by now, since height and weight are rolled from them
    // as well.
    p.age = s16(base + randint(range));
    roll_height_weight();
}

// Race plus subrace of one physique field.
static int physique(byte player_race::*r, s8 player_race_mod::*m) {
    return (race_ptr ? race_ptr->*r : 0) + (race_mod_ptr ? race_mod_ptr->*m : 0);
}

void roll_height_weight() {
    int f_ht = physique(&player_race::f_b_ht, &player_race_mod::f_b_ht);
    int f_hs = physique(&player_race::f_m_ht, &player_race_mod::f_m_ht);
    int f_wt = physique(&player_race::f_b_wt, &player_race_mod::f_b_wt);
    int f_ws = physique(&player_race::f_m_wt, &player_race_mod::f_m_wt);
    int m_ht = physique(&player_race::m_b_ht, &player_race_mod::m_b_ht);
    int m_hs = physique(&player_race::m_m_ht, &player_race_mod::m_m_ht);
    int m_wt = physique(&player_race::m_b_wt, &player_race_mod::m_b_wt);
    int m_ws = physique(&player_race::m_m_wt, &player_race_mod::m_m_wt);
    int ht, hs, wt, ws;
    switch (player->psex) {
    case SEX_FEMALE:
        ht = f_ht, hs = f_hs, wt = f_wt, ws = f_ws;
        break;
    case SEX_MALE:
        ht = m_ht, hs = m_hs, wt = m_wt, ws = m_ws;
        break;
    default:
        // Any other sex uses the midpoint of the female and male figures, rounded toward zero.
        ht = (f_ht + m_ht) / 2, hs = (f_hs + m_hs) / 2, wt = (f_wt + m_wt) / 2, ws = (f_ws + m_ws) / 2;
        break;
    }
    player->ht = std::max<s16>(rand_normal(ht, hs), 1);
    player->wt = std::max<s16>(rand_normal(wt, ws), 1);
}

// A stat as it is with its adjustments at creation.
static int birth_stat_value(int stat) {
    const player_type& p = *player;
    return p.birth_maximize ? modify_stat_value(p.stat_max[stat], birth_stat_adjustment(stat))
                            : p.stat_cur[stat];
}

void get_money() {
    // Social class is worth 6 gold a point: at 50 the start is 601 to 700 before stats are
    // charged.
    int g = rand_div_int(100) + 6 * player->sc + 301;
    for (int i = 0; i < STAT_COUNT; i++) {
        int v = birth_stat_value(i);
        if (v >= 68)
            g -= 300;
        else if (v >= 38)
            g -= 200;
        else if (v >= 19)
            g -= 150;
        else
            g += 80 - 10 * v;
    }
    player->au = std::max(g, 100);
}

void random_player_name(char* buffer, size_t size) {
    static const char* const first[] = {
        "Ab",  "Ac", "Ad",   "Af",  "Agr", "Ast", "As",  "Al", "Adw", "Adr", "Ar",  "B",  "Br",
        "C",   "Cr", "Ch",   "Cad", "D",   "Dr",  "Dw",  "Ed", "Eth", "Et",  "Er",  "El", "Eow",
        "F",   "Fr", "G",    "Gr",  "Gw",  "Gal", "Gl",  "H",  "Ha",  "Ib",  "Jer", "K",  "Ka",
        "Ked", "L",  "Loth", "Lar", "Leg", "M",   "Mir", "N",  "Nyd", "Ol",  "Oc",  "On", "P",
        "Pr",  "R",  "Rh",   "S",   "Sev", "T",   "Tr",  "Th", "V",   "Y",   "Z",   "W",  "Wic"};
    static const char* const middle[] = {"a", "ae", "au", "ao",  "are", "ale", "ali", "ay",   "ardo",
                                         "e", "ei", "ea", "eri", "era", "ela", "eli", "enda", "erra",
                                         "i", "ia", "ie", "ire", "ira", "ila", "ili", "ira",  "igo",
                                         "o", "oa", "oi", "oe",  "ore", "u",   "y"};
    static const char* const last[] = {
        "a",     "and", "b",    "bwyn", "baen",  "bard", "c",     "ctred", "cred", "ch",   "can",  "d",
        "dan",   "don", "der",  "dric", "dfrid", "dus",  "f",     "g",     "gord", "gan",  "l",    "li",
        "lgrin", "lin", "lith", "lath", "loth",  "ld",   "ldric", "ldan",  "m",    "mas",  "mos",  "mar",
        "mond",  "n",   "nydd", "nidd", "nnon",  "nwan", "nyth",  "nad",   "nn",   "nnor", "nd",   "p",
        "r",     "ron", "rd",   "s",    "sh",    "seth", "sean",  "t",     "th",   "tha",  "tlan", "trem",
        "tram",  "v",   "vudd", "w",    "wan",   "win",  "wyn",   "wyr",   "wyr",  "wyth"};
    const char* a = first[rand_div_int(std::size(first))];
    const char* b = middle[rand_div_int(std::size(middle))];
    const char* c = last[rand_div_int(std::size(last))];
    // At most 31 characters and the terminator are written, even into a larger buffer.
    format_into(buffer, std::min<size_t>(size, 32), "%s%s%s", a, b, c);
}

// Walks every chart reachable from the chart, each once, ending the program at a broken one.
static void check_chart(int chart, std::vector<bool>& seen, std::string& path) {
    if (!chart || seen[size_t(chart)]) return;
    // Marked before descending, so charts that lead back to each other end the recursion.
    seen[size_t(chart)] = true;
    bool any = false, complete = false;
    for (int i = 0; i < max_hist_idx; i++)
        if (bg[i].chart == chart) any = true, complete = complete || bg[i].roll == 100;
    if (!any) quit(format_shared("birth: bg[] chart %d does not exist\n%s", chart, path.c_str()));
    if (!complete) quit(format_shared("birth: bg[] chart %d is not complete", chart));
    // The trail, such as "1 --> 3 --> ", shows in the error which charts led to a nonexistent one.
    std::string here = path + format_shared("%d --> ", chart);
    for (int i = 0; i < max_hist_idx; i++)
        if (bg[i].chart == chart && bg[i].next >= 0 && bg[i].next < s32(seen.size()))
            check_chart(bg[i].next, seen, here);
}

void check_history_charts() {
    int most = 0;
    for (int i = 0; i < max_hist_idx; i++)
        most = std::max({most, int(bg[i].chart), int(bg[i].next)});
    for (int r = 0; race_info && r < max_rp_idx; r++) {
        // Sized for the largest chart number in use, the race's own included, as chart numbers
        // index it directly. Each race starts afresh, so the trail begins at its own chart.
        std::vector<bool> seen(size_t(std::max(most, int(race_info[r].chart)) + 1));
        std::string path;
        if (race_info[r].chart > 0) check_chart(race_info[r].chart, seen, path);
    }
}
