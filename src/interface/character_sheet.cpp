// The character sheet's modes 0 and 1: identity, physique, stats, the combat block, the skill ratings and
// the background. Every index the player record holds (sex, race, class, god, body, tactic) is checked
// before it names a table row.
#include "interface/character_sheet.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/game_time.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "gamedata/object_info.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "interface/format_stat.h"
#include "interface/sidebar.h"
#include "interface/option_settings.h"
#include "interface/savefile_names.h"
#include "monsters/monster_flags.h"
#include "objects/object_type.h"
#include "player/barehand_blows.h"
#include "player/bonus_calc.h"
#include "player/player_exp.h"
#include "player/player_type.h"
#include "player/skills.h"

// Draws the character sheet at fixed screen cells, straight from the global player record and the
// game's data tables. display_player clears the screen, then either hands over to the flag grid or
// draws the identity, stat and combat blocks, followed by the background or the skill block. Small
// lookup helpers turn an index into a name and fall back to "?" when a table or row is
// unavailable, while the sheet_label functions place a label and its value side by side.
// skill_rating returns a word and leaves its colour in skill_rating_color, so the colour must be
// read after the call and before the next one.
byte skill_rating_color = TERM_WHITE;

namespace {

const char* const stat_names[STAT_COUNT] = {"STR", "INT", "WIS", "DEX", "CON", "CHR"};
// Mixed case marks a stat that is below its maximum; stat_block picks between the two lists, so
// both must keep the same order.
const char* const stat_names_reduced[STAT_COUNT] = {"Str", "Int", "Wis", "Dex", "Con", "Chr"};

// A game starts at this turn; the age shown adds the years played since.
const s32 SHEET_TURN_ORIGIN = 19468800;

// Returns a string of its own, so several results can be held at once. The text is built in 128
// bytes, which suits only short fields.
std::string text_of(const char* fmt, auto&&... args) {
    char buffer[128];
    format_into(buffer, sizeof buffer, fmt, args...);
    return buffer;
}

void put(byte colour, const std::string& text, int row, int col) {
    c_put_str(colour, text.c_str(), row, col);
}

// Null when the monster table is not loaded or the index is past its end, so callers test the
// result before they read it.
const monster_race* body_race() {
    const player_type& p = *player;
    return (r_info && p.body_monster < max_r_idx) ? &r_info[p.body_monster] : nullptr;
}

std::string race_name_of(int race, int subrace) {
    if (race >= max_rp_idx || subrace >= max_rmp_idx || !race_info) return "?";
    return get_player_race_name(race, subrace);
}

std::string specialty_name() {
    const player_type& p = *player;
    // The class index is checked before class_spec_usable because that call already takes the
    // class's row; the specialty index is used only after it agrees.
    if (!class_info || !c_name || p.pclass >= max_c_idx || !class_spec_usable(class_info[p.pclass], p.pspec))
        return "?";
    // The title is an offset into the c_name text block, and 0 means there is no title.
    u32 title = class_info[p.pclass].spec[p.pspec].title;
    return title ? c_name + title : "?";
}

std::string sex_text() {
    const player_type& p = *player;
    // In a monster's body the monster's flags decide and psex is ignored. A body without a usable
    // race row reads "Neuter".
    if (p.body_monster) {
        const monster_race* r = body_race();
        if (r && (r->flags1 & RF1_MALE)) return "Male";
        if (r && (r->flags1 & RF1_FEMALE)) return "Female";
        return "Neuter";
    }
    return p.psex < MAX_SEXES && sex_info[p.psex].title ? sex_info[p.psex].title : "?";
}

std::string body_name() {
    const monster_race* r = body_race();
    // The race's name is an offset into the shared r_name text, so both tables must be present.
    return (r && r_name) ? r_name + r->name : "?";
}

std::string god_name() {
    const player_type& p = *player;
    return (deity_info && p.pgod < max_gods && deity_info[p.pgod].name) ? deity_info[p.pgod].name : "?";
}

void identity_block() {
    const player_type& p = *player;
    // Cut to 22 characters: starting at column 9 the name ends at column 30, which leaves column
    // 31 blank before "Age" at 32.
    const std::string values[] = {std::string(player_name).substr(0, SHEET_NAME_WIDTH),
                                  sex_text(),
                                  race_name_of(p.prace, p.pracem),
                                  specialty_name(),
                                  body_name(),
                                  god_name()};
    const char* const labels[] = {"Name  :", "Sex   :", "Race  :", "Class :", "Body  :", "God   :"};
    // Label and value are paired by index, so the two arrays must keep the same order and the
    // loop's count must match them.
    for (int i = 0; i < 6; i++) {
        put(TERM_WHITE, labels[i], 2 + i, 1);
        put(TERM_L_BLUE, values[i], 2 + i, 9);
    }
    s32 years = bst(BST_YEAR, turn - SHEET_TURN_ORIGIN);
    sheet_label_number6("Age          ", p.age + years, 2, 32, TERM_L_BLUE, "   ");
    sheet_label_number6("Height       ", p.ht, 3, 32, TERM_L_BLUE, "   ");
    sheet_label_number6("Weight       ", p.wt, 4, 32, TERM_L_BLUE, "   ");
    sheet_label_number6("Social Class ", p.sc, 5, 32, TERM_L_BLUE, "   ");
}

void stat_block() {
    const player_type& p = *player;
    char text[8];
    for (int i = 0; i < STAT_COUNT; i++) {
        char mark = p.stat_max[i] == 118 ? '!' : ':';
        // A lowered stat shows two numbers, the value in use at column 66 and stat_top at column
        // 73; otherwise the value in use stands alone.
        if (p.stat_cur[i] < p.stat_max[i]) {
            put(TERM_WHITE, text_of("%s%c ", stat_names_reduced[i], mark), i + 2, 61);
            format_stat(p.stat_use[i], text);
            put(p.stat_cnt[i] ? TERM_ORANGE : TERM_YELLOW, text, i + 2, 66);
            format_stat(p.stat_top[i], text);
            put(TERM_L_GREEN, text, i + 2, 73);
        } else {
            put(TERM_WHITE, text_of("%s%c ", stat_names[i], mark), i + 2, 61);
            format_stat(p.stat_use[i], text);
            put(TERM_L_GREEN, text, i + 2, 66);
        }
    }
}

// An object's bonuses count on the sheet when the object is known.
bool bonuses_known(const object_type& o) {
    // An empty slot has no kind and gives no bonuses.
    if (!o.k_idx) return false;
    if (o.ident & IDENT_KNOWN) return true;
    // A kind marked easy_know needs no identifying of the single object: being aware of the kind
    // is enough.
    return k_info && o.k_idx < max_k_idx && k_info[o.k_idx].easy_know && k_info[o.k_idx].aware;
}

const object_type& weapon() {
    return player->inventory_real[INVEN_WIELD];
}

const object_type& launcher() {
    return player->inventory_real[INVEN_BOW];
}

// Hit or mana colours: full, above the warning level, below it.
byte pool_colour(s32 current, s32 most, byte full, byte fair, byte low) {
    if (current >= most) return full;
    // Widened to 64 bits so the product cannot overflow. With a maximum of 50 and a warning level
    // of 3 the limit is 15: 16 points get the fair colour, 15 the low one.
    if (current > s64(most) * hp_warn_level / 10) return fair;
    return low;
}

void experience_rows() {
    const player_type& p = *player;
    sheet_label_number6("Level      ", p.lev, 9, 28, TERM_L_GREEN, "   ");
    sheet_label_number9("Experience ", p.exp, 10, 28, p.exp >= p.max_exp ? TERM_L_GREEN : TERM_YELLOW);
    sheet_label_number9("Max Exp    ", p.max_exp, 11, 28, TERM_L_GREEN);
    // The bounds keep lev - 1 inside player_exp; at the top level there is no next level, and
    // stars are shown instead.
    if (p.lev >= 1 && p.lev < PY_MAX_LEVEL) {
        // The table entry is scaled by expfact as a percentage: an entry of 10 with a factor of
        // 150 gives 15. The product is 64-bit and is capped before it is narrowed for display.
        s64 need = s64(player_exp[p.lev - 1]) * p.expfact / 100;
        sheet_label_number9("Exp to Adv.", static_cast<s32>(std::min<s64>(need, INT32_MAX)), 12, 28,
                            TERM_L_GREEN);
    } else {
        put(TERM_WHITE, "Exp to Adv.", 12, 28);
        put(TERM_L_GREEN, "    *****", 12, 39);
    }
    sheet_label_number9("Gold       ", p.au, 13, 28, TERM_L_GREEN);
}

void pool_rows() {
    const player_type& p = *player;
    // The undead flag changes the labels and colours only; the numbers are still mhp and chp.
    if (p.necro_flags & NECRO_UNDEAD) {
        sheet_label_number6("Max Death Points ", p.mhp, 9, 52, TERM_L_BLUE, "   ");
        sheet_label_number6("Cur Death Points ", p.chp, 10, 52,
                            pool_colour(p.chp, p.mhp, TERM_L_BLUE, TERM_VIOLET, TERM_L_RED), "   ");
    } else {
        sheet_label_number6("Max Hit Points ", p.mhp, 9, 52, TERM_L_GREEN, "   ");
        sheet_label_number6("Cur Hit Points ", p.chp, 10, 52,
                            pool_colour(p.chp, p.mhp, TERM_L_GREEN, TERM_YELLOW, TERM_RED), "   ");
    }
    sheet_label_number6("Max SP (Mana)  ", p.msp, 11, 52, TERM_L_GREEN, "   ");
    sheet_label_number6("Cur SP (Mana)  ", p.csp, 12, 52,
                        pool_colour(p.csp, p.msp, TERM_L_GREEN, TERM_YELLOW, TERM_RED), "   ");
    if (p.pgod) sheet_label_number6("Piety          ", p.grace, 13, 52, TERM_L_GREEN, "   ");
}

// The dice of a style's blow table: the first row's count, the picked row's most.
std::string style_damage(const style_blow_type* table, int rows, int skill, s32 blows) {
    int pick = 0;
    // Searches from the last row down for the first whose min_level the skill reaches, which
    // relies on rows in rising order of level. If none fits, row 0 stays picked.
    for (int i = rows - 1; i >= 0; i--) {
        if (table[i].min_level <= get_skill(skill)) {
            pick = i;
            break;
        }
    }
    // Two blows, one die in the first row and 3d6 in the picked row give "2-36".
    return text_of("%d-%d", blows * table[0].dice, blows * maxroll(table[pick].dice, table[pick].sides));
}

} // namespace

