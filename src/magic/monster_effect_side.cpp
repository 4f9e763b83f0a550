// The rules of the effect types that change a monster's side, place, race or health, and of those that
// reach outside the pass (probing, the player's blows, trapping a demon's soul).
#include <algorithm>

#include "cave/level_state.h"
#include "cave/tracking.h"
#include "cave/dungeon_flags.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "gamedata/startup_tables.h"
#include "magic/effect_types.h"
#include "magic/monster_area_effects.h"
#include "magic/monster_hit.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_sides.h"
#include "monsters/monster_status.h"
#include "objects/floor.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/gods.h"
#include "player/melee.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// What charisma adds to a charm, by the charisma index.
constexpr int charm_chr_bonus[38] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0..10
    1, 1, 1, 1,                      // 11..14
    2, 2, 2, 2, 2,                   // 15..19
    3, 3, 3, 3, 3,                   // 20..24
    4, 4,                            // 25..26
    5,                               // 27
    6, 6,                            // 28..29
    7, 7,                            // 30..31
    8, 8, 8,                         // 32..34
    9, 9, 9,                         // 35..37
};

int charm_power(const monster_hit& h) {
    // The clamp keeps the index inside the table of 38 entries. With h.dam 30, index 28 gives 30 +
    // 6 - 1 = 35, while an index of 10 or less gives 29.
    int index = std::clamp<int>(player->stat_ind[A_CHR], 0, 37);
    return h.dam + charm_chr_bonus[index] - 1;
}

void charm_to(monster_hit& h, bool star) {
    int power = charm_power(h);
    // With power 35 the roll gives 6 to 30: level 6 or less cannot resist by level, level 31 or
    // more always does, and level 20 resists 14 times in 25. Uniques are not exempt as such, but
    // quest monsters are.
    if (h.quest() || (h.race.flags3 & RF3_NO_CONF) || h.m->level > rand_div_int(std::max(power - 10, 1)) + 6) {
        if (h.race.flags3 & RF3_NO_CONF) h.learn(3, RF3_NO_CONF);
        h.note = " is unaffected!";
        h.obvious = false;
    } else if (player->aggravate) {
        // Aggravation is looked at after the resistance, so a monster that would have resisted
        // gives the other note.
        h.note = " hates you too much!";
    } else if (is_friend(h.m) < 0) {
        h.note = " suddenly seems friendly!";
        // The stronger charm makes a companion while can_create_companion() allows one and a pet
        // otherwise; the plain charm makes a friend. A monster for which is_friend is not negative
        // keeps its status and earns no piety.
        h.m->status = !star ? MSTATUS_FRIEND : can_create_companion() ? MSTATUS_COMPANION : MSTATUS_PET;
        hit_tamed_piety(h);
    }
    h.dam = 0;
}
void charm(monster_hit& h) {
    charm_to(h, false);
}
void star_charm(monster_hit& h) {
    charm_to(h, true);
}

// Taking control of a monster of one kind.
struct control_rule {
    int typ;
    int word;            // the flag word the kind is read from (1 or 3)
    u32 kind;            // the race must have it
    bool no_conf_resist; // NO_CONF throws it off
    bool no_conf_lore;   // a refusal teaches NO_CONF
    const char* success;
    bool piety;
};
// control finds its row by type and uses it without a test, so a type sent to control in
// side_rules must have a row here.
constexpr control_rule control_rules[] = {
    {.typ = GF_CONTROL_UNDEAD, .word = 3, .kind = RF3_UNDEAD, .no_conf_resist = false, .no_conf_lore = false,
     .success = " is in your thrall!", .piety = false},
    {.typ = GF_CONTROL_DEMON, .word = 3, .kind = RF3_DEMON, .no_conf_resist = false, .no_conf_lore = true,
     .success = " obeys your commands!", .piety = false},
    {.typ = GF_CONTROL_ANIMAL, .word = 3, .kind = RF3_ANIMAL, .no_conf_resist = true, .no_conf_lore = true,
     .success = " is tamed!", .piety = true},
    {.typ = GF_CHARM_UNMOVING, .word = 1, .kind = RF1_NEVER_MOVE, .no_conf_resist = false, .no_conf_lore = false,
     .success = " is in your thrall!", .piety = false},
};

