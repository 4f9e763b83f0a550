// The activations with rules of their own.
#include "objects/activation_specials.h"

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/world_steps.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "interface/targeting.h"
#include "magic/aimed_spells.h"
#include "magic/detection.h"
#include "magic/item_identify.h"
#include "magic/player_damage.h"
#include "magic/teleport.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_summon.h"
#include "monsters/monster_view.h"
#include "objects/activation_effects.h"
#include "objects/floor.h"
#include "objects/item_commands.h"
#include "objects/pack.h"
#include "player/abilities.h"
#include "player/melee_attack.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Monster traps are refused even if their feature carries the floor flag. Both the whirlwind and
// the dimension door depend on this.
bool plain_floor(int feat) {
    return (f_info[feat].flags1 & FF1_FLOOR) && feat != FEAT_MON_TRAP;
}

// What analysis teaches of a race's drops: the number of drop rolls its flags promise.
int drop_rolls(u32 flags1) {
    // The tests add up and do not exclude one another: 2D2 with DROP_90 gives 4 + 1 = 5. Dice
    // count at their maximum and chances as a full drop, so the largest total is 22.
    int n = 0;
    if (flags1 & RF1_DROP_4D2) n += 8;
    if (flags1 & RF1_DROP_3D2) n += 6;
    if (flags1 & RF1_DROP_2D2) n += 4;
    if (flags1 & RF1_DROP_1D2) n += 2;
    if (flags1 & RF1_DROP_90) n += 1;
    if (flags1 & RF1_DROP_60) n += 1;
    return n;
}

// Writes to the race record, so the knowledge covers all monsters of that race, not just the one
// targeted.
void learn_everything(monster_race* r) {
    for (int i = 0; i < 4; i++)
        if (r->blow[i].method || r->blow[i].effect) r->r_blows[i] = 255;
    int drops = drop_rolls(r->flags1);
    // Both counters first get the full total; the two tests below then clear the kind the race
    // never drops. Five rolls with RF1_ONLY_GOLD end as 5 gold and 0 items.
    r->r_drop_gold = r->r_drop_item = static_cast<byte>(drops);
    if (r->flags1 & RF1_ONLY_GOLD) r->r_drop_item = 0;
    if (r->flags1 & RF1_ONLY_ITEM) r->r_drop_gold = 0;
    r->r_cast_inate = r->r_cast_spell = 255;
    r->r_flags1 = r->flags1, r->r_flags2 = r->flags2, r->r_flags3 = r->flags3;
    r->r_flags4 = r->flags4, r->r_flags5 = r->flags5, r->r_flags6 = r->flags6;
    r->r_flags7 = r->flags7, r->r_flags8 = r->flags8, r->r_flags9 = r->flags9;
}

// The mana the stone takes from a perfect caster; too little leaves the caster paralysed and confused.
void pay_stone_mana() {
    player_type& p = *player;
    if (p.csp < 20) {
        // Must be worked out before csp is cleared. With 12 mana the deficit is 8, so each
        // affliction below adds 1 to 41 turns.
        int deficit = 20 - p.csp;
        p.csp = 0, p.csp_frac = 0;
        msg_print("You are too weak to control the stone!");
        set_paralyzed(p.paralyzed + rand_div_int(5 * deficit + 1) + 1);
        set_confused(p.confused + rand_div_int(5 * deficit + 1) + 1);
    } else {
        p.csp = static_cast<s16>(p.csp - 20);
    }
    p.redraw |= PR_MANA;
}

void leave_level_now() {
    // The autosave comes before the leaving flag is set, so it runs while the player has not yet
    // been marked as leaving.
    if (autosave_l) world_autosave();
    player->leaving = TRUE;
}

