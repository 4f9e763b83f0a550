// The status screen's seven flag pages as tables of rows, and the menu that shows them.
#include <span>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/game_modules.h"
#include "interface/status_screen.h"
#include "objects/object_flags.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Drives the flag pages from constant data: each page has one or two halves, each half a list of
// rows, and each row a kind that picks its drawing function. The constants here index the words of
// an entry in the flag table and must match the order in which status_collect_flags fills them.
// The command loop turns a key into a page index, and the page sets the column base, collects the
// flags and draws its rows, half by half. A new row needs just a table line, while a new kind also
// needs a case in show_line.
enum : int { W_ESP = 0, W_TR1, W_TR2, W_TR3, W_TR4, W_TR5 };

// Selects both the drawing function and which of the optional fields in status_line are read.
enum class status_kind : u8 { flag, pair, pval, sum, stat, bonus };

// Up to four flags, each found by word w and mask m, whose weights are added when set. A zero
// weight ends the list.
struct status_sum {
    int w[4];
    u32 m[4];
    int weight[4];
};

// One screen row. Fields a kind doesn't use keep their defaults, so the macros below name just
// what they need.
struct status_line {
    int row;
    const char* label;
    status_kind kind;
    // For a pair this is the strong flag, which hides the weak one in w2 and m2 when both are set.
    int w1;
    u32 m1;
    int w2 = 0;
    u32 m2 = 0;
    int index = 0; // the stat, or 0 to-hit / 1 to-damage
    // Must be set for the sum kind, because show_line follows it without a null test.
    const status_sum* sum = nullptr;
};

// Weights are tens: an item with the 50 and the 20 flags shows 5 + 2 = 7. A total above 9 is drawn
// as "*".
const status_sum antimagic_sum = {
    .w = {W_TR4, W_TR4, W_TR4, W_TR4},
    .m = {TR4_ANTIMAGIC_50, TR4_ANTIMAGIC_30, TR4_ANTIMAGIC_20, TR4_ANTIMAGIC_10},
    .weight = {5, 3, 2, 1}};
// Three flags are listed, so the fourth weight is zero and stops the addition. An item with the
// first and third flags shows 1 + 3 = 4.
const status_sum light_sum = {
    .w = {W_TR3, W_TR4, W_TR4}, .m = {TR3_LITE1, TR4_LITE2, TR4_LITE3}, .weight = {1, 2, 3}};

#define FLAG(r, l, w, m)                                                                                     \
    { .row = r, .label = l, .kind = status_kind::flag, .w1 = w, .m1 = m }
// The parameters end in an underscore because a parameter named w1 would also be replaced inside
// the designator .w1.
#define PAIR(r, l, w1_, m1_, w2_, m2_)                                                                       \
    { .row = r, .label = l, .kind = status_kind::pair, .w1 = w1_, .m1 = m1_, .w2 = w2_, .m2 = m2_ }
#define PVAL(r, l, w, m)                                                                                     \
    { .row = r, .label = l, .kind = status_kind::pval, .w1 = w, .m1 = m }
// The bit is looked up in the first flag word, while s picks both the stat value and the sustain
// bit.
#define STAT(r, l, s, m)                                                                                     \
    { .row = r, .label = l, .kind = status_kind::stat, .w1 = W_TR1, .m1 = m, .index = s }
#define BONUS(r, l, which)                                                                                   \
    { .row = r, .label = l, .kind = status_kind::bonus, .w1 = 0, .m1 = 0, .index = which }
// Stores the address of s, so the argument must be a named object that outlives the table.
#define SUM(r, l, s)                                                                                         \
    { .row = r, .label = l, .kind = status_kind::sum, .w1 = 0, .m1 = 0, .sum = &s }