void control(monster_hit& h) {
    const control_rule* c = std::find_if(std::begin(control_rules), std::end(control_rules),
                                         [&](const control_rule& row) { return row.typ == h.typ; });
    // Word 1 selects flags1; any other value reads flags3, so a kind from another flag word needs
    // a new case here.
    u32 flags = c->word == 1 ? h.race.flags1 : h.race.flags3;
    bool no_conf = h.race.flags3 & RF3_NO_CONF;
    // NO_CONF blocks the attempt just where the row says so, which is the animal row. The saving
    // throw comes last and is not rolled when an earlier test has already refused.
    if (h.unique() || h.quest() || !(flags & c->kind) || (c->no_conf_resist && no_conf) || h.saves()) {
        if (c->no_conf_lore && no_conf) h.learn(3, RF3_NO_CONF);
        h.note = " is unaffected!";
        h.obvious = false;
    } else if (player->aggravate) {
        h.note = " hates you too much!";
    } else {
        h.note = c->success;
        h.m->status = MSTATUS_PET;
        // The row alone decides on piety here, so an evil animal counts too, unlike in
        // hit_tamed_piety. Level 20 earns 40.
        if (c->piety) inc_piety(GOD_YAVANNA, 2 * h.m->level);
    }
    h.dam = 0;
}

// Teleporting monsters of one kind away (every kind for 0).
void away(monster_hit& h, u32 flag3) {
    // For these types h.dam carries a distance. It is saved and cleared first, so that no early
    // return below leaves it to be dealt as damage.
    int dis = h.dam;
    h.dam = 0;
    if (level_flags2 & DF2_NO_TELEPORT) return;
    if (flag3 && !(h.race.flags3 & flag3)) {
        h.skipped = true;
        return;
    }
    // The helper has already set the note and lore when it returns true.
    if (hit_resists_teleport(h)) return;
    h.obvious = true;
    // The kind is learnt after the resistance check, so a monster that resists teleportation does
    // not reveal it.
    if (flag3) h.learn(3, flag3);
    h.do_dist = dis;
}
void away_undead(monster_hit& h) {
    away(h, RF3_UNDEAD);
}
void away_evil(monster_hit& h) {
    away(h, RF3_EVIL);
}
void away_all(monster_hit& h) {
    away(h, 0);
}

void old_clone(monster_hit& h) {
    h.m->hp = h.m->maxhp;
    if (h.m->mspeed < 150) hit_change_speed(h.m, 10);
    // A copy of a friendly monster is friendly two times in three; a copy of any other monster is
    // never asked to be.
    bool friendly = is_friend(h.m) > 0 && rand_div_int(3) != 0;
    // The healing and speed above stay even when no copy is made; then there is just no note.
    if (breed_monster(h.m_idx, friendly, true)) h.note = " spawns!";
    h.dam = 0;
}
void old_poly(monster_hit& h) {
    // This is a request that the aftermath carries out, so refusing means clearing the flag again.
    h.do_poly = true;
    if (h.unique() || h.quest() || h.saves()) {
        h.note = " is unaffected!";
        h.do_poly = false;
        h.obvious = false;
    }
    h.dam = 0;
}
void old_heal(monster_hit& h) {
    h.m->csleep = 0;
    // The sum is made in long long so that a huge heal cannot overflow before the cap: 90 of 100
    // plus 30 gives 100.
    h.m->hp = static_cast<s32>(std::min<long long>(static_cast<long long>(h.m->hp) + h.dam, h.m->maxhp));
    // The health display needs redrawing just when it shows this very monster.
    if (tracked_monster == h.m_idx) player->redraw |= PR_HEALTH;
    h.note = " looks healthier.";
    h.dam = 0;
}
void old_drain(monster_hit& h) {
    // For a monster outside these groups the rule changes nothing, so h.dam stays and is dealt as
    // damage.
    if (!(h.race.flags3 & (RF3_UNDEAD | RF3_DEMON | RF3_NONLIVING)) && !race_symbol_in(h.race, "Egv")) return;
    if (h.race.flags3 & RF3_UNDEAD) h.learn(3, RF3_UNDEAD);
    if (h.race.flags3 & RF3_DEMON) h.learn(3, RF3_DEMON);
    h.note = " is unaffected!";
    h.obvious = false;
    h.dam = 0;
}

