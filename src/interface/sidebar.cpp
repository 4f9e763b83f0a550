// The sidebar (13 columns at the left of the map) and the status rows at the bottom of the main
// terminal. Every printer writes its own cells only, so each can run alone under its redraw bit.
#include "interface/sidebar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/tracking.h"
#include "cave/wilderness.h"
#include "foundation/colors.h"
#include "foundation/script_host.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "game/game_end_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/game_modules.h"
#include "gamedata/level_desc.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/store_info.h"
#include "interface/format_stat.h"
#include "interface/hitpoint_warning.h"
#include "monsters/monster_list.h"
#include "player/player_exp.h"
#include "player/player_type.h"

namespace {

// Turns the player, the tracked monster and the level state into short texts at fixed cells of the
// main terminal. Nothing is cached here: a printer reads the globals when it is called, formats
// into a local buffer and writes at once. Sidebar rows are constants, while the lower rows are
// counted up from the terminal's current height. Since old text stays on screen until something
// covers it, the fields are padded or blanked to a fixed width. The two frame functions at the end
// run the printers in sequence for a full redraw.
const char* const stat_names[STAT_COUNT] = {"STR: ", "INT: ", "WIS: ", "DEX: ", "CON: ", "CHR: "};
const char* const stat_names_reduced[STAT_COUNT] = {"Str: ", "Int: ", "Wis: ", "Dex: ", "Con: ", "Chr: "};

// prt_stat adds the stat index to row_stat, so the six stats fill rows 8 to 13 and row_ac has to
// stay below them. Rows 1 and 2 are used directly by prt_frame_basic.
const int row_title = 3, row_level = 4, row_exp = 5, row_gold = 6, row_stat = 8, row_ac = 14, row_hp = 15,
          row_sanity = 16, row_sp = 17, row_piety = 18, row_mh = 19;

int screen_height() {
    int w = 80, h = 24;
    Term_get_size(&w, &h);
    return h;
}

int screen_width() {
    int w = 80, h = 24;
    Term_get_size(&w, &h);
    return w;
}

// A pool's colour: full, above the warning level, or below it (the test is strictly greater).
byte pool_colour(s32 cur, s32 max, byte full, byte fair, byte low) {
    // This test comes first so that an empty pool of 0/0 takes the full colour, not the low one.
    if (cur >= max) return full;
    // Multiplying before dividing keeps the precision. With max 200 and hitpoint_warn 3 the limit
    // is 60: a value of 61 is fair, 60 is low.
    if (cur > max * hitpoint_warn / 10) return fair;
    return low;
}

// The label takes columns 0 to 2 and the numbers nine more, so a pool fills 12 of the 13 sidebar
// columns. The widths in the format are minimums: a value of five digits makes the text one column
// longer.
void prt_pool(const char* label, byte label_colour, byte colour, s32 cur, s32 max, int row) {
    char text[32];
    c_put_str(label_colour, label, row, 0);
    std::snprintf(text, sizeof text, "%4d/%4d", int(cur), int(max));
    c_put_str(colour, text, row, 3);
}

const char* class_title() {
    if (!cp_ptr || !c_text) return "";
    // Each title covers five levels: 1 to 5 give band 0, 6 to 10 give band 1. The clamp keeps a
    // level outside the table on its first or last title.
    int band = std::clamp((player->lev - 1) / 5, 0, PLAYER_TITLES - 1);
    return c_text + cp_ptr->titles[band];
}

// The right-aligned digits of a rest count in the ten places of "Rest      ".
void rest_text(char text[11]) {
    // Copies 11 bytes so that the terminator comes along. The later steps overwrite cells inside
    // the ten places and never write a terminator themselves.
    std::memcpy(text, "Rest      ", 11);
    int n = resting;
    // The two negative codes have no count to show, so places 5 to 9 are filled with a symbol
    // instead.
    if (n == -1 || n == -2) {
        std::memset(text + 5, n == -1 ? '*' : '&', 5);
        return;
    }
    if (n <= 0) return;
    char digits[8];
    int end = 10;
    // Counts from 1000 up are shown in whole hundreds, rounded down: 2345 becomes 23, the last two
    // places are fixed zeros, and the digits end at place 8, giving "Rest  2300".
    if (n >= 1000) {
        n /= 100;
        text[8] = text[9] = '0';
        end = 8;
    }
    // The cap matters only for the hundreds form, where it holds the number to three digits so
    // that it cannot run left into the word.
    int len = std::snprintf(digits, sizeof digits, "%d", std::min(n, 999));
    std::memcpy(text + end - len, digits, size_t(len));
}

// The name of the wilderness kind under the player on the surface, or null.
const char* wilderness_kind_name() {
    int x = player->wilderness_x, y = player->wilderness_y;
    // The tables and the position are checked before the map is indexed. On null, depth_text falls
    // back to a general label.
    if (!wild_map || !wf_info || !wf_name || x < 0 || y < 0 || x >= max_wild_x || y >= max_wild_y)
        return nullptr;
    int feat = wild_map[y][x].feat;
    if (feat <= 0 || feat >= max_wf_idx) return nullptr;
    return wf_name + wf_info[feat].name;
}

// The order of the tests is the priority: a level's own name hides "Special" and "Quest", and the
// numeric depth appears only when nothing above it applies.
void depth_text(char* out, size_t size) {
    char name[LEVEL_DESC_LINE_SIZE];
    if (player->wild_mode) {
        std::snprintf(out, size, "%13s", "");
    } else if (player->inside_arena) {
        std::snprintf(out, size, "Arena");
    } else if (get_dungeon_name(name)) {
        std::snprintf(out, size, "%s", name);
    } else if (level_flags2 & DF2_SPECIAL) {
        std::snprintf(out, size, "Special");
    } else if (player->inside_quest) {
        std::snprintf(out, size, "Quest");
    } else if (!dun_level) {
        const char* kind = wilderness_kind_name();
        std::snprintf(out, size, "%s", kind ? kind : "Town/Wild");
    } else {
        // The name is printed as exactly three characters, so the placeholder also has to supply
        // three.
        const char* s = d_info && current_dungeon_idx >= 0 ? d_info[current_dungeon_idx].short_name : "   ";
        const char* minus = (level_flags1 & DF1_TOWER) ? "-" : "";
        // A level counts as 50 feet. Level 5 of a tower reads "-250 ft" with this option and "-5"
        // without it.
        if (depth_in_feet)
            std::snprintf(out, size, "%c%c%c %s%d ft", s[0], s[1], s[2], minus, dun_level * 50);
        else
            std::snprintf(out, size, "%c%c%c %s%d", s[0], s[1], s[2], minus, dun_level);
    }
}

} // namespace