// Where the dimension door lets out: the chosen grid, or a random one near the player on a failed jump;
// false when a failed jump finds no grid at all.
bool door_destination(int dev, int* y, int* x) {
    player_type& p = *player;
    const cave_type& c = cave_grid[*y][*x];
    // The random test comes last, so it is rolled only for an otherwise valid target. A dev of 40
    // reaches 42 grids and fails one time in 800.
    bool fails = !plain_floor(c.feat) || c.m_idx || (*y == p.py && *x == p.px) || (c.info & CAVE_ICKY) ||
                 distance(*y, *x, p.py, p.px) > dev + 2 || rand_div_int(dev * dev / 2) == 0;
    if (!fails) return true;
    msg_print("You fail to exit the void correctly!");
    // Comes on top of the energy change the caller has already made.
    p.energy -= 100;
    return get_pos_player(10, y, x);
}

void link_gate(int y, int x, int to_y, int to_x) {
    cave_set_feat(y, x, FEAT_BETWEEN);
    // Packs the destination into one number: row 5, column 70 becomes 1350. Columns must stay
    // below 256 to be recovered.
    cave_grid[y][x].special = static_cast<s16>(to_y * 256 + to_x);
}

// Darkens one lit grid of the absorbed light; the grid counts towards the bolt.
void absorb_grid(int y, int x) {
    cave_info_remove(y, x, CAVE_TEMP | CAVE_GLOW);
    cave_type& c = cave_grid[y][x];
    u32 flags = f_info[c.feat].flags1;
    // Only these floor grids lose their mark; remember_grid then decides afresh whether they stay
    // known.
    if ((flags & FF1_FLOOR) && !(flags & FF1_REMEMBER) && !(c.info & CAVE_TRDT)) {
        cave_info_remove(y, x, CAVE_MARK);
        remember_grid(y, x);
    }
    if (c.m_idx > 0) update_monster_view(c.m_idx, false);
    redraw_grid(y, x);
}

} // namespace

void activation_whirlwind() {
    const player_type& p = *player;
    for (int d = 0; d < 10; d++) {
        int y = p.py + ddy[d], x = p.px + ddx[d];
        if (!in_bounds(y, x)) continue;
        const cave_type& c = cave_grid[y][x];
        // A visible monster is attacked on any terrain, an unseen one only on plain floor.
        if (c.m_idx && (m_list[c.m_idx].ml || plain_floor(c.feat))) melee_attack_grid(y, x, -1);
    }
}

bool activation_analyze_monster() {
    int x, y;
    // The bounds test reads x and y only after tgt_pt has succeeded, since they start
    // uninitialised.
    if (!tgt_pt(&x, &y) || !in_bounds(y, x)) return false;
    s16 m_idx = cave_grid[y][x].m_idx;
    if (m_idx <= 0) return false;
    monster_race* r = monster_lore_race(&m_list[m_idx]);
    if (!r) return false;
    learn_everything(r);
    return true;
}

bool activation_perilous_identify() {
    msg_print("The stone reveals hidden mysteries...");
    // Backing out here comes before any mana, damage or confusion is charged.
    if (!ident_spell()) return false;
    if (has_ability(AB_PERFECT_CASTING)) pay_stone_mana();
    player_type& p = *player;
    take_hit(damroll(1, 12), "perilous secrets");
    // This and the next roll are independent, so one use can bring both confusion and the extra 4
    // to 40 damage.
    if (rand_div_int(5) == 0) set_confused(p.confused + rand_div_int(10) + 1);
    if (rand_div_int(20) == 0) take_hit(damroll(4, 10), "perilous secrets");
    return true;
}

void activation_getaway() {
    // Of 13 equal results, five give a short teleport, five a long one, two make stairs and one
    // offers to leave the level. Declining that offer does nothing.
    int r = rand_div_int(13);
    if (r < 5)
        teleport_player(10);
    else if (r < 10)
        teleport_player(222);
    else if (r < 12)
        stair_creation();
    else if (get_check("Leave this level? "))
        leave_level_now();
}

