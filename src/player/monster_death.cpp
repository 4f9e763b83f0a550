// Monsters hurt and killed by the player.
#include "player/monster_death.h"

#include <algorithm>
#include <cstring>

#include "cave/level_state.h"
#include "cave/tracking.h"
#include "cave/wilderness.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/random_quests.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "gamedata/startup_tables.h"
#include "interface/notes_file.h"
#include "interface/text_line_readers.h"
#include "magic/player_effects.h"
#include "monsters/monster_curses.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_sides.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_type.h"
#include "objects/floor.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/experience.h"
#include "player/gods.h"
#include "player/monster_death_specials.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

// A living monster's fear after the hit.
static void hit_fear(monster_type* m, int dam, bool* fear, const monster_race* r) {
    // Damage wears down a fear the monster already has by 1 up to dam. With monfear 20 and 8
    // damage, 12 to 19 remains; a drop that reaches the whole amount ends the fear and clears the
    // caller's flag.
    if (m->monfear && dam > 0) {
        int drop = 1 + rand_div_int(dam);
        if (drop >= m->monfear)
            m->monfear = 0, *fear = false;
        else
            m->monfear = byte(m->monfear - drop);
    }
    // A monster still afraid keeps its remaining fear and gets no new roll, but one whose fear has
    // just run out above can be frightened again by the same hit.
    if (m->monfear || (r->flags3 & RF3_NO_FEAR)) return;
    // The hit points already have this damage taken off: 30 left of 400 gives 7 percent. The
    // 64-bit product keeps large totals from overflowing.
    int p = m->maxhp > 0 ? int(s64(100) * m->hp / m->maxhp) : 0;
    // There are two ways to take fright: at 10 percent health or less, with p chances in 10, or
    // after a hit at least as large as the hit points left, with 80 chances in 100.
    if ((p <= 10 && rand_div_int(10) < p) || (dam >= m->hp && rand_div_int(100) < 80)) {
        *fear = true;
        // The second formula is reached only with p at 10 or less, so it never goes below 5. At p
        // = 4 it gives 35, for a fear of 36 to 45.
        int extra = (dam >= m->hp && p > 7) ? 20 : 55 - 5 * p;
        m->monfear = byte(std::clamp(1 + rand_div_int(10) + extra, 0, 255));
    }
}

static void death_message(const monster_type* m, const monster_race* r, const char* name, const char* note) {
    play_sound(5);
    // A caller's note replaces the "You have ..." wording altogether, whether or not the monster
    // was seen.
    if (note) {
        cmsg_printf(TERM_L_RED, "%^s%s", name, note);
        return;
    }
    bool destroyed = (r->flags3 & (RF3_DEMON | RF3_UNDEAD | RF3_NONLIVING)) || (r->flags2 & RF2_STUPID) ||
                     race_symbol_in(*r, "Evg");
    if (!m->ml)
        cmsg_printf(TERM_L_RED, "You have killed %s.", name);
    else if (destroyed)
        cmsg_printf(TERM_L_RED, "You have destroyed %s.", name);
    else
        cmsg_printf(TERM_L_RED, "You have slain %s.", name);
}

// Level × mexp / max_plv, its fraction kept in 1/65536 of a point.
static void kill_experience(const monster_type* m, const monster_race* r) {
    player_type& p = *player;
    s64 div = std::max<s64>(p.max_plv, 1);
    s64 product = s64(m->level) * r->mexp;
    s64 whole = product / div;
    // The remainder is scaled to 1/65536 and added to the saved fraction. For level 20, mexp 90
    // and max_plv 7, 1800 / 7 gives 257 points and a remainder of 1, which adds 9362.
    s64 frac = (product % div) * 0x10000 / div + p.exp_frac;
    // Both parts are below 0x10000, so one carry is enough and the rest fits the 16-bit field.
    if (frac >= 0x10000) whole++, frac -= 0x10000;
    p.exp_frac = u16(frac);
    gain_exp(s32(std::min<s64>(whole, PY_MAX_EXP)));
}