// Values above 18 hold 18 plus the percentile, so 18/20 is 38. Going up adds 1 through 17 and 10
// from 18 on; going down takes 10 from 28 on, drops 19 to 27 straight to 18, and stops at 3. The
// two directions are not exact inverses: 25 lowered once is 18, and raised again it is 28. There
// is no upper limit here, so a caller that needs one must apply it.
int modify_stat_value(int value, int steps) {
    for (; steps > 0; steps--)
        value += value > 17 ? 10 : 1;
    for (; steps < 0; steps++) {
        if (value >= 28)
            value -= 10;
        else if (value > 18)
            value = 18;
        else if (value > 3)
            value -= 1;
    }
    return value;
}

// The field is the 13 cells it blanks: a longer text (a race with its subrace) would run into the map.
void prt_field(const char* info, int row, int col) {
    static const char blank[] = "             ";
    c_put_str(TERM_WHITE, blank, row, col);
    c_put_str(TERM_L_BLUE, std::string(info ? info : "").substr(0, sizeof blank - 1).c_str(), row, col);
}

void prt_title() {
    const char* title = class_title();
    const char* mimic = nullptr;
    // A mimic form outranks the wizard and winner titles, but only if the script call succeeds; if
    // it fails, the chain goes on. A successful call that gives no name leaves the title blank.
    if (player->mimic_form &&
        call_lua("get_mimic_info", "(d,s)", "s", int(player->mimic_form), "show_name", &mimic))
        title = mimic ? mimic : "";
    else if (wizard)
        title = "[=-WIZARD-=]";
    else if (total_winner == WINNER_NORMAL)
        title = "***WINNER***";
    else if (total_winner == WINNER_ULTRA)
        title = "***GOD***";
    prt_field(title, row_title, 0);
}

void prt_level() {
    char text[32];
    // A level under its recorded maximum switches the label to mixed case as well as the colour,
    // so the state also shows without colours. prt_exp follows the same scheme.
    bool below = player->lev < player->max_plv;
    put_str_white(below ? "Level " : "LEVEL ", row_level, 0);
    std::snprintf(text, sizeof text, "%6d", int(player->lev));
    c_put_str(below ? TERM_YELLOW : TERM_L_GREEN, text, row_level, 6);
}

