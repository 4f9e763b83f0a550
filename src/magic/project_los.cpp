// One effect projected on every monster in the player's view, and the spells that fix its type.
#include "cave/cave_grid.h"
#include "cave/view_plane.h"
#include "magic/effect_types.h"
#include "magic/monster_area_effects.h"
#include "magic/projection_path.h"
#include "magic/spell_projection.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"

// Hits the monsters whose grids are in the player's view with one effect, each through its own
// spell_project call, and tells whether any call was noticed. The functions below only choose the
// effect type and the amount: the player's level, or a value from the caller.
bool project_los(int typ, int dam) {
    constexpr u32 flg = PROJECT_JUMP | PROJECT_KILL | PROJECT_HIDE;
    bool noticed = false;
    // A projection may kill, move or make monsters: each step reads the record afresh, and monsters made
    // past the end of the list as it stood are not hit.
    int last = m_max;
    // Starts at 1, as index 0 means no monster. The second bound covers a list that shrinks
    // meanwhile: with last 10 and m_max fallen to 8, the loop ends after 7.
    for (int i = 1; i < last && i < m_max; i++) {
        const monster_type& m = m_list[i];
        // A zero r_idx marks an empty record, so its position is not used. The view test looks at
        // the grid alone, so a monster the player cannot see is hit too.
        if (!m.r_idx || !cave_in_view(m.fy, m.fx)) continue;
        // The call must run even when noticed is already true; a short-circuiting || would spare
        // the monsters after the first noticed hit.
        noticed |= spell_project(0, 0, m.fy, m.fx, dam, typ, flg);
    }
    return noticed;
}

bool project_los_speed() {
    return project_los(GF_OLD_SPEED, player->lev);
}
bool project_los_slow() {
    return project_los(GF_OLD_SLOW, player->lev);
}
bool project_los_confuse() {
    return project_los(GF_OLD_CONF, player->lev);
}
bool project_los_sleep() {
    return project_los(GF_OLD_SLEEP, player->lev);
}
bool project_los_scare() {
    return project_los(GF_FEAR, player->lev);
}
bool banish_evil(int dist) {
    // The distance travels in the damage parameter.
    return project_los(GF_AWAY_EVIL, dist);
}
bool turn_undead() {
    return project_los(GF_TURN_UNDEAD, player->lev);
}
bool dispel_undead(int dam) {
    return project_los(GF_DISP_UNDEAD, dam);
}
bool dispel_evil(int dam) {
    return project_los(GF_DISP_EVIL, dam);
}
bool dispel_good(int dam) {
    return project_los(GF_DISP_GOOD, dam);
}
bool dispel_monsters(int dam) {
    return project_los(GF_DISP_ALL, dam);
}
bool dispel_living(int dam) {
    return project_los(GF_DISP_LIVING, dam);
}
bool dispel_demons(int dam) {
    return project_los(GF_DISP_DEMON, dam);
}
bool project_los_confuse_power(int dam) {
    // Same type as project_los_confuse, with the caller's strength in place of the player's level.
    return project_los(GF_OLD_CONF, dam);
}
bool charm_monsters(int dam) {
    return project_los(GF_CHARM, dam);
}
bool control_animals(int dam) {
    return project_los(GF_CONTROL_ANIMAL, dam);
}
bool project_los_control_demons(int dam) {
    return project_los(GF_CONTROL_DEMON, dam);
}
bool project_los_stun(int dam) {
    return project_los(GF_STUN, dam);
}
bool project_los_stasis(int dam) {
    return project_los(GF_STASIS, dam);
}
bool project_los_psi(int dam) {
    return project_los(GF_PSI, dam);
}
bool project_los_banish_all(int dist) {
    return project_los(GF_AWAY_ALL, dist);
}
bool project_los_turn_evil(int dam) {
    return project_los(GF_TURN_EVIL, dam);
}
bool turn_monsters(int dam) {
    return project_los(GF_TURN_ALL, dam);
}
bool project_los_death_ray() {
    return project_los(GF_DEATH_RAY, player->lev);
}
