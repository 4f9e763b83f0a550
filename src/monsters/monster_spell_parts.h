// What the monster spells at the player and at monsters share: spell numbers and bits, the low-health
// filter, the spell list, the tables of projected and summoning spells, and the lore of a cast.
#pragma once

#include <bit>
#include <utility>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/types.h"
#include "monsters/monster_messages.h"
#include "monsters/monster_spells.h"
#include "monsters/monster_type.h"

// The number of a spell of flags4, flags5, flags6.
constexpr int spell4(u32 flag) {
    return MONSTER_SPELL_FIRST + std::countr_zero(flag);
}
constexpr int spell5(u32 flag) {
    return MONSTER_SPELL_FIRST + 32 + std::countr_zero(flag);
}
constexpr int spell6(u32 flag) {
    return MONSTER_SPELL_FIRST + 64 + std::countr_zero(flag);
}

// Which of the words 4, 5, 6 (as 0, 1, 2) holds the spell, and its bit there.
inline int spell_word(int spell) {
    return (spell - MONSTER_SPELL_FIRST) / 32;
}
inline u32 spell_bit(int spell) {
    return 1u << ((spell - MONSTER_SPELL_FIRST) % 32);
}
inline bool spell_is_magic(int spell) {
    return spell >= MONSTER_SPELL_MAGIC;
}

// A smart race below a tenth of its hit points keeps, half of the time, only its escapes and hindrances.
void spell_low_health_filter(const monster_type* m, const monster_race* r, u32* f4, u32* f5, u32* f6);
// The spells of the three words in number order into spells (room for 96); their count.
int spell_list(u32 f4, u32 f5, u32 f6, byte* spells);
// Whether the character is still there to be cast at: in play, alive and not leaving the level.
bool spell_player_in_play();
// Whether the caster still stands on its grid as the same race (a reflected bolt or a trap can kill it).
bool spell_caster_alive(int m_idx, int r_idx);
// The lore of a seen cast: the spell's bit and the cast counter of its kind (stopping at 255).
void spell_learn_cast(monster_race* lore, int spell);
// A death at the hands of the caster counted in its race's lore.
void spell_count_death(monster_race* lore);

// A spell that projects: breaths (divisor set), balls, bolts (radius -1) and arrows. Texts at the
// player: blind, then seen; at a monster: heard or mumbled, then seen (with the caster and the target).
struct projected_spell {
    int spell = 0;
    int gf = 0;
    int divisor = 0, cap = 0;                                 // breaths and rockets: min(hp / divisor, cap)
    int (*damage)(int rlev) = nullptr;                        // the others
    int rad = 0;                                              // -1 for a bolt
    int learns = 0;                                           // the defence learnt at the player, 0 none
    const char *blind_text = nullptr, *seen_text = nullptr;   // at the player
    const char *hear_text = nullptr, *monster_text = nullptr; // at a monster
    bool mumbled = false;                                     // the Mumbled pattern at a monster (else Heard)
    int sound = 0;                                            // at a monster, after the message
    bool whirlpool = false;                                   // the target is told it is engulfed
};
const projected_spell* find_projected_spell(int spell);
int projected_spell_damage(const projected_spell* p, const monster_type* m, int rlev);

// A summoning spell: n calls of the type; at a monster a friendly caster calls its friendly type (-1:
// the hostile call even for a friendly caster). S_UNIQUE makes a second round of its own.
struct summon_spell {
    int spell;
    const char *player_text, *monster_text;
    int type, friendly_type, n;
    const char *player_hear, *monster_hear; // when the player is blind and anything came
};
const summon_spell* find_summon_spell(int spell);

// A cast at the player: the caster, a copy of its effective race (the scratch record may change under
// the spell), the race record its lore goes to, and its names.
struct player_cast {
    int m_idx, r_idx;
    monster_type* m;
    monster_race r;
    monster_race* lore;
    int rlev;
    bool seen, blind;
    char m_name[80], m_poss[80], killer[80];
};
// What the spell does to the player (or, for tactics, to the caster).
void player_spell_effect(player_cast& c, int spell);
// The summoning spells at the player.
void player_summon_effect(player_cast& c, int spell);

// A spell message: to the player, or through monster_msg when monsters fight monsters.
template <typename... Args> void spell_say(bool to_monsters, const char* fmt, Args&&... args) {
    char text[1024];
    format_into(text, sizeof text, fmt, std::forward<Args>(args)...);
    if (to_monsters)
        monster_msg_text(TERM_WHITE, text);
    else
        msg_print(text);
}

// The caster's spells on itself; tell says whether the outcome is shown (the heal's own words follow
// see_m either way).
void spell_haste_self(monster_type* m, bool tell, bool to_monsters, const char* m_name);
void spell_heal_self(int m_idx, int rlev, bool see_m, bool tell, bool to_monsters, const char* m_name,
                     const char* m_poss);

// A cast at another monster: both monsters with copies of their effective races (taken one after the
// other, as both may come from the one scratch record), the caster's lore record and the four names.
struct monster_cast {
    int m_idx, r_idx, t_idx, t_r_idx;
    monster_type *m, *t;
    monster_race r, tr;
    monster_race* lore;
    int rlev, ty, tx;
    bool blind, see_m, see_t, friendly;
    bool wake_up; // the spell touched the target's mind or body: it wakes
    int count;    // monsters the summons brought
    char m_name[80], m_poss[80], t_name[80], killer[80];
};
void monster_spell_effect(monster_cast& c, int spell);
void monster_summon_effect(monster_cast& c, int spell);

// The Mumbled pattern: the mumble text with the caster's name when the player is blind or does not see
// the caster, else the seen text with the caster's name and the further words.
template <typename... Args>
void spell_mumbled(const monster_cast& c, const char* mumble_text, const char* seen_text, Args&&... more) {
    if (c.blind || !c.see_m)
        monster_msg(mumble_text, c.m_name);
    else
        monster_msg(seen_text, c.m_name, std::forward<Args>(more)...);
}