// Con has index 4 and Dex index 3, though Con is drawn first: the index follows the stat arrays
// and the row follows the screen. Rows on all pages stay between 3 and 22, as 0 holds the title, 2
// the headings and 23 the prompt.
const status_line statistics_rows[] = {
    STAT(3, "Str", 0, TR1_STR),       STAT(4, "Int", 1, TR1_INT),        STAT(5, "Wis", 2, TR1_WIS),
    STAT(6, "Con", 4, TR1_CON),       STAT(7, "Dex", 3, TR1_DEX),        STAT(8, "Chr", 5, TR1_CHR),
    PVAL(9, "Luck", W_TR5, TR5_LUCK), PVAL(11, "Life", W_TR2, TR2_LIFE), PVAL(12, "Mana", W_TR1, TR1_MANA),
};

// Flying is the strong half of its pair, so an item with both flags shows "*" and one with just
// feather fall shows "+".
const status_line movement_rows[] = {
    PAIR(3, "Fly/Lev", W_TR4, TR4_FLY, W_TR3, TR3_FEATHER),
    FLAG(4, "Climb", W_TR4, TR4_CLIMB),
    PVAL(5, "Dig", W_TR1, TR1_TUNNEL),
    PVAL(6, "Speed", W_TR1, TR1_SPEED),
    FLAG(7, "Wraith", W_TR3, TR3_WRAITH),
    PVAL(9, "Stealth", W_TR1, TR1_STEALTH),
    FLAG(10, "Telep", W_TR3, TR3_TELEPORT),
};

// Left half of the combat page. Its rows are numbered independently of the right half, since the
// two differ in column base.
const status_line combat_left_rows[] = {
    PVAL(3, "Spell", W_TR1, TR1_SPELL),         PVAL(4, "Blows", W_TR1, TR1_BLOWS),
    PVAL(5, "Crits", W_TR5, TR5_CRIT),          PVAL(6, "Ammo_Mgt", W_TR3, TR3_XTRA_MIGHT),
    PVAL(7, "Ammo_Sht", W_TR3, TR3_XTRA_SHOTS), FLAG(8, "Vorpal", W_TR1, TR1_VORPAL),
    FLAG(9, "Quake", W_TR1, TR1_IMPACT),        FLAG(10, "Chaotic", W_TR1, TR1_CHAOTIC),
    FLAG(11, "Vampiric", W_TR1, TR1_VAMPIRIC),  FLAG(12, "Poison", W_TR1, TR1_BRAND_POIS),
    FLAG(13, "Acidic", W_TR1, TR1_BRAND_ACID),  FLAG(14, "Shocks", W_TR1, TR1_BRAND_ELEC),
    FLAG(15, "Burns", W_TR1, TR1_BRAND_FIRE),   FLAG(16, "Chills", W_TR1, TR1_BRAND_COLD),
    FLAG(17, "Wound", W_TR5, TR5_WOUNDING),
};

// In the slay and kill pairs the kill flag is given second, so it takes the weak place and the
// slay flag decides the "*".
const status_line combat_right_rows[] = {
    FLAG(3, "No.Blow", W_TR4, TR4_NEVER_BLOW),
    PAIR(4, "S/K Undd", W_TR1, TR1_SLAY_UNDEAD, W_TR5, TR5_KILL_UNDEAD),
    PAIR(5, "S/K Dmn", W_TR1, TR1_SLAY_DEMON, W_TR5, TR5_KILL_DEMON),
    PAIR(6, "S/K Drag", W_TR1, TR1_SLAY_DRAGON, W_TR1, TR1_KILL_DRAGON),
    FLAG(7, "Sl.Orc", W_TR1, TR1_SLAY_ORC),
    FLAG(8, "Sl.Troll", W_TR1, TR1_SLAY_TROLL),
    FLAG(9, "Sl.Giant", W_TR1, TR1_SLAY_GIANT),
    FLAG(10, "Sl.Evil", W_TR1, TR1_SLAY_EVIL),
    FLAG(11, "Sl.Animal", W_TR1, TR1_SLAY_ANIMAL),
    BONUS(12, "To-Hit", 0),
    BONUS(13, "To-Dmg", 1),
};

