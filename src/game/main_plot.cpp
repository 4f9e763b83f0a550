// The main plot's shared steps and its first and last links: the Necromancer, Sauron and Morgoth.
#include "game/main_plot.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/floor.h"
#include "objects/object_desc.h"
#include "objects/pack.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"

bool plot_race_dead(int r_idx) {
    return r_idx > 0 && r_idx < max_r_idx && r_info[r_idx].max_num == 0;
}

void plot_race_revive(int r_idx) {
    if (r_idx > 0 && r_idx < max_r_idx) r_info[r_idx].max_num = 1;
}

void plot_say(byte colour, std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        cmsg_print(colour, line);
}

// The status of q should be set before this call, since init functions such as quest_morgoth_init
// choose their handlers by it. With q at 0 the plot line is stored as empty and no init runs.
void plot_advance(int q) {
    quest_plots[0] = s16(q);
    if (q > 0 && q < max_q_idx && quest_aux[q].type == 0 && quest_aux[q].init) quest_aux[q].init(q);
}

void plot_give_object(object_type* o, const char* urge) {
    bool full = true;
    // The search stops at the first empty slot, so full stays true only when every pack slot holds
    // something.
    for (int i = 0; i < INVEN_PACK && full; i++)
        full = player->inventory_real[i].k_idx != 0;
    if (full) {
        char name[100];
        // The name is taken before the drop, while the slot still holds the object.
        object_desc_buf(name, &player->inventory_real[INVEN_PACK - 1], 0, 0);
        cmsg_printf(TERM_VIOLET, "You feel the urge to drop your %s to make room in your inventory.", name);
        // The whole stack goes, not one piece of it, since a partial drop would leave the slot
        // occupied.
        inven_drop(INVEN_PACK - 1, player->inventory_real[INVEN_PACK - 1].number, player->py, player->px,
                   true);
    }
    cmsg_print(TERM_VIOLET, urge);
    inven_carry(o, false);
}

bool plot_is_galadriel(int y, int x) {
    // The bounds test must come before the grid is read, as the caller may pass a position outside
    // the level.
    if (!in_bounds(y, x)) return false;
    const cave_type& c = cave_grid[y][x];
    return c.feat == FEAT_SHOP && c.special == STORE_GALADRIEL;
}

