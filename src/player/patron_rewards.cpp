// The chaos patron's rewards: the sixteen patrons, the draw of a reward and what each code does.
#include "player/patron_rewards.h"

#include <algorithm>

#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "magic/aimed_spells.h"
#include "magic/earthquake.h"
#include "magic/effect_types.h"
#include "magic/invoke_chaos.h"
#include "magic/item_curses.h"
#include "magic/item_magic.h"
#include "magic/monster_area_effects.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/player_polymorph.h"
#include "magic/player_side_effects.h"
#include "magic/stat_change.h"
#include "magic/stat_changes.h"
#include "monsters/monster_summon.h"
#include "objects/black_aura.h"
#include "objects/floor.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_make.h"
#include "objects/object_record.h"
#include "player/corruptions.h"
#include "player/experience.h"
#include "player/player_exp.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

// Turns a roll into a gift or punishment from the player's chaos patron. patron_reward draws a
// type from the player's level, uses it to pick a code from the patron's row, and offers that code
// to gift_or_curse, body_or_gear and wrath_or_servant in turn. Each returns true once it has dealt
// with the code; stammer answers a code that none of them knows. A reward_context carries the
// patron, type, code and cause of death through these calls. Rows are found by the player's patron
// index, so their order matters.
const patron_type patron_table[MAX_PATRONS] = {
    {"Slortar", 4, {22, 19, 20, 14, 13, 32, 32, 32, 16, 0, 0, 0, 12, 12, 1, 3, 5, 4, 15, 15}},
    {"Mabelode", 4, {22, 19, 20, 10, 9, 9, 32, 32, 16, 16, 0, 17, 17, 12, 33, 5, 3, 3, 6, 6}},
    {"Chardros", 0, {22, 22, 18, 21, 10, 9, 32, 32, 23, 33, 24, 25, 25, 26, 3, 5, 6, 6, 15, 15}},
    {"Hionhurn", 0, {22, 22, 19, 20, 14, 32, 32, 33, 23, 24, 25, 25, 17, 12, 12, 5, 6, 6, 15, 15}},
    {"Xiombarg", 0, {8, 8, 21, 14, 13, 32, 0, 0, 16, 16, 24, 26, 3, 3, 35, 12, 5, 1, 15, 6}},
    {"Pyaray", 1, {22, 8, 21, 10, 10, 32, 32, 32, 16, 0, 0, 34, 17, 12, 12, 5, 11, 3, 4, 7}},
    {"Balaan", 0, {8, 18, 19, 20, 14, 9, 2, 0, 0, 16, 33, 17, 17, 1, 1, 5, 3, 6, 7, 15}},
    {"Arioch", 1, {22, 21, 14, 2, 10, 32, 32, 32, 32, 0, 0, 25, 34, 17, 5, 5, 3, 1, 4, 15}},
    {"Eequor", 4, {22, 8, 21, 19, 14, 32, 32, 0, 0, 16, 3, 3, 35, 17, 1, 12, 5, 6, 4, 15}},
    {"Narjhan", 5, {22, 20, 19, 19, 20, 32, 32, 32, 0, 0, 16, 17, 17, 1, 15, 3, 3, 5, 4, 7}},
    {"Balo", -1, {22, 34, 19, 20, 2, 12, 13, 16, 0, 32, 23, 25, 5, 4, 18, 15, 14, 10, 7, 15}},
    {"Khorne", 0, {22, 18, 18, 10, 10, 32, 32, 32, 35, 34, 0, 16, 17, 3, 3, 5, 6, 6, 4, 7}},
    {"Slaanesh", 5, {22, 21, 21, 14, 13, 2, 32, 32, 16, 34, 0, 17, 17, 3, 1, 1, 5, 12, 4, 15}},
    {"Nurgle", 4, {22, 21, 18, 14, 13, 2, 32, 32, 32, 0, 0, 16, 17, 3, 12, 12, 33, 5, 4, 15}},
    {"Tzeentch", 1, {22, 19, 20, 14, 13, 2, 32, 0, 0, 0, 0, 16, 17, 5, 4, 12, 12, 1, 1, 15}},
    {"Khaine", 0, {22, 18, 21, 13, 2, 32, 32, 26, 11, 11, 0, 0, 1, 12, 12, 35, 3, 5, 4, 6}},
};