void prt_exp() {
    char text[32];
    bool below = player->exp < player->max_exp;
    int lev = player->lev;
    // The table is read at lev - 1, so a level below 1 must not reach it, and at the level cap
    // there is no next level to count towards. Both cases show asterisks.
    if (exp_need && (lev >= PY_MAX_LEVEL || lev >= max_plev || lev < 1))
        std::snprintf(text, sizeof text, "********");
    else if (exp_need)
        std::snprintf(text, sizeof text, "%8ld",
                      long(s64(player_exp[lev - 1]) * player->expfact / 100 - player->exp));
    else
        std::snprintf(text, sizeof text, "%8ld", long(player->exp));
    put_str_white(below ? "Exp " : "EXP ", row_exp, 0);
    c_put_str(below ? TERM_YELLOW : TERM_L_GREEN, text, row_exp, 4);
}

void prt_gold() {
    char text[32];
    put_str_white("AU ", row_gold, 0);
    std::snprintf(text, sizeof text, "%9ld", long(player->au));
    c_put_str(TERM_L_GREEN, text, row_gold, 3);
}

void prt_stat(int stat) {
    if (stat < 0 || stat >= STAT_COUNT) return;
    char text[8];
    format_stat(player->stat_use[stat], text);
    int row = row_stat + stat;
    // A lowered stat gets the mixed-case label. A nonzero stat_cnt picks orange over yellow.
    if (player->stat_cur[stat] < player->stat_max[stat]) {
        put_str_white(stat_names_reduced[stat], row, 0);
        c_put_str(player->stat_cnt[stat] ? TERM_ORANGE : TERM_YELLOW, text, row, 6);
    } else {
        put_str_white(stat_names[stat], row, 0);
        c_put_str(TERM_L_GREEN, text, row, 6);
    }
    // A current value above the maximum has already been drawn by the branch above as normal; this
    // draws the same cells again in violet.
    if (player->stat_cur[stat] > player->stat_max[stat]) {
        put_str_white(stat_names[stat], row, 0);
        c_put_str(TERM_VIOLET, text, row, 6);
    }
    // Column 3 holds the colon of the label, so this has to come after the label is drawn: "STR: "
    // turns into "STR! ".
    if (player->stat_max[stat] == 18 + 100) put_str_white("!", row, 3);
}

void prt_ac() {
    char text[32];
    put_str_white("Cur AC ", row_ac, 0);
    std::snprintf(text, sizeof text, "%5d", player->dis_ac + player->dis_to_a);
    c_put_str(TERM_L_GREEN, text, row_ac, 7);
}

void prt_hp() {
    // The player's grid shows health too.
    if (player_char_health && cave_grid && in_bounds(player->py, player->px))
        redraw_grid(player->py, player->px);
    // Both branches show the same two values; only the label and the colours change.
    if (player->necro_flags & NECRO_UNDEAD)
        prt_pool("DP ", TERM_L_DARK,
                 pool_colour(player->chp, player->mhp, TERM_L_BLUE, TERM_VIOLET, TERM_L_RED), player->chp,
                 player->mhp, row_hp);
    else
        prt_pool("HP ", TERM_RED, pool_colour(player->chp, player->mhp, TERM_L_GREEN, TERM_YELLOW, TERM_RED),
                 player->chp, player->mhp, row_hp);
}

void prt_sanity() {
    // Works in whole percent, unlike pool_colour, and counts a maximum of 0 as full to avoid
    // dividing by zero. The rounding down matters near the limit: with hitpoint_warn 3, 61 of 200
    // becomes 30 percent and is red.
    int percent = player->msane ? 100 * player->csane / player->msane : 100;
    byte colour = percent >= 100 ? TERM_L_GREEN : percent > hitpoint_warn * 10 ? TERM_YELLOW : TERM_RED;
    prt_pool("SN ", TERM_ORANGE, colour, player->csane, player->msane, row_sanity);
}

void prt_sp() {
    prt_pool("SP ", TERM_L_GREEN, pool_colour(player->csp, player->msp, TERM_L_GREEN, TERM_YELLOW, TERM_RED),
             player->csp, player->msp, row_sp);
}

void prt_piety() {
    if (!player->pgod) return;
    char text[32];
    c_put_str(TERM_L_WHITE, "Pt ", row_piety, 0);
    std::snprintf(text, sizeof text, "%9ld", long(player->grace));
    c_put_str(player->praying ? TERM_L_GREEN : TERM_GREEN, text, row_piety, 3);
}

void prt_mh() {
    const object_type* o_ptr = &player->inventory_real[INVEN_CARRY];
    // In the carried slot pval2 is the current value and pval3 the maximum. A current value of 0
    // wipes the row, so numbers from an earlier call do not linger.
    if (!o_ptr->pval2) {
        put_str_white("             ", row_mh, 0);
        return;
    }
    prt_pool("MH ", TERM_WHITE, pool_colour(o_ptr->pval2, o_ptr->pval3, TERM_L_GREEN, TERM_YELLOW, TERM_RED),
             o_ptr->pval2, o_ptr->pval3, row_mh);
}