void sheet_label_number9(const char* label, s32 value, int row, int col, byte colour) {
    put(TERM_WHITE, label, row, col);
    // The number starts right after the label, so the label's trailing blanks set the alignment:
    // 11 characters at column 28 put the digits in columns 39 to 47.
    put(colour, text_of("%9d", value), row, col + int(std::string(label).size()));
}

void sheet_label_number6(const char* label, s32 value, int row, int col, byte colour, const char* pad) {
    // The number's column is col plus the lengths of label and pad, so changing either one moves
    // it.
    int at = col + int(std::string(label).size());
    put(TERM_WHITE, label, row, col);
    put(TERM_WHITE, pad, row, at);
    put(colour, text_of("%6d", value), row, at + int(std::string(pad).size()));
}

void sheet_label_text6(const char* label, const char* text, int row, int col, byte colour) {
    int at = col + int(std::string(label).size());
    put(TERM_WHITE, label, row, col);
    put(TERM_WHITE, "   ", row, at);
    // Right-aligned to six characters but not cut: "12+30" gets one leading blank, and a longer
    // text runs on to the right.
    put(colour, text_of("%6s", text), row, at + 3);
}

void sheet_combat_block() {
    const player_type& p = *player;
    const object_type& w = weapon();
    const object_type& b = launcher();
    // Bonuses of an object not yet known count as 0 here, so these rows do not give them away.
    s32 w_h = bonuses_known(w) ? w.to_h : 0, w_d = bonuses_known(w) ? w.to_d : 0;
    s32 b_h = bonuses_known(b) ? b.to_h : 0, b_d = bonuses_known(b) ? b.to_d : 0;
    sheet_label_number6("+ To Melee Hit   ", p.dis_to_h + p.to_h_melee + w_h, 9, 1, TERM_L_BLUE, "   ");
    sheet_label_number6("+ To Melee Damage", p.dis_to_d + p.to_d_melee + w_d, 10, 1, TERM_L_BLUE, "   ");
    // The ranged labels are one character longer than the melee ones, so their pad is one shorter
    // and all the numbers start at column 21.
    sheet_label_number6("+ To Ranged Hit   ", p.dis_to_h + p.to_h_ranged + b_h, 11, 1, TERM_L_BLUE, "  ");
    sheet_label_number6("+ To Ranged Damage", p.to_d_ranged + b_d, 12, 1, TERM_L_BLUE, "  ");
    sheet_label_text6("  AC             ", text_of("%d+%d", p.ac, p.dis_to_a).c_str(), 13, 1, TERM_L_BLUE);
    experience_rows();
    pool_rows();
}