static void kill_piety(const monster_race* r, int lvl) {
    player_type& p = *player;
    // The floor of 1 lets even the weakest monster count. Good and evil are tested separately
    // below, so a race with both flags goes through both sets of changes.
    int h = std::max(1, lvl / 2);
    if (r->flags3 & RF3_GOOD) {
        inc_piety(GOD_ERU, -7 * lvl);
        inc_piety(GOD_MANWE, -10 * lvl);
        inc_piety(GOD_MELKOR, 3 * lvl);
    } else {
        inc_piety(GOD_MELKOR, lvl / 2 + 1);
    }
    if (r->flags3 & RF3_EVIL) {
        if (p.praying && p.pgod == GOD_MANWE) inc_piety(GOD_MANWE, h);
        // At level 20, h is 10: an evil kill gives Tulkas 5, a follower's kill 5 more, and a demon
        // another 10, making 20.
        inc_piety(GOD_TULKAS, std::max(2, h) / 2);
        if (p.praying && p.pgod == GOD_TULKAS) {
            inc_piety(GOD_TULKAS, std::max(2, h) / 2);
            if (r->flags3 & RF3_DEMON) inc_piety(GOD_TULKAS, std::max(2, h));
        }
    }
    if (r->flags3 & (RF3_NONLIVING | RF3_DEMON | RF3_UNDEAD)) inc_piety(GOD_YAVANNA, h);
    if (p.praying && p.pgod == GOD_YAVANNA) {
        // A follower of Yavanna pays h for each kill, which cancels the gain above for a
        // nonliving, demon or undead monster. A plain animal costs 4 * h in total, 40 at level 20.
        inc_piety(GOD_YAVANNA, -h);
        if (r->flags3 & RF3_ANIMAL) inc_piety(GOD_YAVANNA, -3 * h);
    }
}

static void unique_killed(const monster_type* m, monster_race* base) {
    // Every unfinished random quest for this race is reset to an empty record, since its target is
    // now dead.
    for (random_quest_type& q : random_quests)
        if (q.type && !q.done && q.r_idx == m->r_idx) q = random_quest_type{};
    if (take_notes && auto_notes) add_note(format_shared("Killed %s", r_name + base->name), 'U');
}

static void kill_lore(const monster_type* m, monster_race* base) {
    // Unseen kills leave the counts alone, except for uniques. The sums below are capped as int
    // before narrowing, so the counters stay at 32767 instead of wrapping.
    if (!m->ml && !(base->flags1 & RF1_UNIQUE)) return;
    base->r_pkills = s16(std::min(base->r_pkills + 1, 32767));
    base->r_tkills = s16(std::min(base->r_tkills + 1, 32767));
    track_monster_race(m->r_idx, m->ego);
}

static void death_curses_and_words(const monster_race* r, const char* name) {
    // Half of such deaths curse the player, and the loop then applies 3 to 7 further curses.
    if ((r->flags7 & RF7_DG_CURSE) && rand_div_int(2) == 0) {
        cmsg_printf(TERM_VIOLET, "%^s puts a terrible morgothian curse on you!", name);
        curse_random_equipment_dg(100, 50);
        for (int n = 3 + rand_div_int(5); n > 0; n--)
            apply_dg_curse();
    }
    char line[1024];
    if (speak_unique && (r->flags2 & RF2_CAN_SPEAK) && get_rnd_line("mondeath.txt", line) == 0)
        msg_printf("%^s says: %s", name, line);
}