void prt_health() {
    // On a terminal of 24 rows this is row 20, directly under row_mh. Cut, stun and the status
    // line follow on rows 21, 22 and 23.
    int row = screen_height() - 4;
    int m_idx = tracked_monster;
    // A tracked index outside the list, or a slot emptied since, shows nothing.
    if (m_idx <= 0 || !m_list || m_idx >= max_m_idx || !m_list[m_idx].r_idx) {
        Term_erase_run(0, row, 12);
        return;
    }
    const monster_type* m_ptr = &m_list[m_idx];
    // An unseen monster, or a hallucinating player, gets an empty bar: something is tracked, but
    // its health is not given away.
    if (!m_ptr->ml || player->image) {
        put_str_white("[----------]", row, 0);
        return;
    }
    int percent = m_ptr->maxhp > 0 ? int(s64(100) * m_ptr->hp / m_ptr->maxhp) : 0;
    // Later assignments win. Health sets the base colour, then fear, sleep, poison and bleeding
    // each override what came before, so a sleeping monster that also bleeds shows red.
    byte colour = TERM_RED;
    if (percent >= 10) colour = TERM_L_RED;
    if (percent >= 25) colour = TERM_ORANGE;
    if (percent >= 60) colour = TERM_YELLOW;
    if (percent >= 100) colour = TERM_L_GREEN;
    if (m_ptr->monfear) colour = TERM_VIOLET;
    if (m_ptr->csleep) colour = TERM_BLUE;
    if (m_ptr->poisoned) colour = TERM_GREEN;
    if (m_ptr->bleeding) colour = TERM_RED;
    // At least one star stays, even at 0 percent. 10 percent gives 2 stars, 89 gives 9, and 90 or
    // more gives all 10.
    int stars = percent < 10 ? 1 : percent < 90 ? percent / 10 + 1 : 10;
    put_str_white("[----------]", row, 0);
    char text[11] = "**********";
    // Cutting the stars short leaves the dashes of the frame visible behind them, so the frame
    // must be drawn first.
    text[stars] = '\0';
    c_put_str(colour, text, row, 1);
}

void prt_cut() {
    // Sorted from worst to mildest, because the first match is taken. The limits are exclusive: a
    // cut of 200 is still "Severe cut", 201 is "Deep gash". The texts are padded to 12 cells so
    // that each covers any other.
    struct {
        int above;
        const char* text;
        byte colour;
    } const levels[] = {
        {1000, "Mortal wound", TERM_L_RED}, {200, "Deep gash   ", TERM_RED},
        {100, "Severe cut  ", TERM_RED},    {50, "Nasty cut   ", TERM_ORANGE},
        {25, "Bad cut     ", TERM_ORANGE},  {10, "Light cut   ", TERM_YELLOW},
        {0, "Graze       ", TERM_YELLOW},
    };
    int row = screen_height() - 3;
    for (const auto& l : levels) {
        if (player->cut > l.above) {
            c_put_str(l.colour, l.text, row, 0);
            return;
        }
    }
    put_str_white("            ", row, 0);
}

void prt_stun() {
    int row = screen_height() - 2;
    if (player->stun > 100)
        c_put_str(TERM_RED, "Knocked out ", row, 0);
    else if (player->stun > 50)
        c_put_str(TERM_ORANGE, "Heavy stun  ", row, 0);
    else if (player->stun > 0)
        c_put_str(TERM_ORANGE, "Stun        ", row, 0);
    else
        put_str_white("            ", row, 0);
}

void prt_hunger() {
    // Sorted upwards, and the first limit above the food value wins: 1999 is "Hungry", 2000 is
    // blank. From 15000 on no entry matches and the player is gorged.
    struct {
        s32 below;
        const char* text;
        byte colour;
    } const levels[] = {
        {500, "Weak  ", TERM_RED},       {1000, "Weak  ", TERM_ORANGE},   {2000, "Hungry", TERM_YELLOW},
        {10000, "      ", TERM_L_GREEN}, {15000, "Full  ", TERM_L_GREEN},
    };
    int row = screen_height() - 1;
    for (const auto& l : levels) {
        if (player->food < l.below) {
            c_put_str(l.colour, l.text, row, 0);
            return;
        }
    }
    c_put_str(TERM_GREEN, "Gorged", row, 0);
}