const char* skill_rating(int x, int y) {
    // Static because the pointer is returned to the caller.
    static char legendary[32];
    // Keeps the division below from dividing by zero.
    if (y < 1) y = 1;
    // Must come before the division, which rounds toward zero: -5 / 12 is 0 and would read "Bad".
    if (x < 0) {
        skill_rating_color = TERM_L_DARK;
        return "Very Bad";
    }
    struct band {
        int below; // q below this
        const char* text;
        byte colour;
    } static const bands[] = {
        {2, "Bad", TERM_RED},       {3, "Poor", TERM_L_RED},       {5, "Fair", TERM_ORANGE},
        {6, "Good", TERM_YELLOW},   {7, "Very Good", TERM_YELLOW}, {9, "Excellent", TERM_L_GREEN},
        {14, "Superb", TERM_GREEN}, {18, "Heroic", TERM_L_GREEN},
    };
    int q = x / y;
    // The bands rise, so the first limit above q wins: a value of 50 with divisor 12 gives q = 4,
    // which is "Fair".
    for (const band& b : bands) {
        if (q < b.below) {
            skill_rating_color = b.colour;
            return b.text;
        }
    }
    skill_rating_color = TERM_L_GREEN;
    // Reached only from q = 18 on, so the number starts at 2; q = 20 gives 7.
    format_into(legendary, sizeof legendary, "Legendary[%d]", (q - 17) * 5 / 2);
    return legendary;
}

