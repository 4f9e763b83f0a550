// The world step: everything that happens with the passage of time, in its fixed order, every tenth turn.
#include "game/world.h"

#include <algorithm>
#include <cstdio>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/straight_path.h"
#include "cave/wilderness.h"
#include "foundation/colors.h"
#include "foundation/game_time.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/timers.h"
#include "game/bounties.h"
#include "game/game_state.h"
#include "game/energy_table.h"
#include "game/world_steps.h"
#include "gamedata/cave_info.h"
#include "cave/dungeon_flags.h"
#include "gamedata/game_modules.h"
#include "gamedata/init_tables.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "gamedata/options.h"
#include "interface/commands.h"
#include "magic/player_damage.h"
#include "monsters/monster_level.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_turn.h"
#include "game/turn_globals.h"
#include "monsters/symbiote.h"
#include "objects/inventory.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "player/abilities.h"
#include "player/derived_pools.h"
#include "player/fates.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/skills.h"
#include "player/timed_effects.h"

namespace {

// Advances everything that depends on elapsed time: hooks, timers, daylight, debts, new monsters,
// and then the player's damage, food, effects and items. process_world does nothing except on
// every tenth turn, so the periods tested here are multiples of ten and would be missed otherwise.
// The later steps pass one world_step record along, and its ended flag stops the rest of the
// sequence.
constexpr s32 half_day = 57600;
constexpr s32 day = 115200;
constexpr int base_regen = 197;

bool on_overview() {
    return player->wild_mode != 0;
}

bool in_town_level() {
    return dun_level == 0 && !on_overview();
}

void symbiosis() {
    const object_type& symbiote = player->inventory_real[INVEN_CARRY];
    if (!symbiote.k_idx || !r_info || symbiote.pval <= 0 || symbiote.pval >= max_r_idx) return;
    // The symbiote's level is weighed against the skill plus twice the player's level. A level 40
    // symbiote with skill 10 and player level 10 gives 40 - 30 = 10, which beats the roll about 9
    // times in 1000; a misfit of 1 or less never does.
    int misfit = r_info[symbiote.pval].level - (get_skill(SKILL_SYMBIOTIC) + 2 * player->lev);
    if (misfit > randint(1000)) {
        msg_printf("%s thinks you are not enough in symbiosis.", symbiote_name(true));
        symbiote_attack_host(symbiote.pval);
    }
}

void day_and_night() {
    // Acts only at the two changes of the day: turn 57600 is dusk and turn 115200 is dawn again.
    if (!in_town_level() || turn % half_day) return;
    bool dawn = turn % day == 0;
    msg_print(dawn ? "The sun has risen." : "The sun has fallen.");
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            cave_type& c = cave_grid[y][x];
            if (dawn) {
                cave_info_add(y, x, CAVE_GLOW);
                if (view_perma_grids) c.info |= CAVE_MARK;
            } else {
                u32 f = f_info[c.feat].flags1;
                // Dawn lights every grid, but dusk darkens only plain floor. Walls and features
                // marked to be remembered keep their light and their place on the map.
                if (!(f & FF1_FLOOR) || (f & FF1_REMEMBER)) continue;
                cave_info_remove(y, x, CAVE_GLOW | CAVE_MARK);
            }
            remember_grid(y, x);
        }
    player->update |= PU_MONSTERS;
    player->redraw |= PR_MAP;
    player->window |= PW_OVERHEAD;
}

void calendar() {
    // The date is announced at turn 86400 of each day, halfway between dusk at 57600 and the next
    // dawn at 115200.
    if ((turn + 28800) % day) return;
    cmsg_printf(TERM_L_GREEN, "Today it is %s of the %s year of the third age.",
                calendar_day_text(bst(11520, turn), wizard, false), ordinal_text(bst(4204800, turn) + 2890));
}