void activation_summon_undead(int dev) {
    const player_type& p = *player;
    int level = dev * 3 / 2;
    // Two times in three the undead are friendly. Only that branch can ask for a group, and its
    // stronger type excludes uniques.
    if (rand_div_int(3) != 0) {
        int type = dev < 48 ? SUMMON_UNDEAD : SUMMON_HI_UNDEAD_NO_UNIQUES;
        bool group = dev >= 25 && rand_div_int(3) == 0;
        if (!summon_specific_friendly(p.py, p.px, level, type, group)) return;
        msg_print("Cold winds begin to blow around you, carrying with them the stench of decay...");
        msg_print("Ancient, long-dead forms arise from the ground to serve you!");
        return;
    }
    if (!summon_specific(p.py, p.px, level, dev < 48 ? SUMMON_UNDEAD : SUMMON_HI_UNDEAD)) return;
    msg_print("Cold winds begin to blow around you, carrying with them the stench of decay...");
    msg_print("'The dead arise... to punish you for disturbing them!'");
}

bool activation_dimension_door(int dev) {
    if (level_flags2 & DF2_NO_TELEPORT) {
        msg_print("Not on special levels!");
        return false;
    }
    msg_print("You open a Void Jumpgate. Choose a destination.");
    int x, y;
    if (!tgt_pt(&x, &y) || !in_bounds(y, x)) return false;
    player_type& p = *player;
    // A dev of 40 costs 20 energy, while one above 60 gives some back. A cancelled choice of
    // target never reaches this line.
    p.energy += dev - 60;
    // Returns true even though no gate is made, because the energy has already been spent.
    if (!door_destination(dev, &y, &x)) return true;
    link_gate(p.py, p.px, y, x);
    link_gate(y, x, p.py, p.px);
    return true;
}

void activation_word_of_recall() {
    player_type& p = *player;
    // Guards the array lookups below against a null table or an index out of range.
    bool known = max_dlv && current_dungeon_idx >= 0 && current_dungeon_idx < max_d_idx;
    if (known && dun_level && dun_level < max_dlv[current_dungeon_idx] && get_check("Reset recall depth? "))
        max_dlv[current_dungeon_idx] = dun_level;
    msg_print("It glows soft white...");
    if (p.word_recall) {
        p.word_recall = 0;
        msg_print("A tension leaves the air around you...");
    } else {
        // Recall starts after 16 to 35 turns. Using the object again while it is pending cancels
        // it.
        p.word_recall = static_cast<s16>(16 + rand_div_int(20));
        msg_print("The air about you becomes charged...");
    }
}

bool activation_light_absorption(activation_use& use) {
    const player_type& p = *player;
    int count = 0;
    for (int y = p.py - 6; y <= p.py + 6; y++)
        for (int x = p.px - 6; x <= p.px + 6; x++) {
            if (!in_bounds_inner(y, x) || distance(p.py, p.px, y, x) > 6) continue;
            // Has to be tested before absorb_grid, which removes this very flag.
            if (!(cave_grid[y][x].info & CAVE_GLOW)) continue;
            count++;
            absorb_grid(y, x);
        }
    if (!activation_aim(use)) return false;
    msg_print("The light around you is absorbed... and released in a powerful bolt!");
    // One die per absorbed grid, with as many sides as the player's level: 20 grids at level 30
    // deal 20 to 600.
    fire_bolt(GF_LITE, use.dir, damroll(count, p.lev));
    return true;
}

bool activation_ring_destruction(int item) {
    if (item == 0) {
        msg_print("You can't activate this when it's there!");
        return false;
    }
    // Nothing has happened to the ring or the player yet, so refusing costs nothing.
    if (!get_check("This will destroy the ring. Do you wish to continue? ")) return false;
    msg_print("The ring explodes into a space distortion.");
    teleport_player(200);
    // The damage follows the teleport, so it is taken at the new location.
    take_hit(damroll(2, 10), "an exploding ring");
    use_up(item, 255, false);
    return true;
}