// The order of the cases matters: a bare-hand or bear style comes before the wielded weapon, and
// the weapon before the body's own blows. The style cases do not use the bonus b.
const char* sheet_melee_damage() {
    static char text[40];
    const player_type& p = *player;
    s32 n = p.num_blow, b = p.dis_to_d;
    std::string out;
    const monster_race* body = body_race();
    if (p.melee_style == SKILL_HAND) {
        out = style_damage(barehand_blows, barehand_blow_count, SKILL_HAND, n);
    } else if (p.melee_style == SKILL_BEAR) {
        // Same reckoning as bare hands, with the bear table and skill.
        out = style_damage(bear_blows, bear_blow_count, SKILL_BEAR, n);
    } else if (body && body->body_parts[0]) {
        const object_type& w = weapon();
        // Only a known weapon adds its damage bonus.
        b += p.to_d_melee + (bonuses_known(w) ? w.to_d : 0);
        s32 d = w.dd, s = w.ds;
        // Without weapon dice only the bonus counts, once per blow: two blows at +5 show "10".
        // With dice, three blows of 2d5 at +4 show "6d5+12"; a bonus of 0 or less is left out.
        if (!d || !s)
            out = b > 0 ? text_of("%d", n * b) : "nil!";
        else if (b > 0)
            out = text_of("%dd%d%c%d", n * d, s, '+', n * b);
        else
            out = text_of("%dd%d", n * d, s);
    } else if (body && (body->flags1 & RF1_NEVER_BLOW)) {
        out = "nil!";
    } else {
        s32 low = 0, high = 0;
        // Reads at most four of the body's blows. Each die counts 1 for the low total: 1d6 and 2d4
        // give 3 to 14.
        for (int i = 0; body && i < n && i < 4; i++) {
            low += body->blow[i].d_dice;
            high += maxroll(body->blow[i].d_dice, body->blow[i].d_side);
        }
        // The bonus is added once to each total, so +3 turns 3-14 into 6-17.
        if (b > 0) low += b, high += b;
        out = text_of("%d-%d", low, high);
    }
    // Copied into the static buffer because out is destroyed on return; the next call overwrites
    // the text.
    format_into(text, sizeof text, "%s", out.c_str());
    return text;
}

