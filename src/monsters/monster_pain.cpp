// Pain messages, monster learning, and two small services of the monster list.
#include "monsters/monster_pain.h"

#include <cstring>

#include "cave/cave_grid.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_messages.h"
#include "monsters/monster_names.h"
#include "monsters/monster_turn.h"
#include "objects/object_list.h"
#include "objects/object_make.h"
#include "player/player_type.h"

namespace {

// Rows by the percentage left (> 95, > 75, > 50, > 35, > 20, > 10, the rest); columns by family.
const int pain_limits[6] = {95, 75, 50, 35, 20, 10};
// A string's position here is the row of pain_texts; symbols found in none of them use the last
// row, 3.
const char* const pain_families[3] = {"jmvQ", "CZ", "FIKMRSXabclqrst"};
const char* const pain_texts[4][7] = {
    {"%^s barely notices.", "%^s flinches.", "%^s squelches.", "%^s quivers in pain.", "%^s writhes about.",
     "%^s writhes in agony.", "%^s jerks limply."},
    {"%^s shrugs off the attack.", "%^s snarls with pain.", "%^s yelps in pain.", "%^s howls in pain.",
     "%^s howls in agony.", "%^s writhes in agony.", "%^s yelps feebly."},
    {"%^s ignores the attack.", "%^s grunts with pain.", "%^s squeals in pain.", "%^s shrieks in pain.",
     "%^s shrieks in agony.", "%^s writhes in agony.", "%^s cries out feebly."},
    {"%^s shrugs off the attack.", "%^s grunts with pain.", "%^s cries out in pain.", "%^s screams in pain.",
     "%^s screams in agony.", "%^s writhes in agony.", "%^s cries out feebly."},
};

int pain_family(char symbol) {
    // The symbol test matters because strchr finds the terminator when asked for 0, which would
    // put a blank symbol in family 0.
    for (int f = 0; f < 3; f++)
        if (symbol && std::strchr(pain_families[f], symbol)) return f;
    return 3;
}

// Worked in 64 bits; a monster left at 0 hp or below by the blow (hp + dam of 0 or less) gets the last row.
int pain_row(s32 hp, int dam) {
    // The hp is already lowered, so adding dam gives the health before the blow. With hp 30 and
    // dam 20 that is 50, p is 60, and the first limit below it is 50, in row 2.
    long long whole = static_cast<long long>(hp) + dam;
    if (whole <= 0) return 6;
    long long p = 100LL * hp / whole;
    for (int row = 0; row < 6; row++)
        if (p > pain_limits[row]) return row;
    return 6;
}

} // namespace

void monster_pain_text(const char* text) {
    // The text is already formatted, so it goes through "%s" and a percent sign inside it is not
    // read as a directive.
    if (monster_vs_monster)
        monster_msg("%s", text);
    else
        msg_print(text);
}

void print_pain_message(int m_idx, int dam) {
    const monster_type* m = &m_list[m_idx];
    char name[MONSTER_DESC_SIZE];
    describe_monster(name, m, 0);
    // Handled before the table, since a dam of 0 would leave 100 percent and read as a blow barely
    // noticed.
    if (dam == 0) {
        monster_pain_print("%^s is unharmed.", name);
        return;
    }
    // The symbol comes from the effective race, so an ego that changes it changes the family of
    // messages.
    int family = pain_family(monster_effective_race(m)->d_char);
    monster_pain_print(pain_texts[family][pain_row(m->hp, dam)], name);
}