namespace {

bool quest_in_play(int q) {
    return quest_aux[q].status >= QUEST_STATUS_TAKEN && quest_aux[q].status < QUEST_STATUS_FINISHED;
}

// Sauron cannot appear while the Necromancer lives, Morgoth not while Sauron lives.
bool main_new_monster(const char* fmt) {
    const s32 r = hook_arg_int(fmt);
    // A race number the module does not have counts as not alive, so it holds nobody back.
    const bool necro_alive = RACE_NECROMANCER < max_r_idx && r_info[RACE_NECROMANCER].max_num != 0;
    const bool sauron_alive = RACE_SAURON < max_r_idx && r_info[RACE_SAURON].max_num != 0;
    // TRUE refuses the new monster. While Sauron's max_num is 1 Morgoth is refused; once it is 0
    // he may appear.
    return (r == RACE_SAURON && necro_alive) || (r == RACE_MORGOTH && sauron_alive);
}

// Does not look at which monster died: it runs on each death and acts once the Necromancer's
// max_num is 0.
bool necro_death(const char*) {
    if (!plot_race_dead(RACE_NECROMANCER)) return false;
    plot_say(TERM_YELLOW, {"You see the spirit of the necromancer rise and flee...",
                           "It looks like it was indeed Sauron...",
                           "You should report that to Galadriel as soon as possible."});
    quest_aux[QUEST_NECRO].status = QUEST_STATUS_FINISHED;
    del_hook(HOOK_MONSTER_DEATH, necro_death);
    process_hooks_restart = 1;
    plot_advance(QUEST_ONE_RING);
    return false;
}

const char* he_or_she(const monster_race& r) {
    return (r.flags1 & RF1_FEMALE) ? "she" : "he";
}

bool sauron_resurect_death(const char* fmt) {
    const s32 m = hook_arg_int(fmt);
    if (m <= 0 || m >= m_max) return false;
    const int r_idx = m_list[m].r_idx;
    if (r_idx <= 0 || r_idx >= max_r_idx) return false;
    const bool sauron_alive = RACE_SAURON < max_r_idx && r_info[RACE_SAURON].max_num != 0;
    // A Nazgul comes back only while Sauron lives, so after his lasting death they can be killed
    // for good.
    if ((r_info[r_idx].flags7 & RF7_NAZGUL) && sauron_alive) {
        msg_printf("Somehow you feel %s is not totally destroyed...", he_or_she(r_info[r_idx]));
        r_info[r_idx].max_num = 1;
    } else if (r_idx == RACE_SAURON && quest_aux[QUEST_ONE_RING].status < QUEST_STATUS_FINISHED) {
        msg_print(
            "Sauron will not be permanently defeated until the One Ring is either destroyed or used...");
        // With max_num back at 1, plot_race_dead is false again for any handler that runs later,
        // and Morgoth stays barred by main_new_monster.
        r_info[r_idx].max_num = 1;
    }
    return false;
}

// Declared ahead because sauron_death hooks it before its definition.
bool morgort_death(const char*);

bool sauron_death(const char*) {
    if (!plot_race_dead(RACE_SAURON)) return false;
    cmsg_print(TERM_YELLOW, "Well done! You are on the way to slaying Morgoth...");
    quest_aux[QUEST_SAURON].status = QUEST_STATUS_FINISHED;
    // Must come before plot_advance, because quest_morgoth_init adds the death handler only for a
    // quest in play.
    quest_aux[QUEST_MORGOTH].status = QUEST_STATUS_TAKEN;
    print_quest_desc(QUEST_MORGOTH);
    del_hook(HOOK_MONSTER_DEATH, sauron_death);
    add_hook(HOOK_MONSTER_DEATH, morgort_death, "morgort_death");
    process_hooks_restart = 1;
    plot_advance(QUEST_MORGOTH);
    return false;
}

void congratulate(bool ring_destroyed) {
    if (ring_destroyed) {
        plot_say(TERM_L_GREEN,
                 {"*** CONGRATULATIONS ***",
                  "You have banished Morgoth's foul spirit from Ea, and as you watch, a cleansing",
                  "winds roars through the dungeon, dispersing the nether mists around where the",
                  "body fell. You feel thanks, and a touch of sorrow, from the Valar",
                  "for your deed. You will be forever heralded, your deed forever legendary.",
                  "You may retire (commit suicide) when you are ready."});
        return;
    }
    plot_say(TERM_VIOLET,
             {"*** CONGRATULATIONS ***", "You have banished Morgoth from Arda, and made Ea a safer place.",
              "As you look down at the dispersing mists around Morgoth, a sudden intuition",
              "grasps you. Fingering the One Ring, you gather the nether mists around",
              "yourself, and inhale deeply their seductive power.",
              "You will be forever feared, your orders forever obeyed.",
              "You may retire (commit suicide) when you are ready."});
}

bool morgort_death(const char*) {
    if (!plot_race_dead(RACE_MORGOTH)) return false;
    total_winner = 1;
    has_won = 1;
    quest_aux[QUEST_MORGOTH].status = QUEST_STATUS_FINISHED;
    player->redraw |= PR_TITLE;
    // Anything but FINISHED counts as the Ring not destroyed. The one flag picks both the closing
    // text and the next quest: 20 when true, 21 when false.
    const bool ring_destroyed = quest_aux[QUEST_ONE_RING].status == QUEST_STATUS_FINISHED;
    congratulate(ring_destroyed);
    del_hook(HOOK_MONSTER_DEATH, morgort_death);
    process_hooks_restart = 1;
    plot_advance(ring_destroyed ? QUEST_ULTRA_GOOD : QUEST_ULTRA_EVIL);
    return false;
}

bool morgoth_dump(const char*) {
    if (quest_aux[QUEST_MORGOTH].status < QUEST_STATUS_COMPLETED) return false;
    if (quest_aux[QUEST_ONE_RING].status == QUEST_STATUS_FINISHED) {
        char line[120];
        // The length limit cuts a long title short instead of overrunning the line, and a null
        // sex_ptr gives an empty title.
        std::snprintf(line, sizeof line, "\n You saved Arda and became a famed %s.",
                      sex_ptr ? sex_ptr->winner : "");
        print_hook(line);
    } else {
        print_hook("\n You became a new force of darkness and enslaved all free people.");
    }
    return false;
}

} // namespace

// The ban on early arrivals is hooked whatever the status, since it must hold before the quest is
// taken as well.
int quest_necro_init(int q) {
    if (quest_in_play(q)) add_hook(HOOK_MONSTER_DEATH, necro_death, "necro_death");
    add_hook(HOOK_NEW_MONSTER, main_new_monster, "main_new_monster");
    return 0;
}

// sauron_resurect_death is hooked at any status, so Nazgul slain before this quest is taken return
// too.
int quest_sauron_init(int q) {
    if (quest_in_play(q)) add_hook(HOOK_MONSTER_DEATH, sauron_death, "sauron_death");
    add_hook(HOOK_NEW_MONSTER, main_new_monster, "main_new_monster");
    add_hook(HOOK_MONSTER_DEATH, sauron_resurect_death, "sauron_resurect_death");
    return 0;
}

int quest_morgoth_init(int q) {
    if (quest_in_play(q)) add_hook(HOOK_MONSTER_DEATH, morgort_death, "morgort_death");
    add_hook(HOOK_CHAR_DUMP, morgoth_dump, "morgoth_dump");
    add_hook(HOOK_NEW_MONSTER, main_new_monster, "main_new_monster");
    return 0;
}