void sheet_skill_block() {
    const player_type& p = *player;
    const object_type& w = weapon();
    const object_type& bow = launcher();
    struct rating_row {
        const char* label;
        int row, col;
        // skill_rating divides value by divisor. To-hit points enter the first two rows times 3,
        // so with divisor 12 four of them are worth one step of the rating.
        int value, divisor;
    } const rows[] = {
        {"Fighting    :", 16, 1, p.skill_thn + (p.to_h + w.to_h + p.to_h_melee) * 3, 12},
        {"Bows/Throw  :", 17, 1, p.skill_thb + (p.to_h + bow.to_h + p.to_h_ranged) * 3, 12},
        {"Saving Throw:", 18, 1, p.skill_sav, 6},
        {"Stealth     :", 19, 1, p.skill_stl, 1},
        {"Perception  :", 16, 28, p.skill_fos, 6},
        {"Searching   :", 17, 28, p.skill_srh, 6},
        {"Disarming   :", 18, 28, p.skill_dis, 8},
        {"Magic Device:", 19, 28, p.skill_dev, 6},
    };
    for (const rating_row& r : rows) {
        put(TERM_WHITE, r.label, r.row, r.col);
        // Called in its own statement: inside put's argument list the colour might be read before
        // the call has set it.
        const char* rating = skill_rating(r.value, r.divisor);
        put(skill_rating_color, rating, r.row, r.col + 14);
    }
    put(TERM_WHITE, "Blows/Round:", 16, 55);
    put(TERM_WHITE, text_of("%d", p.num_blow), 16, 69);
    put(TERM_WHITE, "Shots/Round:", 17, 55);
    put(TERM_WHITE, text_of("%d", p.num_fire), 17, 69);
    put(TERM_WHITE, "Mel.dmg/Rnd:", 18, 55);
    put(TERM_WHITE, sheet_melee_damage(), 18, 69);
    put(TERM_WHITE, "Infra-Vision:", 19, 55);
    put(TERM_WHITE, text_of("%d feet", p.see_infra * 10), 19, 69);
    put(TERM_WHITE, "Tactic:", 20, 55);
    put(TERM_L_BLUE, p.combat_tactic < TACTIC_ROWS ? combat_tactics[p.combat_tactic].name : "?", 20, 69);
    put(TERM_WHITE, "Explor:", 21, 55);
    put(TERM_L_BLUE, p.move_mode < TACTIC_ROWS ? move_modes[p.move_mode].name : "?", 21, 69);
}

void display_player(int mode) {
    clear_from(0);
    // Modes 2 to 5 are pages 0 to 3 of the flag grid, which needs none of the blocks below.
    if (mode >= 2 && mode <= 5) {
        sheet_flag_grid(mode - 2);
        return;
    }
    if (mode != 0 && mode != 1) return;
    identity_block();
    stat_block();
    sheet_combat_block();
    if (mode == 1) {
        put(TERM_WHITE, "(Character Background)", 15, 25);
        // strnlen bounds each line by the row's width, so a line that fills its row without a
        // closing zero is not read past its end.
        for (int i = 0; i < PLAYER_HISTORY_LINES; i++)
            put(TERM_WHITE, std::string(player_history[i], strnlen(player_history[i], PLAYER_HISTORY_WIDTH)),
                16 + i, 10);
    } else {
        put(TERM_WHITE, "(Miscellaneous Abilities)", 15, 25);
        sheet_skill_block();
    }
}
