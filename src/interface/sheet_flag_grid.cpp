// The character sheet's modes 2 to 5: the flags every equipment slot and the character itself give, and
// the character's own (intrinsic) flags.
#include <algorithm>
#include <string>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/screen_text.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "interface/character_sheet.h"
#include "monsters/monster_flags.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "player/bonus_calc.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Flags a body race's own flags give, as the sheet reads them.
struct body_flag_row {
    // player_intrinsic_flags reads flags7 for any value other than 2 or 3.
    int race_word; // 2, 3 or 7: the race's flags2, flags3 or flags7
    u32 race_flag;
    // Any value other than 2 writes to f3.
    int object_word; // 2 or 3: f2 or f3
    u32 object_flag;
};
const body_flag_row body_flags[] = {
    {2, RF2_REFLECTING, 2, TR2_REFLECT}, {2, RF2_REGENERATE, 3, TR3_REGEN},
    {2, RF2_AURA_FIRE, 3, TR3_SH_FIRE},  {2, RF2_AURA_ELEC, 3, TR3_SH_ELEC},
    {2, RF2_PASS_WALL, 3, TR3_WRAITH},   {3, RF3_SUSCEP_FIRE, 2, TR2_SENS_FIRE},
    {3, RF3_IM_ACID, 2, TR2_RES_ACID},   {3, RF3_IM_ELEC, 2, TR2_RES_ELEC},
    {3, RF3_IM_FIRE, 2, TR2_RES_FIRE},   {3, RF3_IM_COLD, 2, TR2_RES_COLD},
    {3, RF3_IM_POIS, 2, TR2_RES_POIS},   {3, RF3_RES_NETH, 2, TR2_RES_NETHER},
    {3, RF3_RES_NEXU, 2, TR2_RES_NEXUS}, {3, RF3_RES_DISE, 2, TR2_RES_DISEN},
    {3, RF3_NO_FEAR, 2, TR2_RES_FEAR},   {3, RF3_NO_CONF, 2, TR2_RES_CONF},
    {3, RF3_NO_SLEEP, 2, TR2_FREE_ACT},  {7, RF7_CAN_FLY, 3, TR3_FEATHER},
};

// The per-level flag words of a race, subrace or class record for levels 1..lev.
template <typename R> void level_flags(const R& r, int lev, u32* f[6]) {
    // Flags add up over the levels: at level 30, slots 1 to 30 are joined and slot 0 is never
    // read. The second bound keeps a higher level inside the arrays.
    for (int l = 1; l <= lev && l < PLAYER_LEVEL_SLOTS; l++) {
        *f[0] |= r.oflags1[l];
        *f[1] |= r.oflags2[l];
        *f[2] |= r.oflags3[l];
        *f[3] |= r.oflags4[l];
        *f[4] |= r.oflags5[l];
        *f[5] |= r.oesp[l];
    }
}

