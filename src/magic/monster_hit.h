// The working values of one monster caught by a projection, shared by the monster pass, the rules of the
// effect types and the aftermath that applies them.
#pragma once

#include <array>
#include <cstddef>

#include "foundation/types.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"

// Longest ending a script may give for the note or the death note.
#define MONSTER_HIT_NOTE_SIZE 80

struct monster_hit {
    int who, r, y, x, typ;
    bool source_gone; // who > 0 names a monster that died or left during this projection: nobody is blamed
    int m_idx;
    monster_type* m;
    // A copy of the effective race: describing or placing monsters refills the ego scratch record.
    monster_race race;
    monster_race* lore; // the record that keeps what the player learns of the race
    char name[MONSTER_DESC_SIZE];
    int dam;
    bool seen, obvious, skipped;
    bool was_friend; // on the player's side before this hit angered it
    const char* note;
    const char* note_dies;
    int do_pois, do_cut, do_knock, knock_dy, knock_dx, do_dist, do_stun, do_conf, do_fear, do_sleep;
    bool do_poly;
    char script_note[MONSTER_HIT_NOTE_SIZE];
    char script_note_dies[MONSTER_HIT_NOTE_SIZE];

    bool unique() const { return race.flags1 & RF1_UNIQUE; }
    bool quest() const { return m->mflag & MFLAG_QUEST; }
    bool companion() const { return m->status == MSTATUS_COMPANION; }
    // Lore of flag in the race's word (1..9) when the player sees the monster.
    void learn(int word, u32 flag) const;
    // The common saving throw against a power of dam: level > rand_div_int(max(dam - 10, 1)) + 11.
    bool saves() const;
};

// dam × mult / (rand_div_int(6) + 7): mult 3 for a strong resistance, 2 for a weaker one.
void hit_resist(monster_hit& h, int mult);
// (r + rand_div_int(n) + 11) / (r + 1): counters that fade with the ring.
int hit_ring_roll(const monster_hit& h, int n);
// damroll(player level / 10 + 3, dam) + 1, whoever the source is.
int hit_gravity_stun(const monster_hit& h);
// damroll(3, dam / 2) + 1.
int hit_three_dice(const monster_hit& h);
// Whether the monster stays where it is against teleportation (the note and lore set when it does).
bool hit_resists_teleport(monster_hit& h);
// The monster's current speed changed by delta, held to the byte it is kept in.
void hit_change_speed(monster_type* m, int delta);
// A tamed animal that is not evil pleases the goddess of nature: 2 × its level in piety.
void hit_tamed_piety(const monster_hit& h);
// The death note shared by the dispelling types.
void hit_death_note(monster_hit& h);

// One row of a rule table: the effect type and its rule.
using monster_effect_fn = void (*)(monster_hit& h);
struct monster_effect_row {
    int typ;
    monster_effect_fn apply;
};
// Effect types with a rule lie below this.
#define MONSTER_EFFECT_TYPES 111
using monster_effect_table = std::array<monster_effect_fn, MONSTER_EFFECT_TYPES>;
// The rows indexed by type, so a hit finds its rule without a search.
template <std::size_t N>
constexpr monster_effect_table index_monster_effects(const monster_effect_row (&rows)[N]) {
    monster_effect_table by_type{};
    for (const monster_effect_row& row : rows)
        by_type[static_cast<std::size_t>(row.typ)] = row.apply;
    return by_type;
}

// Runs the type's rule from the table; false when the table has none for it.
bool run_monster_effect(const monster_effect_table& rules, monster_hit& h);

// The rules of the elements and plain damage, and those of the mind; each false
// when the type is not among its own.
bool apply_damage_effect_rule(monster_hit& h);
bool apply_mind_effect_rule(monster_hit& h);
// The rules that change a monster's side, place, body or race, heal it, or reach outside the pass.
bool apply_side_effect_rule(monster_hit& h);
// Whether the player's projection of this type turns a monster that is not hostile against the player.
bool projection_angers(const monster_hit& h);
// Everything after the rule: poison, bleeding, polymorph, knock-back, teleport, stun, confusion, fear,
// damage and the messages; returns the result of the pass.
bool apply_monster_hit(monster_hit& h);