void identify(monster_hit& h) {
    probe_monster(h.m_idx);
    h.dam = 0;
}

void attack(monster_hit& h) {
    melee_attack_grid(h.y, h.x, h.dam);
    h.skipped = true; // the blows said everything: the pass itself reports nothing
}

// The soul of a demon about to die is caught in a corpse, when the module has the corpse kind.
void drop_soul(const monster_hit& h) {
    s16 k_idx = lookup_kind(TV_CORPSE, SV_CORPSE_CORPSE);
    // An index of zero means there is no such kind, and no soul is dropped.
    if (!k_idx) return;
    object_type soul;
    object_prep(&soul, k_idx);
    s32 weight = std::max<s32>(h.race.weight, 0);
    soul.pval = 100000;
    // A race weight of 200 gives 200 + 0..19 + 1, that is 201 to 220.
    soul.weight = weight + rand_div_int(weight) / 10 + 1;
    soul.pval2 = h.m->r_idx;
    // Dice times sides is the most hit points the race can roll: 30 dice of 20 give 600. The
    // product is widened first and capped to fit pval3.
    soul.pval3 = static_cast<s32>(std::min<long long>(static_cast<long long>(h.race.hdice) * h.race.hside, INT32_MAX));
    drop_near(&soul, -1, h.y, h.x);
}
void trap_demonsoul(monster_hit& h) {
    if (h.unique() || h.quest() || !(h.race.flags3 & RF3_DEMON)) {
        h.note = " is unaffected!";
        h.obvious = false;
        h.dam = 0;
        return;
    }
    // The soul drops before the damage is applied, so the test compares against hit points still
    // untouched. With 50 left, h.dam 50 drops nothing and 51 does; h.dam is kept so that the blow
    // still lands.
    if (h.dam > h.m->hp) drop_soul(h);
}

// Several types can share a rule. control tells its four apart through h.typ, while GF_RAISE and
// GF_OLD_HEAL behave alike.
constexpr monster_effect_row side_rules[] = {
    {GF_OLD_CLONE, old_clone},
    {GF_OLD_POLY, old_poly},
    {GF_OLD_HEAL, old_heal},
    {GF_RAISE, old_heal},
    {GF_OLD_DRAIN, old_drain},
    {GF_AWAY_UNDEAD, away_undead},
    {GF_AWAY_EVIL, away_evil},
    {GF_AWAY_ALL, away_all},
    {GF_CHARM, charm},
    {GF_STAR_CHARM, star_charm},
    {GF_CONTROL_UNDEAD, control},
    {GF_CONTROL_DEMON, control},
    {GF_CONTROL_ANIMAL, control},
    {GF_CHARM_UNMOVING, control},
    {GF_IDENTIFY, identify},
    {GF_TRAP_DEMONSOUL, trap_demonsoul},
    {GF_ATTACK, attack},
};
constexpr auto side_rule_by_type = index_monster_effects(side_rules);

} // namespace

void hit_tamed_piety(const monster_hit& h) {
    // charm_to and domination call this after changing the status. A level 15 animal that is not
    // evil earns 30.
    if ((h.race.flags3 & RF3_ANIMAL) && !(h.race.flags3 & RF3_EVIL)) inc_piety(GOD_YAVANNA, 2 * h.m->level);
}

bool apply_side_effect_rule(monster_hit& h) {
    return run_monster_effect(side_rule_by_type, h);
}