// Row names by page, half and bit; NULL where a bit has no name.
using half_names = const char* const[16];
// A name's position is its bit, so the nulls must stay in place or later names would label the
// wrong flags. The right half starts at bit 16 of the page's word, except on page 3, where it
// starts at bit 0 of the esp word.
const half_names grid_names[4][2] = {
    {{"Add Str", "Add Int", "Add Wis", "Add Dex", "Add Con", "Add Chr", "Mul Mana", "Mul SPower", "Add Stea.",
      "Add Sear.", "Add Infra", "Add Tun..", "Add Speed", "Add Blows", "Chaotic", "Vampiric"},
     {"Slay Anim.", "Slay Evil", "Slay Und.", "Slay Demon", "Slay Orc", "Slay Troll", "Slay Giant",
      "Slay Drag.", "Kill Drag.", "Sharpness", "Impact", "Poison Brd", "Acid Brand", "Elec Brand",
      "Fire Brand", "Cold Brand"}},
    {{"Sust Str", "Sust Int", "Sust Wis", "Sust Dex", "Sust Con", "Sust Chr", "Invisible", "Mul life",
      "Imm Acid", "Imm Elec", "Imm Fire", "Imm Cold", "Sens Fire", "Reflect", "Free Act", "Hold Life"},
     {"Res Acid", "Res Elec", "Res Fire", "Res Cold", "Res Pois", "Res Fear", "Res Lite", "Res Dark",
      "Res Blind", "Res Conf", "Res Sound", "Res Shard", "Res Neth", "Res Nexus", "Res Chaos", "Res Disen"}},
    {{"Aura Fire", "Aura Elec", nullptr, nullptr, "NoTeleport", "AntiMagic", "WraithForm", "EvilCurse",
      nullptr, nullptr, nullptr, nullptr, "Levitate", "Lite", "See Invis", nullptr},
     {"Digestion", "Regen", "Xtra Might", "Xtra Shots", nullptr, nullptr, nullptr, nullptr, "Activate",
      "Drain Exp", "Teleport", "Aggravate", "Blessed", "Cursed", "Hvy Curse", "Prm Curse"}},
    {{"No blows", "Precogn.", "B.Breath", "Recharge", "Fly", "Mrg.Curse", nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr, "Climb", nullptr, nullptr, nullptr},
     {"Orc.ESP", "Troll.ESP", "Dragon.ESP", "Giant.ESP", "Demon.ESP", "Undead.ESP", "Evil.ESP", "Animal.ESP",
      "TLord.ESP", "Good.ESP", "Nlive.ESP", "Unique.ESP", nullptr, nullptr, nullptr, nullptr}},
};

const int GRID_COLUMNS = INVEN_EQUIP_COUNT + 1; // the slots, then the character

// One column's flag words (f1..f4, esp) and pval.
struct grid_column {
    // Indexes 0 to 3 match the page numbers and index 4 is esp; f5 is not kept, so no row can show
    // it.
    u32 words[5];
    s32 pval;
    // False for an equipment slot the current body lacks; such a column is neither drawn nor
    // counted in a label's colour.
    bool shown;
    // Kept apart because it comes from f4, while the row that shows it reads f2.
    bool im_nether;
};

