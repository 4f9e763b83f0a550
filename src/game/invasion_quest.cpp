// Invasion of Gondolin: Liron's offer at character level 45, Maeglin making for the staircase on the
// quest level, and Gondolin destroyed when the offer is refused, Maeglin gets through or the player flees.
#include "game/invasion_quest.h"

#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "game/game_state.h"
#include "game/quest_hut_levels.h"
#include "game/quests.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_type.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"

namespace {

// Runs the quest from an offer at the end of a turn to its outcome, through hook handlers that
// share the record quest_aux[QUEST_INVASION]. The status in that record decides what the handlers
// do, and data[0] and data[1] hold the row and column of the staircase on the quest level.
// invasion_turn makes the offer; a yes moves the player to town 2 and runs the record's init, a no
// fails the quest. On the level, invasion_gen places the staircase, invasion_ai steers Maeglin
// towards it, invasion_death records his fall, and invasion_stair settles the result when the
// player climbs out.
constexpr int OFFER_LEVEL = 45;
constexpr int GONDOLIN = 2;
constexpr int GONDOLIN_CELL_Y = 11, GONDOLIN_CELL_X = 49;
constexpr int ARRIVAL_Y = 24, ARRIVAL_X = 117;
constexpr int RACE_MAEGLIN = 825;
constexpr int MAEGLIN_NEAR = 2;
constexpr s16 EXTRA_LIFE = 150;
constexpr const char* MAEGLIN_MAP = "maeglin.map";

// Every surface area is MAX_HGT x MAX_WID, so the arrival grid always lies inside the town's area.
static_assert(ARRIVAL_Y > 0 && ARRIVAL_Y < MAX_HGT - 1 && ARRIVAL_X > 0 && ARRIVAL_X < MAX_WID - 1);

quest_type& invasion() {
    return quest_aux[QUEST_INVASION];
}

bool on_invasion_level() {
    return player->inside_quest == QUEST_INVASION;
}

// The module's wilderness holds Gondolin where Liron flies: the cell exists and leads into town 2.
bool gondolin_reachable() {
    if (!wild_map || !wf_info || !town_info || GONDOLIN >= max_towns) return false;
    if (GONDOLIN_CELL_Y >= max_wild_y || GONDOLIN_CELL_X >= max_wild_x) return false;
    const wilderness_map& cell = wild_map[GONDOLIN_CELL_Y][GONDOLIN_CELL_X];
    if (cell.feat < 0 || cell.feat >= max_wf_idx) return false;
    // An entrance set for the terrain type outranks the one stored in the cell. With 0 in wf_info
    // and 2 in the cell the result is 2 and Liron may come; with 5 in wf_info the cell's 2 is
    // ignored and he may not.
    const int entrance = wf_info[cell.feat].entrance ? wf_info[cell.feat].entrance : cell.entrance;
    return entrance == GONDOLIN;
}

void destroy_gondolin() {
    if (town_info && GONDOLIN < max_towns) town_info[GONDOLIN].destroyed = TRUE;
}

void liron_speaks() {
    for (const char* line :
         {"A Thunderlord jumps out of the between in front of you and says:",
          "'Hello noble hero, I am Liron, rider of Tolan. Turgon, King of Gondolin sent me.'",
          "'Gondolin is being invaded; he needs your help now or everything will be lost.'",
          "'I can bring you to Gondolin, but we must go now.'"})
        cmsg_print(TERM_YELLOW, line);
}

void offer_refused() {
    cmsg_print(TERM_YELLOW, "'Turgon overestimated you ... Now Gondolin will fall.'");
    cmsg_print(TERM_YELLOW, "'I will return alone and die there. May you be doomed!'");
    invasion().status = QUEST_STATUS_FAILED;
    destroy_gondolin();
}

void fly_to_gondolin() {
    cmsg_print(TERM_YELLOW, "'You made the right decision, quickly jump on Tolan!'");
    cmsg_print(TERM_YELLOW, "'Here we are, Gondolin, you must speak with Turgon now.'");
    player->wild_mode = FALSE;
    player->wilderness_y = GONDOLIN_CELL_Y;
    player->wilderness_x = GONDOLIN_CELL_X;
    player->oldpy = player->py = ARRIVAL_Y;
    player->oldpx = player->px = ARRIVAL_X;
    // Flown out of a dungeon, not climbed out: the surface is reached at Gondolin, not the entrance.
    if (dun_level > 0) left_by_recall = TRUE;
    // Cleared only after the test above, which needs the old depth to tell a dungeon from the
    // surface.
    dun_level = 0;
    player->leaving = TRUE;
    cmsg_print(TERM_YELLOW, "'Turgon hails you.'");
    print_quest_desc(QUEST_INVASION);
    // The status must be TAKEN before init runs: quest_invasion_init returns early for an untaken
    // quest and would add none of the level's handlers.
    invasion().status = QUEST_STATUS_TAKEN;
    if (invasion().init) invasion().init(QUEST_INVASION);
}

// A module whose wilderness lacks Gondolin never sends Liron: the quest stays untaken.
bool invasion_turn(const char*) {
    // Failing one of these tests only postpones the offer, because the handler stays hooked and
    // tries again when next called. At level 44 nothing happens; at 45 the offer comes as soon as
    // the other conditions hold.
    if (invasion().status != QUEST_STATUS_UNTAKEN || player->lev < OFFER_LEVEL || player->inside_quest ||
        player->astral || !gondolin_reachable())
        return false;
    // The player's own setting is kept here and put back after either answer, so the change lasts
    // just for the speech and the question.
    const bool8 quick = quick_messages;
    quick_messages = FALSE;
    liron_speaks();
    flush();
    if (get_check("Will you come?"))
        fly_to_gondolin();
    else
        offer_refused();
    quick_messages = quick;
    // Either answer ends the offer, so the handler goes. The removal comes after fly_to_gondolin,
    // since quest_invasion_init hooks invasion_turn again, and the restart is needed because the
    // list of handlers changed while it was being walked.
    del_hook(HOOK_END_TURN, invasion_turn);
    process_hooks_restart = 1;
    return false;
}

bool invasion_gen(const char*) {
    quest_map_corner corner{};
    if (!lay_quest_hut(QUEST_INVASION, MAEGLIN_MAP, &corner)) return false;
    // Each marker becomes an up staircase with the player on it. With several markers, the last
    // one scanned keeps the player and is the goal stored for Maeglin.
    scan_quest_map_markers(corner, [](int y, int x) {
        invasion().data[0] = y;
        invasion().data[1] = x;
        player->py = s16(y);
        player->px = s16(x);
        cave_set_feat(y, x, FEAT_LESS);
    });
    return true;
}

// A map without a marker gives Maeglin no staircase to make for.
bool maeglin_goal(int* y, int* x) {
    *y = invasion().data[0];
    *x = invasion().data[1];
    return in_bounds_inner(*y, *x);
}

// Takes the monster's index and returns TRUE with a target row and column in hook_results, or
// FALSE to leave the monster to its usual turn. The range of m is tested before m_list[m] is read,
// and gy and gx are used only once maeglin_goal has filled them.
bool invasion_ai(const char* fmt) {
    const s32 m = hook_arg_int(fmt);
    int gy, gx;
    if (!on_invasion_level() || m <= 0 || m >= m_max || m_list[m].r_idx != RACE_MAEGLIN ||
        !maeglin_goal(&gy, &gx))
        return false;
    const monster_type& maeglin = m_list[m];
    // Arrival is tested before the distance to the player, so Maeglin on the staircase fails the
    // quest even with the player beside him.
    if (maeglin.fy == gy && maeglin.fx == gx) {
        // The monster's turn sees him gone and ends.
        delete_monster_idx(m);
        cmsg_print(TERM_YELLOW, "Maeglin found the way to Gondolin, all hope is lost now!");
        invasion().status = QUEST_STATUS_FAILED;
        destroy_gondolin();
        return false;
    }
    // Near the player he is left to his usual turn: 3 grids away in a straight line he still makes
    // for the stairs, at 2 he does not.
    if (distance(maeglin.fy, maeglin.fx, player->py, player->px) <= MAEGLIN_NEAR) return false;
    hook_results[0].set_int(gy);
    hook_results[1].set_int(gx);
    return true;
}

bool invasion_death(const char* fmt) {
    const s32 m = hook_arg_int(fmt);
    const int r = test_monster_name("Maeglin, the Traitor of Gondolin");
    // A lookup result of 0 or less is turned down first, so a name that is not found cannot match
    // a list entry whose race is 0.
    if (!on_invasion_level() || m <= 0 || m >= m_max || r <= 0 || m_list[m].r_idx != r) return false;
    cmsg_print(TERM_YELLOW, "You did it! Gondolin will remain hidden.");
    invasion().status = QUEST_STATUS_COMPLETED;
    del_hook(HOOK_MONSTER_DEATH, invasion_death);
    process_hooks_restart = 1;
    return false;
}

void turgon_thanks() {
    cmsg_print(TERM_YELLOW, "Turgon appears before you and speak:");
    cmsg_print(TERM_YELLOW, "I will never be able to thank you enough.");
    cmsg_print(TERM_YELLOW,
               "My most powerful mages will cast a powerful spell for you, giving you extra life.");
    player->hp_mod += EXTRA_LIFE;
    player->update |= PU_HP;
    // FINISHED lies outside the range for which quest_invasion_init hooks the stair handler, so
    // the extra life is not given again.
    invasion().status = QUEST_STATUS_FINISHED;
}

// Climbing out while the quest is still open: false when the player stays.
bool abandon_gondolin() {
    flush();
    if (!get_check("Really abandon the quest?")) return false;
    cmsg_print(TERM_YELLOW, "You flee away from Maeglin and his army...");
    invasion().status = QUEST_STATUS_FAILED;
    destroy_gondolin();
    return true;
}

// TRUE keeps the player on the level and FALSE lets the climb go ahead. Off the quest level the
// answer is FALSE at once, so ordinary stairs are not affected.
bool invasion_stair(const char* fmt) {
    const char* way = hook_arg_str(fmt);
    if (!on_invasion_level()) return false;
    if (cave_grid[player->py][player->px].feat != FEAT_LESS || !way || std::strcmp(way, "up") != 0)
        return true;
    switch (invasion().status) {
    case QUEST_STATUS_FAILED:
        cmsg_print(TERM_YELLOW,
                   "The armies of Morgoth totally devastated Gondolin, leaving nothing but ruins...");
        break;
    case QUEST_STATUS_COMPLETED:
        turgon_thanks();
        break;
    case QUEST_STATUS_TAKEN:
        // A player who stays leaves the status at TAKEN and this handler hooked, so the next climb
        // asks again.
        if (!abandon_gondolin()) return true;
        break;
    default:
        break;
    }
    del_hook(HOOK_STAIR, invasion_stair);
    process_hooks_restart = 1;
    return false;
}

bool invasion_dump(const char*) {
    const s16 s = invasion().status;
    if (s == QUEST_STATUS_FAILED)
        print_hook("\n You abandoned Gondolin when it most needed you, thus causing its destruction.");
    else if (s == QUEST_STATUS_COMPLETED || s == QUEST_STATUS_REWARDED || s == QUEST_STATUS_FINISHED)
        print_hook("\n You saved Gondolin from destruction.");
    return false;
}

} // namespace

// The offer and the character dump are hooked at any status, as the first must work before the
// quest is taken and the second after it ends. The level's handlers are added from TAKEN up to,
// but not including, FINISHED.
int quest_invasion_init(int q) {
    add_hook(HOOK_END_TURN, invasion_turn, "invasion_turn");
    add_hook(HOOK_CHAR_DUMP, invasion_dump, "invasion_dump");
    const s16 s = quest_aux[q].status;
    if (s < QUEST_STATUS_TAKEN || s >= QUEST_STATUS_FINISHED) return 0;
    add_hook(HOOK_MONSTER_AI, invasion_ai, "invasion_ai");
    add_hook(HOOK_GEN_QUEST, invasion_gen, "invasion_gen");
    add_hook(HOOK_MONSTER_DEATH, invasion_death, "invasion_death");
    add_hook(HOOK_STAIR, invasion_stair, "invasion_stair");
    return 0;
}
