// What follows every effect type's rule on a monster: the caps that keep uniques and quest monsters
// alive, poison and bleeding, one of polymorph, knock-back, teleport, stun or confusion, fear, the damage
// with its messages, and the bookkeeping of the pass.
#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/map_draw.h"
#include "cave/tracking.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "magic/monster_hit.h"
#include "magic/projection.h"
#include "magic/teleport.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_pain.h"
#include "monsters/monster_status.h"
#include "monsters/monster_summon.h"
#include "monsters/monster_view.h"
#include "player/monster_death.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

constexpr int flee_sound = 3;

// Uniques and quest monsters keep their bodies, and other monsters cannot kill them.
void spare_uniques_and_quests(monster_hit& h) {
    if (h.unique() || h.quest()) h.do_poly = false;
    bool unique_spared = h.unique() && h.m->status <= MSTATUS_NEUTRAL_P && h.who != 0 && h.who != -2;
    bool quest_spared = h.quest() && h.who > 0;
    if ((unique_spared || quest_spared) && h.dam > h.m->hp) h.dam = h.m->hp;
}

void poison_and_bleeding(monster_hit& h) {
    if (h.companion()) return;
    if (h.do_pois > 0 && !(h.race.flags3 & (RF3_IM_POIS | RF3_HURT_LITE))) {
        h.note = h.m->poisoned ? " is more poisoned." : " is poisoned.";
        h.m->poisoned = static_cast<s16>(std::min(h.m->poisoned + h.do_pois, 32767));
    }
    if (h.do_cut > 0 && !(h.race.flags4 & RF4_BR_WALL)) {
        h.note = h.m->bleeding ? " bleeds more strongly." : " starts bleeding.";
        h.m->bleeding = static_cast<s16>(std::min(h.m->bleeding + h.do_cut, 32767));
    }
}

void polymorph(monster_hit& h) {
    h.note = " is unaffected!";
    int n = polymorph_monster_at(h.y, h.x);
    if (!n) return;
    if (h.seen) h.obvious = true;
    h.note = " changes!";
    h.m_idx = n;
    h.m = &m_list[n];
    h.race = *monster_effective_race(h.m);
    h.lore = monster_lore_race(h.m);
    h.dam = 0;
}

bool knock_grid_free(int y, int x) {
    if (!in_bounds_inner(y, x)) return false;
    const cave_type& c = cave_grid[y][x];
    return (f_info[c.feat].flags1 & FF1_FLOOR) && c.feat != FEAT_MON_TRAP && !c.m_idx &&
           !(y == player->py && x == player->px) && c.feat != FEAT_GLYPH;
}

int scaled(int dam, int num, int den) {
    return static_cast<int>(std::min<long long>(static_cast<long long>(dam) * num / den, INT32_MAX));
}

void knock_back(monster_hit& h) {
    if (h.seen) h.obvious = true;
    int fy = h.m->fy, fx = h.m->fx, dist = 0;
    for (int step = 1; step <= 2; step++)
        if (knock_grid_free(fy + step * h.knock_dy, fx + step * h.knock_dx)) dist = step;
    if (dist) swap_grid_occupants(fy, fx, fy + dist * h.knock_dy, fx + dist * h.knock_dx);
    if (dist == 2) {
        h.note = " is knocked back!";
    } else if (dist == 1) {
        h.note = " is knocked back and crushed!";
        h.dam = scaled(h.dam, 13, 10);
    } else {
        h.note = " is severely crushed!";
        h.dam = scaled(h.dam, 15, 10);
    }
    h.y = h.m->fy;
    h.x = h.m->fx;
}

void teleport(monster_hit& h) {
    if (h.seen) h.obvious = true;
    h.note = " disappears!";
    teleport_away(h.m_idx, h.do_dist);
    h.y = h.m->fy;
    h.x = h.m->fx;
}

// Stun and confusion grow by half a new dose on top of an old one, to at most 200.
void add_dazing(monster_hit& h, byte* counter, int dose, const char* more, const char* first) {
    if (h.seen) h.obvious = true;
    int v = *counter ? *counter + dose / 2 : dose;
    h.note = *counter ? more : first;
    *counter = static_cast<byte>(std::clamp(v, 0, 200));
}

// At most one of these: the first that applies.
void change_body_or_place(monster_hit& h) {
    const cave_type& c = cave_grid[h.y][h.x];
    bool floor = (f_info[c.feat].flags1 & FF1_FLOOR) && c.feat != FEAT_MON_TRAP;
    if (h.do_poly && floor && h.m->level < rand_div_int(90) + 1)
        polymorph(h);
    else if (h.do_knock && !h.companion())
        knock_back(h);
    else if (h.do_dist)
        teleport(h);
    else if (h.do_stun && !(h.race.flags4 & (RF4_BR_SOUN | RF4_BR_WALL)) && !h.companion())
        add_dazing(h, &h.m->stunned, h.do_stun, " is more dazed.", " is dazed.");
    else if (h.do_conf && !(h.race.flags3 & RF3_NO_CONF) && !(h.race.flags4 & (RF4_BR_CONF | RF4_BR_CHAO)) &&
             !h.companion())
        add_dazing(h, &h.m->confused, h.do_conf, " looks more confused.", " looks confused.");
}

void survivor_message(const monster_hit& h) {
    if (h.note && h.seen) msg_printf("%^s%s", h.name, h.note);
    else if (h.dam > 0) print_pain_message(h.m_idx, h.dam);
}

// The damage and its messages; true when the monster died of it.
bool deal_damage(monster_hit& h) {
    bool fear = false;
    if (h.who > 0) {
        // A source that is gone is blamed for nothing: no record of another monster gains from the kill.
        if (hurt_monster_by_monster(h.source_gone ? 0 : h.who, h.m_idx, h.dam, &fear, h.note_dies)) return true;
        survivor_message(h);
        return false;
    }
    if (h.companion()) return false;
    if (monster_take_hit(h.m_idx, h.dam, &fear, h.note_dies)) return true;
    survivor_message(h);
    if ((fear || h.do_fear) && h.m->ml) {
        play_sound(flee_sound);
        msg_printf("%^s flees in terror!", h.name);
    }
    return false;
}

} // namespace

bool apply_monster_hit(monster_hit& h) {
    spare_uniques_and_quests(h);
    poison_and_bleeding(h);
    if (h.dam > h.m->hp && !h.companion()) h.note = h.note_dies;
    else change_body_or_place(h);
    if (h.do_fear && !h.companion()) h.m->monfear = static_cast<byte>(std::clamp(h.m->monfear + h.do_fear, 0, 200));

    const s16 r_idx = h.m->r_idx;
    bool died = deal_damage(h);
    // The damage may have killed it, and a death may fill the slot again: only a monster still standing on
    // its grid is put to sleep and looked at again.
    bool alive = !died && h.m->r_idx == r_idx && in_bounds(h.y, h.x) && cave_grid[h.y][h.x].m_idx == h.m_idx;
    if (alive) {
        // A companion is spared the player's side's sleep, as it is spared the player's side's damage.
        if (h.do_sleep && (h.who > 0 || !h.companion())) h.m->csleep = static_cast<s16>(h.do_sleep);
        update_monster_view(h.m_idx, false);
    }
    if (in_bounds(h.y, h.x)) redraw_grid(h.y, h.x);
    if (tracked_race == r_idx) player->window |= PW_MONSTER;
    project_m_n++;
    project_m_x = h.x;
    project_m_y = h.y;
    return h.obvious;
}