namespace {
// Clears exactly as many cells as the text would take, leaving the neighbours alone. Callers must
// pick columns that do not overlap: the state field takes 38 to 47, speed starts at 49 and "Skill"
// at 60.
void prt_condition(bool on, const char* text, byte colour, int col) {
    int row = screen_height() - 1;
    if (on)
        c_put_str(colour, text, row, col);
    else
        Term_erase_run(col, row, int(std::strlen(text)));
}
} // namespace

void prt_blind() {
    prt_condition(player->blind, "Blind", TERM_ORANGE, 7);
}

void prt_confused() {
    prt_condition(player->confused, "Conf", TERM_ORANGE, 13);
}

void prt_afraid() {
    prt_condition(player->afraid, "Afraid", TERM_ORANGE, 18);
}

void prt_poisoned() {
    prt_condition(player->poisoned, "Poison", TERM_ORANGE, 25);
}

void prt_dtrap() {
    // The map is tested before it is indexed; without a map or a valid position the grid counts as
    // not detected.
    bool detected = cave_grid && in_bounds(player->py, player->px) &&
                    (cave_grid[player->py][player->px].info & CAVE_DETECT);
    prt_condition(detected, "DTrap", TERM_L_GREEN, 32);
}

void prt_state() {
    int row = screen_height() - 1;
    char text[16];
    if (player->paralyzed) {
        c_put_str(TERM_RED, "Paralyzed!", row, 38);
        return;
    }
    // All these texts are ten cells wide, so each replaces the last completely. A repeat count of
    // 1234 shows as "Rep.  1200", in hundreds like a long rest.
    if (resting)
        rest_text(text);
    else if (command_repeat >= 1000)
        std::snprintf(text, sizeof text, "Rep. %3d00", command_repeat / 100);
    else if (command_repeat > 0)
        std::snprintf(text, sizeof text, "Repeat %3d", int(command_repeat));
    else
        std::snprintf(text, sizeof text, "%s", player->searching ? "Searching " : "          ");
    put_str_white(text, row, 38);
}

void prt_speed() {
    // Speed 110 counts as normal and leaves the field blank. Searching adds 10 before the
    // comparison, so a searching player at 100 is shown as normal, not slow.
    int i = player->pspeed + (player->searching ? 10 : 0);
    char text[32] = "";
    byte colour = TERM_WHITE;
    if (i > 110) {
        std::snprintf(text, sizeof text, "Fast (+%d)", i - 110);
        colour = TERM_L_GREEN;
    } else if (i < 110) {
        std::snprintf(text, sizeof text, "Slow (-%d)", 110 - i);
        colour = TERM_L_UMBER;
    }
    char shown[32];
    std::snprintf(shown, sizeof shown, "%-10s", text);
    c_put_str(colour, shown, screen_height() - 1, 49);
}

void prt_skill_points() {
    prt_condition(player->skill_points > 0, "Skill", TERM_WHITE, 60);
}

void prt_depth() {
    char text[LEVEL_DESC_LINE_SIZE + 16], shown[LEVEL_DESC_LINE_SIZE + 16];
    depth_text(text, sizeof text);
    // Padding on the left both aligns the text and covers a longer old one. The 13 cells start 14
    // from the right edge, which leaves the last column free.
    std::snprintf(shown, sizeof shown, "%13s", text);
    c_put_str(player->word_recall ? TERM_ORANGE : TERM_WHITE, shown, screen_height() - 1,
              screen_width() - 14);
}

namespace {
// The race's own name, without its subrace's (which would not fit the field), or nothing for a race
// the table does not hold.
const char* race_name() {
    if (!race_info || !rp_name || player->prace >= max_rp_idx) return "";
    return rp_name + race_info[player->prace].title;
}
} // namespace

void prt_frame_basic() {
    prt_field(race_name(), 1, 0);
    // The title is an offset into c_name, with 0 meaning that there is no name; the field is then
    // only blanked.
    prt_field(spec_ptr && spec_ptr->title && c_name ? c_name + spec_ptr->title : "", 2, 0);
    prt_title();
    prt_level();
    prt_exp();
    for (int i = 0; i < STAT_COUNT; i++)
        prt_stat(i);
    prt_ac();
    prt_hp();
    prt_sanity();
    prt_sp();
    prt_piety();
    prt_mh();
    prt_gold();
    prt_depth();
    prt_health();
}

void prt_frame_extra() {
    prt_cut();
    prt_stun();
    prt_hunger();
    prt_blind();
    prt_confused();
    prt_afraid();
    prt_poisoned();
    prt_dtrap();
    prt_state();
    prt_speed();
    prt_skill_points();
}