// Immunity comes first in each pair, so it shows as "*" and hides a plain resistance, which shows
// as "+".
const status_line resistance_rows[] = {
    PAIR(3, "Fire", W_TR2, TR2_IM_FIRE, W_TR2, TR2_RES_FIRE),
    PAIR(4, "Cold", W_TR2, TR2_IM_COLD, W_TR2, TR2_RES_COLD),
    PAIR(5, "Acid", W_TR2, TR2_IM_ACID, W_TR2, TR2_RES_ACID),
    PAIR(6, "Lightning", W_TR2, TR2_IM_ELEC, W_TR2, TR2_RES_ELEC),
    FLAG(7, "Poison", W_TR2, TR2_RES_POIS),
    FLAG(8, "Lite", W_TR2, TR2_RES_LITE),
    FLAG(9, "Dark", W_TR2, TR2_RES_DARK),
    FLAG(10, "Sound", W_TR2, TR2_RES_SOUND),
    FLAG(11, "Shards", W_TR2, TR2_RES_SHARDS),
    PAIR(12, "Nether", W_TR4, TR4_IM_NETHER, W_TR2, TR2_RES_NETHER),
    FLAG(13, "Nexus", W_TR2, TR2_RES_NEXUS),
    FLAG(14, "Chaos", W_TR2, TR2_RES_CHAOS),
    FLAG(15, "Disen.", W_TR2, TR2_RES_DISEN),
    FLAG(16, "Confusion", W_TR2, TR2_RES_CONF),
    FLAG(17, "Blindness", W_TR2, TR2_RES_BLIND),
    FLAG(18, "Fear", W_TR2, TR2_RES_FEAR),
    FLAG(19, "Free Act", W_TR2, TR2_FREE_ACT),
    FLAG(20, "Reflect", W_TR2, TR2_REFLECT),
    FLAG(21, "Hold Life", W_TR2, TR2_HOLD_LIFE),
};

const status_line misc_right_rows[] = {
    FLAG(3, "Blessed", W_TR3, TR3_BLESSED),       FLAG(4, "Activate", W_TR3, TR3_ACTIVATE),
    FLAG(5, "EasyKnow", W_TR3, TR3_EASY_KNOW),    FLAG(6, "HideType", W_TR3, TR3_HIDE_TYPE),
    FLAG(8, "SafeAcid", W_TR3, TR3_IGNORE_ACID),  FLAG(9, "SafeElec", W_TR3, TR3_IGNORE_ELEC),
    FLAG(10, "SafeFire", W_TR3, TR3_IGNORE_FIRE), FLAG(11, "SafeCold", W_TR3, TR3_IGNORE_COLD),
    FLAG(12, "ResMorgul", W_TR5, TR5_RES_MORGUL),
};

const status_line misc_left_rows[] = {
    FLAG(3, "Sh.fire", W_TR3, TR3_SH_FIRE),
    FLAG(4, "Sh.elec", W_TR3, TR3_SH_ELEC),
    FLAG(5, "Regen", W_TR3, TR3_REGEN),
    FLAG(6, "SlowDigest", W_TR3, TR3_SLOW_DIGEST),
    FLAG(7, "Precog", W_TR4, TR4_PRECOGNITION),
    FLAG(8, "Auto.Id", W_TR4, TR4_AUTO_ID),
    FLAG(9, "Spell.In", W_TR5, TR5_SPELL_CONTAIN),
};