// A debt collector near the player, lifted to the player's level.
void send_debt_collector(int mercenary, int agent) {
    // Looks up to 200 times for a floor grid within 6 of the player that is not a monster trap.
    // The first suitable grid ends the search, even if no monster could be placed on it.
    for (int tries = 0; tries < 200; tries++) {
        int y = player->py, x = player->px;
        scatter(&y, &x, player->py, player->px, 6, 0);
        if (!in_bounds_inner(y, x)) continue;
        int feat = cave_grid[y][x].feat;
        if (!(f_info[feat].flags1 & FF1_FLOOR) || feat == FEAT_MON_TRAP) continue;
        int race = rand_div_int(100) < 80 ? mercenary : agent;
        int m_idx = place_monster_one(y, x, race, 0, false, MSTATUS_ENEMY);
        if (m_idx) {
            s32 level = std::min(2 * player->lev, 150);
            // The experience is set first and the level raised from it. A player of level 20 meets
            // a collector aimed at level 40, with 6 * 40 * 40 * 40 = 384000 experience; the cap of
            // 150 keeps the product within 32 bits.
            m_list[m_idx].exp = u32(6 * level * level * level);
            raise_monster_level(m_idx, true);
        }
        return;
    }
}

void loan() {
    if (player->loan <= 0) return;
    // The time of grace falls by one on each world step, that is, every ten turns. Once it is used
    // up, the penalties below come every 5000 turns.
    if (player->loan_time > 0) player->loan_time--;
    if (turn % 5000 || player->loan_time) return;
    cmsg_print(TERM_RED, "You should pay your loan...");
    // Adds a twelfth, so a loan of 1200 becomes 1300. The sum is made in 64 bits before the cap,
    // so it cannot overflow.
    player->loan = std::min<s64>(s64(player->loan) + player->loan / 12, 999999999);
    // On the overview map, half the time a random possession loses value instead of collectors
    // being sent: its discount rises by 70, up to 100. Empty slots and goods already at 100 are
    // passed over.
    if (on_overview() && rand_div_int(2)) {
        for (int tries = 0; tries < 200; tries++) {
            int slot = rand_div_int(INVEN_TOTAL);
            object_type& o = player->inventory_real[slot];
            if (!o.k_idx || o.discount >= 100) continue;
            o.discount = byte(std::min(o.discount + 70, 100));
            inven_item_optimize(slot);
            inven_item_describe(slot);
            player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
            return;
        }
        return;
    }
    int mercenary = test_monster_name("Mean-looking mercenary");
    int agent = test_monster_name("Agent of the black market");
    // The number sent grows with the player's level: 15 at level 30, since 30 / 3 + 5 = 15.
    for (int i = player->lev / 3 + 5; i > 0; i--)
        send_debt_collector(mercenary, agent);
}

void new_monsters() {
    if (on_overview() || player->inside_arena || player->inside_quest) return;
    // The current dungeon index counts only below ground; on the surface entry 0 is used.
    const dungeon_info_type& d = d_info[dun_level ? current_dungeon_idx : 0];
    // A chance of zero or less means no new arrivals, and stopping here also keeps it out of the
    // roll below.
    if (d.max_m_alloc_chance <= 0 || (level_flags2 & DF2_NO_NEW_MONSTER)) return;
    if (rand_div_int(d.max_m_alloc_chance) == 0) place_random_monster(25, false);
}

} // namespace

// The flag is raised for just the length of the save, so other code can tell an autosave from one
// the player asked for.
void world_autosave() {
    autosave_in_progress = TRUE;
    msg_print("Autosaving the game...");
    do_cmd_save_game();
    autosave_in_progress = FALSE;
}

void process_world() {
    if (turn % 10) return;
    world_step state;

    // On the overview map at surface level the world hooks and lasting spells are held back, while
    // the timers and the steps after them still run.
    if (!(on_overview() && dun_level == 0)) {
        process_hooks(HOOK_PROCESS_WORLD, "()");
        process_lasting_spell();
    }
    process_timers();
    if (fate_option && player->lev > 10 && rand_div_int(50000) == 0) gain_fate(0);
    symbiosis();
    // The frequency is tested before the modulo, so a setting of zero turns autosaving off instead
    // of dividing by zero.
    if (autosave_t && autosave_freq && turn % (10 * s32(autosave_freq)) == 0) world_autosave();
    day_and_night();
    calendar();
    if (turn % 10000 == 0 && rand_div_int(100) < 20) select_bounties();
    loan();
    new_monsters();
    if (!on_overview() && turn % 100 == 0) regenerate_monsters();

    world_damage(state);
    world_food_and_regeneration(state);
    world_timed_effects(state);
    // Once the earlier steps have marked the state as ended, the level effects, drains, items and
    // recall must not run.
    if (state.ended) return;
    world_level_effects(state);
    world_drains(state);
    world_items(state);
    world_recall();
}