// True means the monster died and its record is gone, so the caller must not use m_idx for it
// again. False covers survivors, races that cannot die and a possessor forced out of its body.
bool monster_take_hit(int m_idx, int dam, bool* fear, const char* note) {
    monster_type* m = &m_list[m_idx];
    // A copy: the effective race may be a shared record, and the death's explosions and summons below
    // can rewrite it before the piety and soul steps read it.
    const monster_race race = *monster_effective_race(m);
    const monster_race* r = &race;
    // Lasting changes such as max_num and the kill counts must go through base, because writes to
    // the local copy would be lost.
    monster_race* base = &r_info[m->r_idx];
    if (tracked_monster == m_idx) player->redraw |= PR_HEALTH;
    // This return comes before any change, so such a race neither loses hit points nor wakes.
    if (r->flags7 & RF7_NO_DEATH) return false;
    m->csleep = 0;
    m->hp -= dam;
    // Zero hit points is still alive: with 12 left, 12 damage leaves the monster standing and 13
    // kills it.
    if (m->hp >= 0) {
        hit_fear(m, dam, fear, r);
        return false;
    }
    // The possessor loses its body instead of dying, so no experience, drops or piety follow.
    if (m->possessor) {
        deincarnate_monster(m_idx);
        return false;
    }
    char name[80];
    describe_monster(name, m, 0);
    death_curses_and_words(r, name);
    death_message(m, r, name, note);
    if (m->status < MSTATUS_FRIEND) kill_experience(m, r);
    // Without a note the kill is credited to the wielded weapon, if it can gain levels. Its share
    // is half the player's with the fraction dropped: 1800 / 14 gives 128 in the example of
    // kill_experience.
    if (!note) {
        object_type* weapon = &player->inventory_real[INVEN_WIELD];
        if (weapon->k_idx && (object_flag_word(weapon, 3) & TR4_LEVELS)) {
            s64 gain = s64(m->level) * r->mexp / (2 * std::max<s64>(player->max_plv, 1));
            weapon->exp = s32(std::min<s64>(weapon->exp + gain, PY_MAX_EXP));
            check_experience_obj(weapon);
        }
    }
    // Set before monster_death, so anything its special deaths bring about already finds the
    // unique's count at 0.
    if (base->flags1 & RF1_UNIQUE) base->max_num = 0;
    monster_death(m_idx);
    kill_piety(r, m->level);
    if (player->tim_absorb_soul && !(r->flags3 & (RF3_UNDEAD | RF3_NONLIVING))) {
        msg_print("You absorb the life of the dying soul.");
        hp_player(get_skill_scale(SKILL_NECROMANCY, 40) + m->level / 2 + 1);
    }
    if (base->flags1 & RF1_UNIQUE) unique_killed(m, base);
    kill_lore(m, base);
    // Deletion comes last because the piety, healing, quest and lore steps above still read the
    // monster's level, race and visibility.
    delete_monster_idx(m_idx);
    *fear = false;
    return true;
}

// The result is 0 for anything that is not a coin monster, and monster_death takes a nonzero value
// to mean that no corpse is left. The spaces in the patterns match whole words, so " gold " does
// not match "golden".
int get_coin_type(const monster_race* r) {
    if (!r || r->d_char != '$' || !r_name) return 0;
    const char* name = r_name + r->name;
    static const struct {
        const char *lower, *upper;
        int kind;
    } coins[] = {{" copper ", "Copper ", 2},
                 {" silver ", "Silver ", 5},
                 {" gold ", "Gold ", 10},
                 {" mithril ", "Mithril ", 16},
                 {" adamantite ", "Adamantite ", 17}};
    for (const auto& c : coins)
        if (std::strstr(name, c.lower) || std::strstr(name, c.upper)) return c.kind;
    return 0;
}

void place_corpse(const monster_type* m) {
    const monster_race& r = r_info[m->r_idx];
    // A weight of at least 1 keeps the random ranges below from being empty.
    s32 w = std::max<s32>(r.weight, 1);
    object_type o{};
    // The corpse flag is tested first, so a race with both flags leaves a corpse and no skeleton.
    if (r.flags9 & RF9_DROP_CORPSE) {
        int k = lookup_kind(TV_CORPSE, 1);
        if (!k) return;
        object_prep(&o, k);
        // For a race weight of 200, pval becomes 200 to 399 and the object's weight 201 to 220.
        o.pval = w + rand_div_int(w);
        o.weight = w + rand_div_int(w) / 10 + 1;
        o.pval2 = m->r_idx;
        s32 h = (s32(r.hdice) * r.hside + player->mhp) / 2;
        // Up to a third is taken off h: with h at 100 the result lies between 67 and 100.
        o.pval3 = h - (1 + rand_div_int(h)) / 3;
    } else if (r.flags9 & RF9_DROP_SKELETON) {
        int k = lookup_kind(TV_CORPSE, 2);
        if (!k) return;
        object_prep(&o, k);
        o.pval = 0;
        // A skeleton weighs about a quarter of the body: 51 to 55 for a race weight of 200.
        o.weight = rand_div_int(w) / 40 + w / 4 + 1;
        o.pval2 = m->r_idx;
    } else {
        return;
    }
    if (r.flags1 & RF1_UNIQUE) {
        object_aware(&o);
        o.name1 = 201;
    }
    mark_monster_origin(&o, m);
    drop_near(&o, -1, m->fy, m->fx);
}