namespace {

// Each kind: the smart bits the player's present defences of that kind set.
u32 defence_bits(int kind) {
    const player_type* p = player;
    u32 bits = 0;
    auto set_if = [&bits](bool on, int bit) {
        // The unsigned 1 keeps the shift into bit 31 well defined.
        if (on) bits |= 1u << bit;
    };
    // For kinds 1 to 16 the lasting resistance sits at bit kind - 1; temporary opposition starts
    // at bit 16 and immunity at bit 24. Fire (kind 3) both resisted and opposed sets bits 2 and
    // 18, giving 0x40004.
    switch (kind) {
    case 1:
        set_if(p->resist_acid, 0), set_if(p->oppose_acid, 16), set_if(p->immune_acid, 24);
        break;
    case 2:
        set_if(p->resist_elec, 1), set_if(p->oppose_elec, 17), set_if(p->immune_elec, 25);
        break;
    case 3:
        set_if(p->resist_fire, 2), set_if(p->oppose_fire, 18), set_if(p->immune_fire, 26);
        break;
    case 4:
        set_if(p->resist_cold, 3), set_if(p->oppose_cold, 19), set_if(p->immune_cold, 27);
        break;
    case 5:
        set_if(p->resist_pois, 4), set_if(p->oppose_pois, 20);
        break;
    case 6:
        set_if(p->resist_neth, 5);
        break;
    case 7:
        set_if(p->resist_lite, 6);
        break;
    case 8:
        set_if(p->resist_dark, 7);
        break;
    case 9:
        set_if(p->resist_fear, 8);
        break;
    case 10:
        set_if(p->resist_conf, 9);
        break;
    case 11:
        set_if(p->resist_chaos, 10);
        break;
    case 12:
        set_if(p->resist_disen, 11);
        break;
    case 13:
        set_if(p->resist_blind, 12);
        break;
    case 14:
        set_if(p->resist_nexus, 13);
        break;
    case 15:
        set_if(p->resist_sound, 14);
        break;
    case 16:
        set_if(p->resist_shard, 15);
        break;
    case 30:
        set_if(p->free_act, 30);
        break;
    case 31:
        // Unlike the others this notes something absent: the bit is set when msp is 0.
        set_if(p->msp == 0, 31);
        break;
    case 32:
        // The bit does not follow from the kind here: 32 would lie outside the word, so reflection
        // uses bit 29.
        set_if(p->reflect, 29);
        break;
    default:
        break;
    }
    return bits;
}

void learn_kind(monster_type* m, int kind) {
    // Bits are only added, so a defence that has since ended stays noted here.
    m->smart |= defence_bits(kind);
}

} // namespace

u32 player_defence_bits() {
    // Must list each kind that defence_bits handles; a case added there but not here would be
    // missing from the full set.
    static const int kinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 30, 31, 32};
    u32 bits = 0;
    for (int kind : kinds) bits |= defence_bits(kind);
    return bits;
}

void monster_learn_resist(int m_idx, int kind) {
    monster_type* m = &m_list[m_idx];
    const monster_race* r = monster_effective_race(m);
    if (!smart_learn || (r->flags2 & RF2_STUPID)) return;
    // Smart races learn each time, stupid ones not at all, and the rest on about half of the
    // occasions.
    if (!(r->flags2 & RF2_SMART) && rand_div_int(100) < 50) return;
    learn_kind(m, kind);
}

bool put_player_at(int y, int x) {
    // Bounds are tested before the grid is read. On refusal the player's position is unchanged; on
    // success only the coordinates change, so any view update is left to the caller.
    if (!in_bounds(y, x) || cave_grid[y][x].m_idx) return false;
    player->py = static_cast<s16>(y);
    player->px = static_cast<s16>(x);
    return true;
}

void drop_monster_objects(monster_type* m) {
    s16 o_idx = m->hold_o_idx;
    // The step count ends the walk even if damaged links form a loop.
    for (int steps = 0; o_idx > 0 && o_idx < max_o_idx && steps < max_o_idx; steps++) {
        s16 next = o_list[o_idx].next_o_idx; // taken before the object goes
        // The object is copied out before its slot is given up, and the copy is what lands on the
        // floor. Its holder and link are cleared because it no longer belongs to the monster's
        // list.
        object_type copy = o_list[o_idx];
        delete_object_idx(o_idx);
        copy.held_m_idx = 0;
        copy.next_o_idx = 0;
        drop_near(&copy, -1, m->fy, m->fx);
        o_idx = next;
    }
    m->hold_o_idx = 0;
}
