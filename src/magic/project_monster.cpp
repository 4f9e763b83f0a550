// The projection pass over monsters: who can be hit, the anger of monsters the player hits, the type's
// rule (or a script's for a module's own types), then the common aftermath.
#include "magic/project_monster.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cave/cave_grid.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "magic/monster_hit.h"
#include "magic/projection.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_sides.h"

namespace {

bool dies_destroyed(const monster_race& r) {
    return (r.flags3 & (RF3_DEMON | RF3_UNDEAD | RF3_NONLIVING)) || (r.flags2 & RF2_STUPID) ||
           (r.d_char && std::strchr("Evg", r.d_char));
}

void anger(monster_hit& h) {
    if (h.who != 0) return;
    int side = is_friend(h.m);
    if (side < 0 || !projection_angers(h)) return;
    if (side == 0) {
        msg_printf("%^s gets angry!", h.name);
        h.m->status = MSTATUS_NEUTRAL_M;
    } else if (change_side(h.m)) {
        msg_printf("%^s gets angry!", h.name);
    }
}

// A non-empty text result replaces the ending; it is copied, as the result slot may be written again.
void take_script_text(const hook_result_type& slot, char* buf, const char** ending) {
    const char* text = slot.text();
    if (!text || !*text) return;
    std::snprintf(buf, MONSTER_HIT_NOTE_SIZE, "%s", text);
    *ending = buf;
}

// A type with no rule of its own: a script may handle it, else it does not touch monsters.
void script_rule(monster_hit& h) {
    if (!process_hooks_results(HOOK_GF_EXEC, "dddddddddss", "(s,d,d,d,d,d,d,M)", "monster", h.who, h.typ, h.dam,
                               h.r, h.y, h.x, h.m)) {
        h.skipped = true;
        return;
    }
    h.obvious = hook_results[0].num != 0;
    h.dam = hook_results[1].num;
    h.do_stun = hook_results[2].num;
    h.do_fear = hook_results[3].num;
    h.do_conf = hook_results[4].num;
    h.do_dist = hook_results[5].num;
    h.do_pois = hook_results[6].num;
    h.do_cut = hook_results[7].num;
    h.do_poly = hook_results[8].num != 0;
    take_script_text(hook_results[9], h.script_note, &h.note);
    take_script_text(hook_results[10], h.script_note_dies, &h.note_dies);
}

bool apply_rule(monster_hit& h) {
    return apply_damage_effect_rule(h) || apply_mind_effect_rule(h) || apply_side_effect_rule(h);
}

} // namespace

bool project_monster(int who, int r, int y, int x, int dam, int typ) {
    if (!in_bounds(y, x) || !m_list) return false;
    int m_idx = cave_grid[y][x].m_idx;
    if (m_idx <= 0 || m_idx >= max_m_idx || !m_list[m_idx].r_idx) return false;
    bool source_gone = project_source_gone(who);
    if (who > 0 && !source_gone && who == m_idx) return false;
    monster_type* m = &m_list[m_idx];
    if (m->hp < 0) return false;

    monster_hit h{};
    h.who = who;
    h.r = r;
    h.y = y;
    h.x = x;
    h.typ = typ;
    h.source_gone = source_gone;
    h.m_idx = m_idx;
    h.m = m;
    h.race = *monster_effective_race(m);
    h.lore = monster_lore_race(m);
    // Wide, and never over zero: a script's damage and radius may be any numbers.
    h.dam = int(std::clamp<s64>((s64(dam) + r) / std::max<s64>(s64(r) + 1, 1), INT32_MIN, INT32_MAX));
    h.seen = m->ml && who != -100 && who != -101;
    describe_monster(h.name, m, 0);
    if (h.race.flags2 & RF2_DEATH_ORB) {
        msg_printf("%^s is immune to magic.", h.name);
        return h.seen;
    }
    h.note_dies = dies_destroyed(h.race) ? " is destroyed." : " dies.";
    h.obvious = h.seen;
    h.was_friend = is_friend(m) > 0;
    anger(h);
    if (!apply_rule(h)) script_rule(h);
    if (h.skipped) return false;
    return apply_monster_hit(h);
}
