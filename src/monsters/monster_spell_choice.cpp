// How a monster picks its spell at the player: what it leaves out for the player's known defences,
// whether there is room to summon, and the rules that pick a class of spell for its state.
#include <initializer_list>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/line_of_sight.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_pain.h"
#include "monsters/monster_spell_parts.h"
#include "player/player_type.h"

namespace {

// Bits of a monster's smart word: what it has learned of the player.
const u32 SM_RES_ACID = 0x00000001, SM_RES_ELEC = 0x00000002, SM_RES_FIRE = 0x00000004,
          SM_RES_COLD = 0x00000008;
const u32 SM_RES_POIS = 0x00000010, SM_RES_NETH = 0x00000020, SM_RES_LITE = 0x00000040,
          SM_RES_DARK = 0x00000080;
const u32 SM_RES_FEAR = 0x00000100, SM_RES_CONF = 0x00000200, SM_RES_CHAOS = 0x00000400;
const u32 SM_RES_DISEN = 0x00000800, SM_RES_BLIND = 0x00001000, SM_RES_NEXUS = 0x00002000;
const u32 SM_RES_SOUND = 0x00004000, SM_RES_SHARD = 0x00008000;
const u32 SM_OPP_ACID = 0x00010000, SM_OPP_ELEC = 0x00020000, SM_OPP_FIRE = 0x00040000,
          SM_OPP_COLD = 0x00080000;
const u32 SM_OPP_POIS = 0x00100000;
const u32 SM_IMM_ACID = 0x01000000, SM_IMM_ELEC = 0x02000000, SM_IMM_FIRE = 0x04000000,
          SM_IMM_COLD = 0x08000000;
const u32 SM_IMM_REFLECT = 0x20000000, SM_IMM_FREE = 0x40000000, SM_IMM_MANA = 0x80000000;

// One spell of a word, for the removal lists.
struct spell_ref {
    int word; // 0, 1, 2 for flags4, flags5, flags6
    u32 flag;
};

// The three pointers lead to the caller's own words, so each removal takes effect there at once.
// Their order must match the numbering of spell_ref::word.
struct spell_words {
    const monster_race* r;
    u32* word[3];
    // Each spell of the list goes by its own roll.
    void remove(std::initializer_list<spell_ref> spells, int percent) {
        for (const spell_ref& s : spells)
            if (smart_chance(r, percent)) *word[s.word] &= ~s.flag;
    }
};

// An element: immunity, then both resistances, then either.
struct element_defence {
    // opposed and resisted are two separate resistances: either alone weighs little, both together
    // weigh nearly as much as an immunity.
    u32 immune, opposed, resisted;
    spell_ref spells[4];
    // How many of the four slots are in use. The rest are zero and must not be rolled for.
    int count;
};

const element_defence elements[] = {
    {SM_IMM_ACID, SM_OPP_ACID, SM_RES_ACID, {{0, RF4_BR_ACID}, {1, RF5_BA_ACID}, {1, RF5_BO_ACID}}, 3},
    {SM_IMM_ELEC, SM_OPP_ELEC, SM_RES_ELEC, {{0, RF4_BR_ELEC}, {1, RF5_BA_ELEC}, {1, RF5_BO_ELEC}}, 3},
    {SM_IMM_FIRE, SM_OPP_FIRE, SM_RES_FIRE, {{0, RF4_BR_FIRE}, {1, RF5_BA_FIRE}, {1, RF5_BO_FIRE}}, 3},
    {SM_IMM_COLD,
     SM_OPP_COLD,
     SM_RES_COLD,
     {{0, RF4_BR_COLD}, {1, RF5_BA_COLD}, {1, RF5_BO_COLD}, {1, RF5_BO_ICEE}},
     4},
};

void remove_for_elements(spell_words& w, u32 smart) {
    for (const element_defence& e : elements) {
        // The strongest case is tested first. These are the rates for a smart race; smart_chance
        // halves them for others, so even a known immunity removes a spell only half the time
        // there.
        int percent = 0;
        if (smart & e.immune)
            percent = 100;
        else if ((smart & e.opposed) && (smart & e.resisted))
            percent = 80;
        else if (smart & (e.opposed | e.resisted))
            percent = 30;
        if (!percent) continue;
        for (int i = 0; i < e.count; i++)
            if (smart_chance(w.r, percent)) *w.word[e.spells[i].word] &= ~e.spells[i].flag;
    }
    // Poison stands outside the table because it has no immunity bit and its spells fall into two
    // rates. With only one of the two resistances known, the nuke spells are left alone.
    if ((smart & SM_OPP_POIS) && (smart & SM_RES_POIS)) {
        w.remove({{0, RF4_BR_POIS}, {1, RF5_BA_POIS}}, 80);
        w.remove({{0, RF4_BA_NUKE}, {0, RF4_BR_NUKE}}, 40);
    } else if (smart & (SM_OPP_POIS | SM_RES_POIS)) {
        w.remove({{0, RF4_BR_POIS}, {1, RF5_BA_POIS}}, 30);
    }
}

// The resistances are handled independently, so a spell named under two of them is rolled for
// twice. With confusion and chaos both known, a smart race drops RF4_BR_CONF with a chance of 75
// in 100: half the time at the first roll, and half of the rest at the second.
void remove_for_resistances(spell_words& w, u32 smart) {
    if (smart & SM_RES_NETH) w.remove({{0, RF4_BR_NETH}, {1, RF5_BA_NETH}, {1, RF5_BO_NETH}}, 50);
    if (smart & SM_RES_LITE) w.remove({{0, RF4_BR_LITE}}, 50);
    if (smart & SM_RES_DARK) w.remove({{0, RF4_BR_DARK}, {1, RF5_BA_DARK}}, 50);
    if (smart & SM_RES_FEAR) w.remove({{1, RF5_SCARE}}, 100);
    if (smart & SM_RES_CONF) {
        w.remove({{1, RF5_CONF}}, 100);
        w.remove({{0, RF4_BR_CONF}}, 50);
    }
    if (smart & SM_RES_CHAOS) {
        w.remove({{1, RF5_CONF}}, 100);
        w.remove({{0, RF4_BR_CONF}, {0, RF4_BR_CHAO}, {0, RF4_BA_CHAO}}, 50);
    }
    if (smart & SM_RES_DISEN) w.remove({{0, RF4_BR_DISE}}, 100);
    if (smart & SM_RES_BLIND) w.remove({{1, RF5_BLIND}}, 100);
    if (smart & SM_RES_NEXUS) w.remove({{0, RF4_BR_NEXU}, {2, RF6_TELE_LEVEL}}, 50);
    if (smart & SM_RES_SOUND) w.remove({{0, RF4_BR_SOUN}}, 50);
    if (smart & SM_RES_SHARD) {
        w.remove({{0, RF4_BR_SHAR}}, 50);
        w.remove({{0, RF4_ROCKET}}, 20);
    }
}

// Reflection counts against bolts and arrows alone; balls and breaths stay in the words.
void remove_for_immunities(spell_words& w, u32 smart) {
    if (smart & SM_IMM_REFLECT)
        w.remove({{1, RF5_BO_ACID},
                  {1, RF5_BO_ELEC},
                  {1, RF5_BO_FIRE},
                  {1, RF5_BO_COLD},
                  {1, RF5_BO_POIS},
                  {1, RF5_BO_NETH},
                  {1, RF5_BO_WATE},
                  {1, RF5_BO_MANA},
                  {1, RF5_BO_PLAS},
                  {1, RF5_BO_ICEE},
                  {1, RF5_MISSILE},
                  {0, RF4_ARROW_1},
                  {0, RF4_ARROW_2},
                  {0, RF4_ARROW_3},
                  {0, RF4_ARROW_4}},
                 100);
    if (smart & SM_IMM_FREE) w.remove({{1, RF5_HOLD}, {1, RF5_SLOW}}, 100);
    if (smart & SM_IMM_MANA) w.remove({{1, RF5_DRAIN_MANA}}, 100);
}

// The spell classes of the choice, by number.
enum spell_class {
    CLASS_ATTACK,
    CLASS_ESCAPE,
    CLASS_ANNOY,
    CLASS_SUMMON,
    CLASS_TACTIC,
    CLASS_HASTE,
    CLASS_HEAL,
    // Sizes the arrays of class_lists, so it has to stay last. A new class also needs its own case
    // in in_class, where anything unlisted is judged as healing.
    CLASS_COUNT
};

// The classes overlap on purpose of the rules: 164 is both escape and tactic, 155 both attack and
// annoy, 173 both annoy and summon. Some numbers, such as 163, belong to no class, and only a
// stupid monster's draw can return them.
bool in_class(int spell, int c) {
    switch (c) {
    case CLASS_ATTACK:
        return (spell >= 97 && spell <= 127) || (spell >= 128 && spell <= 136) ||
               (spell >= 140 && spell <= 155) || spell == 161;
    case CLASS_ESCAPE:
        return spell == 164 || spell == 165 || spell == 169 || spell == 170;
    case CLASS_ANNOY:
        return spell == 96 || (spell >= 137 && spell <= 142) || (spell >= 155 && spell <= 159) ||
               spell == 168 || (spell >= 172 && spell <= 174);
    case CLASS_SUMMON:
        return spell >= 173;
    case CLASS_TACTIC:
        return spell == 164;
    case CLASS_HASTE:
        return spell == 160;
    default:
        return spell == 162;
    }
}

// Only the first count[c] entries of a row are filled; the rest are uninitialised. A spell enters
// a row at most once per list entry, so 96 places suffice as long as the list passed in is no
// longer than that.
struct class_lists {
    byte spells[CLASS_COUNT][96];
    int count[CLASS_COUNT] = {};
    bool has(int c) const { return count[c] > 0; }
    // Call has(c) first: an empty class would ask for a random number below 0 choices and read an
    // unfilled entry.
    int pick(int c) const { return spells[c][rand_div_int(count[c])]; }
};

bool is_glyph(int feat) {
    return feat == FEAT_GLYPH || feat == FEAT_MINOR_GLYPH;
}

bool is_pattern(int feat) {
    return feat >= FEAT_PATTERN_START && feat <= FEAT_PATTERN_XTRA2;
}

} // namespace

