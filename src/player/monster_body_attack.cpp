// The symbiote's and the worn body's blows against a monster: each blow's hit test, its words, the
// effect it projects, the target's auras striking back, and the thieving blows that make the player flee.
#include "player/monster_body_attack.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "magic/earthquake.h"
#include "magic/fetch.h"
#include "magic/project.h"
#include "magic/teleport.h"
#include "monsters/blow_effects.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_melee_tables.h"
#include "monsters/monster_names.h"
#include "monsters/monster_type.h"
#include "player/blow_projection.h"
#include "player/player_type.h"

namespace {

// The worn body's words, by method; the symbiote's are the monsters' own (blow_methods).
const char* const body_verbs[RBM_COUNT] = {
    nullptr,
    "hit %s.",
    "touch %s.",
    "punch %s.",
    "kick %s.",
    "claw %s.",
    "bite %s.",
    "sting %s.",
    "XXX1's %s.",
    "butt %s.",
    "crush %s.",
    "engulf %s.",
    "charge %s.",
    "crawl on %s.",
    "drool on %s.",
    "spit on %s.",
    nullptr, // EXPLODE says nothing
    "gaze at %s.",
    "wail at %s.",
    "release spores at %s.",
    "project XXX4's at %s.",
    "beg %s for money.",
    "insult %s.",
    "moan at %s.",
    "sing to %s.",
};

// Who strikes: the attacker's race (its blows and its lore), its level and how many blows it has.
struct striker {
    monster_race* race;
    int level;
    int blows;
    bool worn_body;
};

// The state of one attack across its blows.
struct strike_state {
    int m_idx;
    int y, x; // where the target stood when the attack began
    int ac;   // its armour class then
    bool touching = false;
    bool flee = false;
};

bool target_here(const strike_state& st) {
    return cave_grid[st.y][st.x].m_idx == st.m_idx && m_list[st.m_idx].r_idx;
}

int blow_power(const striker& s, int effect) {
    if (effect == RBE_ABOMINATION && s.worn_body) return 0;
    return blow_effect_power(effect, false);
}

const char* blow_verb(const striker& s, int method) {
    if (method == RBM_EXPLODE) return nullptr;
    return s.worn_body ? body_verbs[method] : blow_methods[method].monster_text;
}

// The touch mark follows the methods that touch or plainly do not; the others leave it.
void update_touch_mark(strike_state& st, int method) {
    if (method == RBM_XXX1 || method == RBM_EXPLODE) return;
    st.touching = blow_methods[method].touch;
}

void say_blow(const striker& s, const monster_type* t, int method) {
    const char* verb = blow_verb(s, method);
    if (!verb || !t->ml) return;
    char name[MONSTER_DESC_SIZE], text[160];
    describe_monster(name, t, 0);
    format_into(text, sizeof(text), verb, name);
    if (s.worn_body)
        msg_printf("You %s", text);
    else
        msg_printf("%s %s", symbiote_name(true), text);
}

void say_miss(const striker& s, const monster_type* t) {
    char name[MONSTER_DESC_SIZE];
    describe_monster(name, t, 0);
    if (s.worn_body)
        msg_printf("You miss %s.", name);
    else
        msg_printf("%s misses %s.", symbiote_name(true), name);
}

// One aura of a touched target burns back along a projection at the player.
void aura_strikes_back(strike_state& st, u32 aura, u32 attacker_immunity, const striker& s, const char* words,
                       int typ) {
    monster_type* t = &m_list[st.m_idx];
    if (!(monster_effective_race(t)->flags2 & aura) || (s.race->flags3 & attacker_immunity)) return;
    if (t->ml) {
        st.flee = false;
        msg_print(words);
        monster_lore_race(t)->r_flags2 |= aura;
    }
    int lvl = t->level;
    blow_project(st.m_idx, 0, player->py, player->px, damroll(lvl / 26 + 1, lvl / 17 + 1), typ,
                 PROJECT_KILL | PROJECT_STOP);
}

// A blow that hit: its words, damage and projection, then the auras of a touched target.
int land_blow(const striker& s, strike_state& st, const monster_blow& b) {
    monster_type* t = &m_list[st.m_idx];
    disturb(1, 0);
    update_touch_mark(st, b.method);
    if (blow_methods[b.method].wakes) t->csleep = 0;
    say_blow(s, t, b.method);
    int damage = damroll(b.d_dice, b.d_side) + (s.worn_body ? player->to_d : 0);
    damage = std::max(damage, 0);
    int typ = blow_effect_projection(b.effect, s.worn_body);
    switch (b.effect) {
    case RBE_HURT:
    case RBE_INSANITY:
        damage -= damage * std::min(st.ac, 150) / 250;
        break;
    case RBE_PARALYZE:
        damage = s.worn_body ? 2 * player->lev : s.race->level;
        break;
    case RBE_EAT_GOLD:
    case RBE_EAT_ITEM:
        if (rand_div_int(2)) st.flee = true;
        break;
    case RBE_SHATTER:
        if (damage > 23 && !get_level_quest(dun_level) && dun_level) earthquake(player->py, player->px, 8);
        break;
    default:
        break;
    }
    if (typ && target_here(st)) blow_project(0, 0, st.y, st.x, damage, typ, PROJECT_KILL | PROJECT_STOP);
    // A target the blow killed has no auras left to strike back with.
    if (st.touching && target_here(st)) {
        aura_strikes_back(st, RF2_AURA_FIRE, RF3_IM_FIRE, s, "You are suddenly very hot!", GF_FIRE);
        if (target_here(st)) aura_strikes_back(st, RF2_AURA_ELEC, RF3_IM_ELEC, s, "You get zapped!", GF_ELEC);
    }
    return damage;
}

void strike_with_blows(const striker& s, int m_idx, int y, int x) {
    if (s.race->flags1 & RF1_NEVER_BLOW) return;
    if (m_idx <= 0 || m_idx >= max_m_idx || !in_bounds(y, x) || cave_grid[y][x].m_idx != m_idx) return;
    strike_state st{m_idx, y, x, m_list[m_idx].ac};
    if (!m_list[m_idx].ml) msg_print("You hear noise.");
    for (int i = 0; i < s.blows; i++) {
        const monster_blow& b = s.race->blow[i];
        if (!b.method || b.method >= RBM_COUNT || !target_here(st) || player_dead) break;
        bool hit = !b.effect || test_hit_monster(blow_power(s, b.effect), s.level, st.ac);
        int damage = 0;
        if (hit) {
            damage = land_blow(s, st, b);
        } else if (b.method >= RBM_HIT && b.method <= RBM_CHARGE) {
            disturb(1, 0);
            say_miss(s, &m_list[m_idx]);
        }
        byte& seen = s.race->r_blows[i];
        if ((hit || damage || seen > 10) && seen < 255) seen++;
    }
    if (!st.flee) return;
    if (s.worn_body)
        msg_print("You flee laughing!");
    else
        msg_printf("You and %s flee laughing!", symbiote_name(false));
    teleport_player(45);
}

} // namespace

void symbiote_attack(int m_idx, bool*, bool*, int y, int x) {
    const object_type& o = player->inventory_real[INVEN_CARRY];
    if (!o.k_idx || !r_info || o.pval <= 0 || o.pval >= max_r_idx) return;
    striker s{&r_info[o.pval], std::max<int>(o.elevel, 1), 4, false};
    strike_with_blows(s, m_idx, y, x);
}

void body_monster_attack(int m_idx, bool*, bool*, int y, int x) {
    int body = player->body_monster;
    if (!r_info || body <= 0 || body >= max_r_idx) return;
    monster_race* race = &r_info[body];
    striker s{race, std::max<int>(race->level, 1), std::clamp<int>(player->num_blow, 0, 4), true};
    strike_with_blows(s, m_idx, y, x);
}