// Two rows read the permanent curse flag: alone in row 4, and as the strong half over the auto
// curse in row 6.
const status_line curse_rows[] = {
    PAIR(3, "Hvy/Nrm", W_TR3, TR3_HEAVY_CURSE, W_TR3, TR3_CURSED),
    FLAG(4, "Perma", W_TR3, TR3_PERMA_CURSE),
    PAIR(5, "DG/Ty", W_TR4, TR4_DG_CURSE, W_TR3, TR3_TY_CURSE),
    PAIR(6, "Prm/Auto", W_TR3, TR3_PERMA_CURSE, W_TR3, TR3_AUTO_CURSE),
    FLAG(7, "NoDrop", W_TR4, TR4_CURSE_NO_DROP),
    FLAG(9, "B.Breath", W_TR4, TR4_BLACK_BREATH),
    FLAG(10, "Dr.Exp", W_TR3, TR3_DRAIN_EXP),
    FLAG(11, "Dr.Mana", W_TR5, TR5_DRAIN_MANA),
    FLAG(12, "Dr.HP", W_TR5, TR5_DRAIN_HP),
    FLAG(13, "No Hit", W_TR4, TR4_NEVER_BLOW),
    FLAG(14, "NoTelep", W_TR3, TR3_NO_TELE),
    FLAG(15, "NoMagic", W_TR3, TR3_NO_MAGIC),
    FLAG(16, "Aggrav", W_TR3, TR3_AGGRAVATE),
    FLAG(17, "Clone", W_TR4, TR4_CLONE),
    FLAG(18, "Temp", W_TR5, TR5_TEMPORARY),
    SUM(20, "Antimagic", antimagic_sum),
};

// Runs down to row 22, the last one above the prompt, so another row here needs a free line.
const status_line sight_rows[] = {
    FLAG(3, "SeeInvis", W_TR3, TR3_SEE_INVIS),  PVAL(4, "Invis", W_TR2, TR2_INVIS),
    PVAL(5, "Infra", W_TR1, TR1_INFRA),         PVAL(6, "Search", W_TR1, TR1_SEARCH),
    FLAG(7, "AutoID", W_TR4, TR4_AUTO_ID),      SUM(8, "Light", light_sum),
    FLAG(9, "Full ESP", W_ESP, ESP_ALL),        FLAG(10, "Orc  ESP", W_ESP, ESP_ORC),
    FLAG(11, "Trol ESP", W_ESP, ESP_TROLL),     FLAG(12, "Drag ESP", W_ESP, ESP_DRAGON),
    FLAG(13, "GiantESP", W_ESP, ESP_GIANT),     FLAG(14, "DemonESP", W_ESP, ESP_DEMON),
    FLAG(15, "Undd ESP", W_ESP, ESP_UNDEAD),    FLAG(16, "Evil ESP", W_ESP, ESP_EVIL),
    FLAG(17, "Anim ESP", W_ESP, ESP_ANIMAL),    FLAG(18, "Drid ESP", W_ESP, ESP_THUNDERLORD),
    FLAG(19, "Good ESP", W_ESP, ESP_GOOD),      FLAG(20, "SpidrESP", W_ESP, ESP_SPIDER),
    FLAG(21, "NonlvESP", W_ESP, ESP_NONLIVING), FLAG(22, "Uniq ESP", W_ESP, ESP_UNIQUE),
};

#undef FLAG
#undef PAIR
#undef PVAL
#undef STAT
#undef BONUS
#undef SUM

// A group of rows at a base column, its equipment headings from the first column on.
struct status_half {
    int base;
    // Must be base + 11, the column where the row functions place their first cell; otherwise
    // headings and cells drift apart.
    int first_column;
    // A view that owns nothing, so it must refer to the static row tables.
    std::span<const status_line> lines;
};

struct status_page {
    const char* title;
    status_half halves[2];
    // How many of the two halves are in use; an unused one is left empty and never drawn.
    int count;
};

// The order is tied to the menu: key '1' opens index 0, so moving a page here also means moving
// its menu entry. Misc lists its right half first, which works because each half carries its own
// columns.
const status_page status_pages[] = {
    {.title = "Statistics", .halves = {{0, 11, statistics_rows}}, .count = 1},
    {.title = "Movement", .halves = {{0, 11, movement_rows}}, .count = 1},
    {.title = "Combat", .halves = {{0, 11, combat_left_rows}, {40, 51, combat_right_rows}}, .count = 2},
    {.title = "Resistances", .halves = {{0, 11, resistance_rows}}, .count = 1},
    {.title = "Misc", .halves = {{40, 51, misc_right_rows}, {0, 11, misc_left_rows}}, .count = 2},
    {.title = "Curses", .halves = {{0, 11, curse_rows}}, .count = 1},
    {.title = "Sight", .halves = {{0, 11, sight_rows}}, .count = 1},
};