namespace {

// The blade's ego; a module without it makes a plain blade.
constexpr int CHAOS_BLADE_EGO = 78;

// What one reward code needs to know while it acts.
struct reward_context {
    const patron_type* patron;
    // Counted from 1, so the matching entry of the patron's row is type - 1.
    int type;
    int code;
    // Filled before a handler runs, as take_hit is given it as the cause of the damage.
    char killer[80];
};

// The result is the N of a one-in-N chance, so a smaller number is nastier. Level 13 must be
// tested before the multiples of 13: it gives 2, while 26 gives 3. Level 28 gives 12 and level 30
// gives 6.
int nastiness(int lev) {
    if (lev == 13) return 2;
    if (lev % 13 == 0) return 3;
    if (lev % 14 == 0) return 12;
    return 6;
}

// The how text is a format and must hold one %s for the patron's name. The words are printed as
// plain text, and null words leave only the first line.
void voice(const reward_context& r, const char* how, const char* words) {
    msg_printf(how, r.patron->name);
    if (words) msg_print(words);
}
void booms(const reward_context& r, const char* words) {
    voice(r, "The voice of %s booms out:", words);
}
void thunders(const reward_context& r, const char* words) {
    voice(r, "The voice of %s thunders:", words);
}
void whispers(const reward_context& r, const char* words) {
    voice(r, "The voice of %s whispers:", words);
}

// A module without the sword kind gives no blade.
void chaos_blade() {
    int k_idx = lookup_kind(TV_SWORD, chaos_blade_sval(1 + rand_div_int(player->lev)));
    if (!k_idx) return;
    object_type blade{};
    object_prep(&blade, k_idx);
    // The remainder keeps each bonus within 3..12: a roll of 7 gives 10, but a roll of 10 wraps
    // round to 3.
    blade.to_h = s16(3 + (1 + rand_div_int(dun_level)) % 10);
    blade.to_d = s16(3 + (1 + rand_div_int(dun_level)) % 10);
    add_random_resistance(&blade, false, 5 + rand_div_int(34));
    // The index is checked against max_e_idx first, so e_info is not read beyond its end.
    if (CHAOS_BLADE_EGO < max_e_idx && e_info[CHAOS_BLADE_EGO].name) blade.name2 = CHAOS_BLADE_EGO;
    apply_magic(&blade, dun_level, false, false, false);
    drop_near(&blade, -1, player->py, player->px);
}

// Each stat gets its own draw of 11..25, so the six losses differ. The mode goes straight to
// dec_stat: die_mortal passes 0, the milder punishments pass 1.
void lower_every_stat(int mode) {
    for (int s = 0; s < 6; s++)
        dec_stat(s, 11 + rand_div_int(15), mode);
}

// The favoured stat one time in three, else any.
int molded_stat(const reward_context& r) {
    // A favoured stat can also come up in the open draw, so its full chance is 1/3 + 2/3 * 1/6 =
    // 4/9. With -1 each stat has one chance in six.
    if (rand_div_int(3) == 0 && r.patron->stat != -1) return r.patron->stat;
    return rand_div_int(6);
}

void rise_my_servant() {
    restore_level();
    set_poisoned(0);
    set_blind(0);
    set_confused(0);
    set_image(0);
    set_stun(0);
    set_cut(0);
    hp_player(5000);
    for (int s = 0; s < 6; s++)
        do_res_stat(s, true);
}

void annoyed(const reward_context& r) {
    whispers(r, "'Now thou shalt pay for annoying me.'");
    // The four outcomes are equally likely, and the third splits again, so armour and weapon are
    // each cursed one time in eight.
    switch (rand_div_int(4)) {
    case 0:
        apply_ty_curse();
        break;
    case 1:
        curse_summon_monsters();
        break;
    case 2:
        if (rand_div_int(2))
            curse_armour();
        else
            curse_weapon();
        break;
    default:
        lower_every_stat(1);
        break;
    }
}

// Unlike annoyed, which picks one punishment, this deals them one after another. Only the two gear
// curses are left to chance, each on its own coin toss, so a quarter of the time both strike and a
// quarter neither. At level 30 the hit is 120.
void die_mortal(const reward_context& r) {
    thunders(r, "'Die, mortal!'");
    take_hit(4 * player->lev, r.killer);
    lower_every_stat(0);
    curse_summon_monsters();
    apply_ty_curse();
    if (rand_div_int(2) == 0) curse_weapon();
    if (rand_div_int(2) == 0) curse_armour();
}

// The line is a format with one %s for the patron's name. It is printed before the summoning is
// tried, so a failure has to be told by a second message.
void servant(const reward_context& r, const char* line, int kind) {
    msg_printf(line, r.patron->name);
    if (!summon_specific_friendly(player->py, player->px, dun_level, kind, false))
        msg_print("Nobody ever turns up...");
}

// The codes in the table all have a handler, so this is reached only by a forced code such as 27.
// The figures come from the rolled type, not from the forced code: type 3 with the first patron
// prints 2/20.
void stammer(const reward_context& r) {
    msg_printf("The voice of %s stammers:", r.patron->name);
    msg_printf("'Uh... uh... the answer's %d/%d, what's the question?'", r.type - 1,
               r.patron->rewards[r.type - 1]);
}

// Codes 0..11: forms, experience, gifts, curses and summons.
bool gift_or_curse(const reward_context& r) {
    switch (r.code) {
    // Code 0 comes only from the table, because a forced value of 0 asks for a random draw.
    case 0:
        booms(r, "'Thou needst a new form, mortal!'");
        polymorph_self();
        return true;
    case 1:
        booms(r, "'Well done, mortal! Lead on!'");
        // At the ceiling the patron still speaks, but no experience is given.
        if (player->exp < 99999999) {
            msg_print("You feel more experienced.");
            // Half the present experience plus 10, at most 100000: 1000 gives 510, and the limit
            // is reached from 199980 on.
            gain_exp(std::min<s32>(player->exp / 2 + 10, 100000));
        }
        return true;
    case 2:
        booms(r, "'Thou didst not deserve that, slave.'");
        // Whole-number division: 600 points lose 100, and fewer than 6 lose nothing.
        lose_exp(player->exp / 6);
        return true;
    case 3:
        whispers(r, "'Use my gift wisely.'");
        acquirement(player->py, player->px, 1, false, false);
        return true;
    case 4:
        booms(r, "'Use my gift wisely.'");
        acquirement(player->py, player->px, 1, true, false);
        return true;
    case 5:
        booms(r, "'Thy deed hath earned thee a worthy blade.'");
        chaos_blade();
        return true;
    case 6:
        booms(r, "'Thy deed hath earned thee a worthy reward.'");
        acquirement(player->py, player->px, 2 + rand_div_int(2), false, false);
        return true;
    case 7:
        booms(r, "'Behold, mortal, how generously I reward thy loyalty.'");
        acquirement(player->py, player->px, 2 + rand_div_int(2), true, false);
        return true;
    case 8:
        thunders(r, "'Thou art growing arrogant, mortal.'");
        apply_ty_curse();
        return true;
    case 9:
        booms(r, "'My pets, destroy the arrogant mortal!'");
        // The limit of 2..6 is drawn again at each test, so there are at least two summoning
        // attempts and at most six, with the higher counts rarer.
        for (int i = 0; i < 2 + rand_div_int(5); i++)
            summon_specific(player->py, player->px, dun_level, 0);
        return true;
    case 10:
        booms(r, "'Thou needst worthier opponents!'");
        curse_summon_monsters();
        return true;
    case 11:
        booms(r, "'Death and destruction! This pleaseth me!'");
        invoke_chaos();
        return true;
    }
    return false;
}

// Codes 12..20: the body and the gear.
bool body_or_gear(const reward_context& r) {
    switch (r.code) {
    case 12:
        voice(r, "The voice of %s rings out:", "'Stay, mortal, and let me mold thee.'");
        // The favoured stat is as likely to be lowered by code 13 as raised here, since both ask
        // molded_stat.
        do_inc_stat(molded_stat(r));
        return true;
    case 13:
        booms(r, "'I grow tired of thee, mortal.'");
        do_dec_stat(molded_stat(r), 2);
        return true;
    case 14:
        thunders(r, "'Thou needst a lesson in humility, mortal!'");
        msg_print("You feel less powerful!");
        lower_every_stat(1);
        return true;
    case 15:
        booms(r, "'Receive this modest gift from me!'");
        for (int s = 0; s < 6; s++)
            do_inc_stat(s);
        return true;
    case 16:
        msg_printf("You feel the power of %s touch you.", r.patron->name);
        polymorph_wounds();
        return true;
    case 17:
        booms(r, "'Rise, my servant!'");
        rise_my_servant();
        return true;
    case 18:
        booms(r, "'Suffer, pathetic fool!'");
        // The ball and the hit on the player are separate calls with the same figure: at level 25
        // each is 100.
        fire_ball(GF_DISINTEGRATE, 0, 4 * player->lev, 4);
        take_hit(4 * player->lev, r.killer);
        return true;
    case 19:
        booms(r, "'Thou reliest too much on thy weapon.'");
        curse_weapon();
        return true;
    case 20:
        booms(r, "'Thou reliest too much on thine equipment.'");
        curse_armour();
        return true;
    }
    return false;
}

// Codes 21..35: wrath, destruction and servants.
bool wrath_or_servant(const reward_context& r) {
    switch (r.code) {
    case 21:
        annoyed(r);
        return true;
    case 22:
        die_mortal(r);
        return true;
    case 23:
        // In the town or on a quest level nothing is destroyed and no voice is heard. The code
        // still counts as handled, so stammer stays quiet.
        if (dun_level && !get_level_quest(dun_level)) {
            booms(r, "'Death and destruction! This pleaseth me!'");
            destroy_area(player->py, player->px, 25, true, false);
        }
        return true;
    case 24:
    case 25:
        booms(r, "'Let me relieve thee of thine oppressors!'");
        if (r.code == 24)
            genocide(false);
        else
            mass_genocide(false);
        return true;
    case 26:
        msg_printf("You can feel the power of %s assault your enemies!", r.patron->name);
        dispel_monsters(4 * player->lev);
        return true;
    case 32:
        // Being ignored is a real outcome with its own case; without it the code would fall
        // through to stammer.
        msg_printf("%s ignores you.", r.patron->name);
        return true;
    case 33:
        servant(r, "%s rewards you with an undead servant!", SUMMON_UNDEAD);
        return true;
    case 34:
        servant(r, "%s rewards you with a demonic servant!", SUMMON_DEMON);
        return true;
    case 35:
        servant(r, "%s rewards you with a servant!", SUMMON_NO_UNIQUES);
        return true;
    }
    return false;
}

} // namespace