// At a death: the undead form ends after enough kills.
static void avenge_undead_form() {
    player_type& p = *player;
    // A count already at zero is ignored, so it cannot run below zero and the return to life
    // happens once.
    if (!(p.necro_flags & NECRO_UNDEAD) || p.necro_state <= 0) return;
    if (--p.necro_state == 0) {
        msg_print("Your death has been avenged -- you return to life.");
        p.necro_flags &= ~u32(NECRO_UNDEAD);
        // The flag has just changed, so the hit points are marked for recalculation as well as
        // redrawing.
        p.update |= PU_HP;
        p.redraw |= PR_HP;
        p.window |= PW_PLAYER;
    } else {
        msg_printf("You still have to kill %d monster%s.", int(p.necro_state), p.necro_state == 1 ? "" : "s");
    }
}

// Everything the monster carried goes to its grid.
static void drop_carried(monster_type* m, int* items, int* gold) {
    // Bounded by the object list's size, so a corrupted pile cannot loop.
    for (int n = 0; m->hold_o_idx && n < max_o_idx; n++) {
        int idx = m->hold_o_idx;
        // The object is copied and the pile's head moved on before the slot is deleted, since the
        // link to the next object is in that slot. The copy is then cleared of holder and link, so
        // it reaches the floor as a single object.
        object_type copy = o_list[idx];
        m->hold_o_idx = copy.next_o_idx;
        copy.held_m_idx = 0;
        copy.next_o_idx = 0;
        o_list[idx].held_m_idx = 0;
        delete_object_idx(idx);
        if (copy.tval == TV_GOLD)
            ++*gold;
        else
            ++*items;
        drop_near(&copy, -1, m->fy, m->fx);
    }
    // If the bound ended the loop early, this cuts off whatever was left of the pile.
    m->hold_o_idx = 0;
}

void monster_death(int m_idx) {
    monster_type* m = &m_list[m_idx];
    // Visibility is taken before the effects of the death can change it, and a unique counts as
    // seen.
    bool visible = m->ml || (monster_effective_race(m)->flags1 & RF1_UNIQUE);
    int coin = get_coin_type(&r_info[m->r_idx]);
    // The hooks run before anything is dropped, so they find the monster still holding its pile.
    process_hooks(HOOK_MONSTER_DEATH, "(d)", m_idx);
    if (m->status == MSTATUS_COMPANION) player->companion_killed++;
    avenge_undead_form();
    if (player->inside_arena) {
        player->exit_bldg = TRUE;
        msg_print("Victorious! You're on your way to becoming Champion.");
        player->arena_wins++;
    }
    if (r_info[m->r_idx].flags9 & RF9_DOPPLEGANGER) doppleganger_idx = 0;
    int y = m->fy, x = m->fx;
    int items = 0, gold = 0;
    drop_carried(m, &items, &gold);
    // Carried objects already exist, so this level matters only to objects made afterwards.
    // Dungeon level 30 and monster level 20 give 25.
    object_level = s16((dun_level + m->level) / 2);
    special_death(m_idx, y, x);
    death_explosion(m_idx, y, x);
    // Preservation raises the chance of remains from 10 percent to at most 85.
    if (!coin && rand_div_int(100) < get_skill_scale(SKILL_PRESERVATION, 75) + 10 &&
        !(m->mflag & MFLAG_NO_DROP))
        place_corpse(m);
    // The counts cover only what the monster carried; a corpse or the results of a special death
    // teach nothing about its drops.
    if (visible && (items || gold)) learn_monster_drops(m_idx, items, gold);
}