void show_line(const status_line& l, status_flag_table table) {
    switch (l.kind) {
    case status_kind::flag:
        status_row_flag(l.label, l.w1, l.m1, l.row, table);
        break;
    case status_kind::pair:
        status_row_pair(l.label, l.w1, l.m1, l.w2, l.m2, l.row, table);
        break;
    case status_kind::pval:
        status_row_pval(l.label, l.w1, l.m1, l.row, table);
        break;
    case status_kind::sum:
        status_row_sum(l.label, l.sum->w, l.sum->m, l.sum->weight, l.row, table);
        break;
    case status_kind::stat:
        status_row_stat(l.label, l.index, l.m1, l.row, table);
        break;
    case status_kind::bonus:
        status_row_bonus(l.label, l.index, l.row, table);
        break;
    }
}

void wait_for_escape() {
    // Other keys are swallowed, so a page stays up until Escape.
    while (inkey() != KEY_ESCAPE) {
    }
}

} // namespace

void status_show_page(int n) {
    // The size comes from the table itself, so an index outside it returns before the screen is
    // cleared.
    if (n < 0 || n >= int(sizeof(status_pages) / sizeof(status_pages[0]))) return;
    const status_page& page = status_pages[n];
    clear_from(0);
    c_put_str(TERM_L_BLUE, page.title, 0, 1);
    status_flag_table table;
    for (int h = 0; h < page.count; h++) {
        const status_half& half = page.halves[h];
        // Set before any row is drawn, because labels and cells take their position from this
        // global and not from an argument.
        status_column_base = half.base;
        // Collecting also draws the headings, so it runs once per half, though the flags are the
        // same. It clears the table first, which is why the table can start uninitialised.
        status_collect_flags(half.first_column, table);
        for (const status_line& l : half.lines)
            show_line(l, table);
    }
    // Put back to the left edge, so a later user of the row functions doesn't inherit the right
    // half's offset.
    status_column_base = 0;
    c_put_str(TERM_WHITE, "Press ESC to continue", 23, 0);
    Term_refresh();
    wait_for_escape();
}

namespace {

void show_menu() {
    clear_from(0);
    c_put_str(TERM_WHITE, format_shared("%s Character Status screen", game_module ? game_module : ""), 0, 10);
    const char* const entries[] = {"1) Statistics", "2) Movement", "3) Combat", "4) Resistances",
                                   "5) Misc",       "6) Curses",   "7) Sight",  "8) Companions"};
    // The bound must equal the number of entries; they fill rows 2 to 9.
    for (int i = 0; i < 8; i++)
        c_put_str(TERM_WHITE, entries[i], 2 + i, 5);
    c_put_str(TERM_RED, "Press 'q' to Quit", 23, 5);
}

} // namespace

void do_cmd_status_screen() {
    // A counter and not a switch, so nested full-screen views can each add and remove their own
    // share. The loop has a single way out, which keeps this and Term_save paired with the lines
    // after it.
    full_screen_active++;
    Term_save();
    for (;;) {
        show_menu();
        char key = inkey();
        if (key == KEY_ESCAPE || key == 'q') break;
        // Key '3' gives index 2, the combat page. Keys outside the menu fall through and the menu
        // is drawn again.
        if (key >= '1' && key <= '7') status_show_page(key - '1');
        if (key == '8') status_page_companions();
        Term_refresh();
    }
    Term_load();
    full_screen_active--;
    // The flags only request the redraw and the next call carries it out, after the saved screen
    // is back and the counter lowered.
    player->redraw |= PR_EXTRA | PR_BASIC | PR_MAP | PR_WIPE;
    process_pending_flags();
}