bool smart_chance(const monster_race* r, int percent) {
    // The halving is in whole numbers: 50 becomes 25, and 100 becomes 50.
    return rand_div_int(100) < ((r->flags2 & RF2_SMART) ? percent : percent / 2);
}

// Clears bits in the caller's words and may leave them all empty, so the spell list has to be
// built afterwards.
void remove_bad_spells(int m_idx, u32* f4, u32* f5, u32* f6) {
    monster_type* m = &m_list[m_idx];
    const monster_race* r = monster_effective_race(m);
    if ((r->flags2 & RF2_STUPID) || (!smart_learn && !smart_cheat)) return;
    u32 smart = 0;
    if (smart_learn) {
        // Once in a hundred calls the monster forgets everything it has learned, and the loss is
        // stored in the monster itself.
        if (m->smart && rand_div_int(100) == 0) m->smart = 0;
        smart = m->smart;
    }
    // The player's real defences are added to the local copy only, so they never become part of
    // what the monster has learned.
    if (smart_cheat) smart |= player_defence_bits();
    spell_words w = {r, {f4, f5, f6}};
    remove_for_elements(w, smart);
    remove_for_resistances(w, smart);
    remove_for_immunities(w, smart);
}

// Returns a spell number, or 0 for none. The rules are tried from the top and the first that holds
// decides; each makes its own roll, so a failed roll only passes the choice on to the next rule.
int choose_attack_spell(int m_idx, const byte* spells, int num) {
    const monster_type* m = &m_list[m_idx];
    if (num <= 0) return 0;
    if (monster_effective_race(m)->flags2 & RF2_STUPID) return spells[rand_div_int(num)];
    class_lists lists;
    for (int i = 0; i < num; i++)
        for (int c = 0; c < CLASS_COUNT; c++)
            if (in_class(spells[i], c)) lists.spells[c][lists.count[c]++] = spells[i];

    // With maxhp 100 the limit is 33, so 32 hit points are low and 33 are not.
    const bool low = m->hp < m->maxhp / 3;
    if ((low || m->monfear) && lists.has(CLASS_ESCAPE)) return lists.pick(CLASS_ESCAPE);
    if (low && lists.has(CLASS_HEAL)) return lists.pick(CLASS_HEAL);
    // Close to the player, a monster that has both attacks and a tactic usually prefers the
    // tactic. Without an attack spell this rule is skipped, but the later tactic rule still
    // applies.
    if (distance(player->py, player->px, m->fy, m->fx) < 4 && lists.has(CLASS_ATTACK) &&
        rand_div_int(100) < 75 && lists.has(CLASS_TACTIC))
        return lists.pick(CLASS_TACTIC);
    if (m->hp < m->maxhp * 3 / 4 && rand_div_int(100) < 75 && lists.has(CLASS_HEAL))
        return lists.pick(CLASS_HEAL);
    if (lists.has(CLASS_SUMMON) && rand_div_int(100) < 50) return lists.pick(CLASS_SUMMON);
    if (lists.has(CLASS_ATTACK) && rand_div_int(100) < 85) return lists.pick(CLASS_ATTACK);
    if (lists.has(CLASS_TACTIC) && rand_div_int(100) < 50) return lists.pick(CLASS_TACTIC);
    // The chance falls as the monster gets faster than its normal speed: 20 at normal speed, 10
    // when 10 faster, nothing from 20 faster on. When slowed by 10 it rises to 30.
    if (lists.has(CLASS_HASTE) && rand_div_int(100) < 20 + m->speed - m->mspeed)
        return lists.pick(CLASS_HASTE);
    if (lists.has(CLASS_ANNOY) && rand_div_int(100) < 85) return lists.pick(CLASS_ANNOY);
    return 0;
}

// A between gate anywhere in the square forbids the summons, wherever the free grids lie.
bool summon_possible(int y1, int x1) {
    bool room = false;
    for (int y = y1 - 2; y <= y1 + 2; y++) {
        for (int x = x1 - 2; x <= x1 + 2; x++) {
            if (!in_bounds_inner(y, x) || distance(y1, x1, y, x) > 2) continue;
            const cave_type* g = &cave_grid[y][x];
            if (is_glyph(g->feat)) continue;
            if (g->feat == FEAT_BETWEEN) return false;
            // Once room is found the scan goes on only to look for a gate, which would still
            // overturn the result.
            if (room || is_pattern(g->feat)) continue;
            if (!(f_info[g->feat].flags1 & FF1_FLOOR) || g->feat == FEAT_MON_TRAP) continue;
            if (g->m_idx || (y == player->py && x == player->px)) continue;
            // A free grid counts only if it can be seen from the centre; otherwise room stays
            // false and the search continues.
            room = los(y1, x1, y, x);
        }
    }
    return room;
}