int patron_reward_type(int lev) {
    // Types 1..5, where the rows keep mostly punishments, can come only from this first draw.
    // Their chance is 1/N * 5/20: one in 8 at level 13, one in 24 at an ordinary level and one in
    // 48 at level 14.
    if (rand_div_int(nastiness(lev)) == 0) return 1 + rand_div_int(20);
    return 6 + rand_div_int(15);
}

int chaos_blade_sval(int roll) {
    // The first roll of each band and the sval it gives, in rising order.
    static const struct {
        int from, sval;
    } bands[] = {{1, 4},   {2, 5},   {4, 7},   {7, 8},   {9, 9},   {11, 10}, {14, 11}, {16, 12},
                 {18, 14}, {20, 15}, {21, 16}, {22, 17}, {24, 18}, {26, 20}, {28, 21}, {30, 22},
                 {31, 23}, {32, 24}, {33, 25}, {34, 26}, {35, 28}, {37, 29}, {38, 30}};
    int sval = bands[0].sval;
    // The last band whose start is not above the roll wins, which is why the bands must rise. A
    // roll of 12 passes the band from 11 but not the one from 14 and gives 10; rolls above 38 stay
    // at 30.
    for (const auto& b : bands)
        if (roll >= b.from) sval = b.sval;
    return sval;
}

void patron_reward(int forced) {
    // This must come before the table is indexed.
    if (player->chaos_patron < 0 || player->chaos_patron >= MAX_PATRONS) return;
    reward_context r{.patron = &patron_table[player->chaos_patron], .type = 0, .code = 0, .killer = ""};
    // Rolled for a forced code too, because stammer uses the type to index the row.
    r.type = patron_reward_type(player->lev);
    // The name is cut at 31 characters, so the whole text needs at most 45 bytes of the 80.
    format_into(r.killer, sizeof r.killer, "the Wrath of %.31s", r.patron->name);
    // One unforced reward in six becomes a corruption, and the row is then not consulted.
    if (!forced && rand_div_int(6) == 0) {
        msg_printf("%^s rewards you with a corruption!", r.patron->name);
        gain_corruption();
        return;
    }
    // With the first patron, type 8 reads entry 7, which is code 32: the player is ignored.
    r.code = forced ? forced : r.patron->rewards[r.type - 1];
    // The chain stops at the first handler that returns true, so no code is acted on twice.
    if (!gift_or_curse(r) && !body_or_gear(r) && !wrath_or_servant(r)) stammer(r);
}