void collect_columns(grid_column* columns) {
    for (int e = 0; e < INVEN_EQUIP_COUNT; e++) {
        const object_type& o = player->inventory_real[INVEN_WIELD + e];
        u32 f[6] = {};
        // An empty slot, with k_idx 0, keeps all words at zero and still gets its column of dots.
        if (o.k_idx) object_flags_known(&o, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
        columns[e] = {
            {f[0], f[1], f[2], f[3], f[5]}, o.pval, player->body_slots[e] != 0, (f[3] & TR4_IM_NETHER) != 0};
    }
    u32 f[6] = {};
    player_intrinsic_flags(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
    // The character's column is always the last and always shown. Its pval of 0 is never drawn,
    // since grid_mark gives no digit for the character.
    columns[INVEN_EQUIP_COUNT] = {{f[0], f[1], f[2], f[3], f[5]}, 0, true, (f[3] & TR4_IM_NETHER) != 0};
}

// The word a half of a page shows: its flag word, or on page 3's right half the esp word.
int grid_word(int page, int half) {
    return (page == 3 && half == 1) ? 4 : page;
}

int grid_bit(int page, int half, int k) {
    // For example, "Res Neth" is page 1, half 1, k 12, so its bit is 16 + 12 = 28; on the esp half
    // k is the bit itself.
    return (page == 3 && half == 1) ? k : 16 * half + k;
}

bool column_has(const grid_column& c, int word, int bit) {
    return (c.words[word] >> bit) & 1u;
}

// The mark of one column of a named row.
void grid_mark(const grid_column& c, bool has, int page, int half, int k, bool is_player, int j, int row,
               int col) {
    // Colours change every two shown columns: 0 and 1 plain, 2 and 3 shaded, 4 and 5 plain again.
    bool shaded = (j & 2) != 0;
    byte colour;
    char ch;
    // Only the rows whose size is the item's pval get a digit; rows 6, 7, 14 and 15 of this half
    // show a plus sign.
    if (page == 0 && half == 0 && ((k >= 0 && k <= 5) || (k >= 8 && k <= 13)) && !is_player && has) {
        s32 v = c.pval;
        // A column is one character wide, so the value is squeezed: 7 gives 7, 12 gives a star,
        // and -12 gives a red 9.
        ch = v < 0 ? char('0' + std::min<s32>(-v, 9)) : (v <= 9 ? char('0' + v) : '*');
        colour = v < 0 ? TERM_RED : TERM_WHITE;
    } else if (has) {
        ch = '+';
        colour = shaded ? TERM_L_GREEN : TERM_WHITE;
    } else {
        ch = '.';
        colour = shaded ? TERM_GREEN : TERM_SLATE;
    }
    if (!use_color) colour = TERM_WHITE;
    c_put_str(colour, std::string(1, ch).c_str(), row, col);
}

void grid_heading(int half) {
    std::string heading = " ";
    for (int e = 0; e < INVEN_EQUIP_COUNT; e++)
        if (player->body_slots[e]) heading += char('a' + e);
    heading += '@';
    c_put_str(TERM_WHITE, heading.c_str(), 3, 40 * half + 11);
}

// Whether some shown column has bit `bit` of word `word`.
bool some_column_has(const grid_column* columns, int word, int bit) {
    for (int e = 0; e < GRID_COLUMNS; e++)
        if (columns[e].shown && column_has(columns[e], word, bit)) return true;
    return false;
}

void grid_row(const grid_column* columns, int page, int half, int k, const char* name) {
    int word = grid_word(page, half), bit = grid_bit(page, half, k);
    int row = k + 4, base = 40 * half;
    // Immunities are shown on their resist rows of the right half instead.
    if (page == 1 && half == 0 && k >= 8 && k <= 11) return;
    // Row 12 of this half is "Res Neth". It needs its own case because the matching immunity is a
    // flag of another word.
    bool nether_row = page == 1 && half == 1 && k == 12;
    bool flagged = some_column_has(columns, word, bit);
    c_put_str(TERM_WHITE, ":", row, base + 10);
    // e runs over all columns while j counts only the shown ones, so hidden slots leave no empty
    // space on the screen.
    for (int e = 0, j = 0; e < GRID_COLUMNS; e++) {
        const grid_column& c = columns[e];
        if (!c.shown) continue;
        bool is_player = e == INVEN_EQUIP_COUNT;
        grid_mark(c, column_has(c, word, bit), page, half, k, is_player, j, row, base + 11 + j);
        // Bits 8 to 11 of f2 are the acid, electricity, fire and cold immunities, in the same
        // order as the resistances at bits 16 to 19. Row k = 2, "Res Fire", therefore looks at bit
        // 10.
        bool immune = page == 1 && half == 1 && k <= 3 && column_has(c, 1, 8 + k);
        // The star is drawn over the mark grid_mark has just put there, so it must come after that
        // call. flagged is set by hand because some_column_has did not look at f4.
        if (nether_row && c.im_nether) {
            c_put_str(use_color ? TERM_L_GREEN : TERM_WHITE, "*", row, base + 11 + j);
            flagged = true;
        } else if (immune) {
            c_put_str(use_color ? TERM_L_GREEN : TERM_WHITE, "*", row, base + 11 + j);
        }
        j++;
    }
    // Page 0 keeps white labels even when a flag is present.
    byte colour = (use_color && flagged && page >= 1) ? TERM_GREEN : TERM_WHITE;
    std::string shown = name;
    // One immune column is enough to rename the whole row, so "Res Acid" becomes "Imm Acid", while
    // columns that only resist keep their plus sign.
    if (page == 1 && half == 1 && k <= 3 && some_column_has(columns, 1, 8 + k)) {
        shown = grid_names[1][0][8 + k];
        colour = use_color ? TERM_L_GREEN : TERM_WHITE;
    }
    // This label depends on the character's own immune_neth, not on the stars drawn above, so the
    // two are decided separately.
    if (nether_row && player->immune_neth) {
        shown = "Imm Neth";
        colour = use_color ? TERM_L_GREEN : TERM_WHITE;
    }
    c_put_str(colour, shown.c_str(), row, base);
}

void grid_half(const grid_column* columns, int page, int half) {
    grid_heading(half);
    for (int k = 0; k < 16; k++) {
        const char* name = grid_names[page][half][k];
        if (name) grid_row(columns, page, half, k, name);
    }
    if (page == 3 && half == 1) {
        // The esp word's high half has one name, full ESP at bit 31, on the last row.
        int row = 19;
        // Row 19 is where k = 15 would go, and that name is null on this half, so nothing else
        // writes there. Columns 50 and 51 are the colon and first mark of the right half.
        c_put_str(TERM_WHITE, ":", row, 50);
        bool flagged = false;
        for (int e = 0, j = 0; e < GRID_COLUMNS; e++) {
            const grid_column& c = columns[e];
            if (!c.shown) continue;
            bool has = column_has(c, 4, 31);
            flagged = flagged || has;
            grid_mark(c, has, page, half, 31, e == INVEN_EQUIP_COUNT, j, row, 51 + j);
            j++;
        }
        c_put_str((use_color && flagged) ? TERM_GREEN : TERM_WHITE, "Full ESP", row, 40);
    }
}

} // namespace

// Every output is cleared first and each source then only adds bits, so all six pointers must be
// valid and earlier contents are lost.
void player_intrinsic_flags(u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp) {
    const player_type& p = *player;
    *f1 = *f2 = *f3 = *f4 = *f5 = *esp = 0;
    // The order must match the one level_flags writes: f1 to f5, then esp.
    u32* f[6] = {f1, f2, f3, f4, f5, esp};
    if (p.astral) *f3 |= TR3_WRAITH;
    // The thresholds differ at the edge: a skill of exactly 20 gives nothing here, while mindcraft
    // counts from 40 itself.
    if (get_skill(SKILL_DAEMON) > 20) *f2 |= TR2_RES_CONF;
    if (get_skill(SKILL_DAEMON) > 30) *f2 |= TR2_RES_FEAR;
    if (get_skill(SKILL_MINDCRAFT) >= 40) *esp |= ESP_ALL;
    if (p.melee_style == SKILL_HAND && get_skill(SKILL_HAND) > 24 && !barehand_armor_heavy())
        *f2 |= TR2_FREE_ACT;
    if (class_info && p.pclass < max_c_idx) level_flags(class_info[p.pclass], p.lev, f);
    // A monster body replaces the flags of race and subrace but not those of the class, added
    // above. With mimic_form set and body_monster 0, row 0 of r_info is read.
    if (p.mimic_form || p.body_monster) {
        if (r_info && p.body_monster < max_r_idx) {
            const monster_race& r = r_info[p.body_monster];
            for (const body_flag_row& row : body_flags) {
                u32 word = row.race_word == 2 ? r.flags2 : row.race_word == 3 ? r.flags3 : r.flags7;
                if (word & row.race_flag) *(row.object_word == 2 ? f2 : f3) |= row.object_flag;
            }
        }
    } else {
        if (race_info && p.prace < max_rp_idx) level_flags(race_info[p.prace], p.lev, f);
        if (race_mod_info && p.pracem < max_rmp_idx) level_flags(race_mod_info[p.pracem], p.lev, f);
    }
    *f1 |= p.xtra_f1;
    *f2 |= p.xtra_f2;
    *f3 |= p.xtra_f3;
    *f4 |= p.xtra_f4;
    *f5 |= p.xtra_f5;
    *esp |= p.xtra_esp;
    if (p.black_breath) *f4 |= TR4_BLACK_BREATH;
}

void sheet_flag_grid(int page) {
    // Any other page would index past grid_names, so nothing is drawn for it.
    if (page < 0 || page > 3) return;
    grid_column columns[GRID_COLUMNS];
    // Fills every element of the uninitialised array, and both halves then draw from that one set.
    collect_columns(columns);
    grid_half(columns, page, 1);
    grid_half(columns, page, 0);
}
