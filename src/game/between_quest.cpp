// The Last Alliance: the journey to Turgon in Gondolin, once ambushed by rebel thunderlords in the
// northern wilderness, rewarded at the giver with the Golden Horn of the Thunderlords.
#include "game/between_quest.h"

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/screen_text.h"
#include "game/game_state.h"
#include "game/quest_hut_levels.h"
#include "game/quest_rewards.h"
#include "game/quests.h"
#include "gamedata/name_lookups.h"
#include "gamedata/object_info.h"
#include "monsters/monster_place.h"
#include "objects/object_magic.h"
#include "objects/object_make.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"

namespace {

// Runs the quest through callbacks on the game's hooks, which share its record in `quest_aux`.
// While it is taken, each move is checked for the goal shop, which completes it, and for the
// northern wilderness, which springs the ambush once. The ambush sends the player to the quest
// level, where one callback lays the map and another opens a way out. The finish callback pays the
// reward, and two more guard the offer and write the character dump. The ambush is no condition:
// reaching the shop is enough.
constexpr int TURGON_STORE = 27;
// Inclusive: row 19 still counts as north, row 20 does not.
constexpr int NORTH_EDGE_ROW = 19;
constexpr int READY_LEVEL = 45;
constexpr const char* BETWEEN_MAP = "between.map";

quest_type& between() {
    return quest_aux[QUEST_BETWEEN];
}

// On the overview map the player's own row is the wilderness row; off it the row comes from
// `wilderness_y`, and dungeon and quest levels do not count.
bool in_northern_wilderness() {
    if (player->wild_mode) return player->py <= NORTH_EDGE_ROW;
    return !dun_level && !player->inside_quest && player->wilderness_y <= NORTH_EDGE_ROW;
}

void thunderlords_ambush() {
    // This mark is what keeps the ambush to a single time: `between_move` tests it before calling
    // here.
    between().data[0] = 1;
    // Back where the ambush struck once the fight is left; the overview map keeps its own place.
    if (!player->wild_mode) {
        player->oldpy = player->py;
        player->oldpx = player->px;
    }
    player->wild_mode = FALSE;
    // The level being left must be saved before the next line overwrites it.
    leaving_quest = player->inside_quest;
    player->inside_quest = QUEST_BETWEEN;
    player->leaving = TRUE;
    cmsg_print(TERM_YELLOW, "Looks like a full wing of thunderlords ambushes you !");
    cmsg_print(TERM_YELLOW, "Trone steps forth and speak: 'The secret of the Void Jumpgates");
    cmsg_print(TERM_YELLOW, "will not be used by any but the thunderlords!'");
}

bool between_move(const char* fmt) {
    // The arguments are taken in order, row first and then column; swapping the two reads would
    // swap the coordinates.
    const s32 y = hook_arg_int(fmt), x = hook_arg_int(fmt);
    if (between().status != QUEST_STATUS_TAKEN) return false;
    // The bounds test stands first because it guards the two reads of the grid after it.
    if (in_bounds(y, x) && cave_grid[y][x].feat == FEAT_SHOP && cave_grid[y][x].special == TURGON_STORE) {
        cmsg_print(TERM_YELLOW, "Turgon is there.");
        cmsg_print(TERM_YELLOW,
                   "'Ah, thank you noble hero, now please return to Minas Anor to finish the link.'");
        // From here on the status test above turns moves away, so neither Turgon's words nor the
        // ambush can follow.
        between().status = QUEST_STATUS_COMPLETED;
        return true;
    }
    if (!between().data[0] && in_northern_wilderness()) thunderlords_ambush();
    return false;
}

bool between_gen(const char*) {
    // When the hut is not laid, the energy and the level's flags stay as they were.
    if (!lay_quest_hut(QUEST_BETWEEN, BETWEEN_MAP)) return false;
    energy_use = 0;
    level_flags2 |= DF2_NO_GENO;
    return true;
}

bool between_death(const char*) {
    // A count of 1 is enough for the way out, as is 0; two or more keep it closed.
    if (player->inside_quest != QUEST_BETWEEN || hut_monsters_at_most(MSTATUS_NEUTRAL) >= 2) return false;
    cmsg_print(TERM_YELLOW, "You can escape now.");
    // The stairs replace the feature of the grid the player stands on, so no walk to an exit is
    // needed.
    cave_set_feat(player->py, player->px, FEAT_LESS);
    return false;
}

// A module without the horn's kind rewards with words only.
void give_golden_horn() {
    const int k = test_item_name("& Golden Horn~ of the Thunderlords");
    if (k <= 0 || k >= max_k_idx) return;
    object_type horn;
    object_prep(&horn, k);
    // The kind's flag is raised just for the `apply_magic` call and lowered right after, so that
    // it does not stay set for objects made later.
    if (k_allow_special) k_allow_special[k] = 1;
    apply_magic(&horn, -1, true, true, true);
    if (k_allow_special) k_allow_special[k] = 0;
    horn.discount = 100;
    quest_reward_carry(&horn);
}

bool between_finish(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_BETWEEN) return false;
    c_put_str(TERM_YELLOW, "Ah you finally arrived, I hope your travel wasn't too hard.", 8, 0);
    c_put_str(TERM_YELLOW, "As a reward you can freely use the Void Jumpgates for quick travel.", 9, 0);
    c_put_str(TERM_YELLOW, "Oh and take that horn, it shall serve you well.", 10, 0);
    give_golden_horn();
    if (between().plot) *between().plot = 0;
    // The walk stops on this TRUE: a restart asked for here would linger into the next walk.
    del_hook(HOOK_QUEST_FINISH, between_finish);
    return true;
}

bool between_forbid(const char* fmt) {
    // Level 44 is turned away and level 45 passes. Other quests get FALSE and are not held up by
    // this one.
    if (hook_arg_int(fmt) != QUEST_BETWEEN || player->lev >= READY_LEVEL) return false;
    c_put_str(TERM_WHITE, "I fear you are not ready for the next quest, come back later.", 8, 0);
    return true;
}

bool between_dump(const char*) {
    if (between().status < QUEST_STATUS_COMPLETED) return false;
    print_hook("\n You established a permanent void jumpgates liaison between Minas Anor and Gondolin,");
    print_hook("\n  thus allowing the last alliance to exist.");
    return false;
}

} // namespace

int quest_between_init(int q) {
    const s16 s = quest_aux[q].status;
    // A completed quest still needs its callbacks, since the reward is paid only after completion;
    // a finished one no longer does.
    if (s >= QUEST_STATUS_TAKEN && s < QUEST_STATUS_FINISHED) {
        add_hook(HOOK_MOVE, between_move, "between_move");
        add_hook(HOOK_GEN_QUEST, between_gen, "between_gen");
        add_hook(HOOK_QUEST_FINISH, between_finish, "between_finish");
        add_hook(HOOK_MONSTER_DEATH, between_death, "between_death");
    }
    // These two are added whatever the status: the refusal matters before the quest is taken, and
    // the dump's lines outlast the reward.
    add_hook(HOOK_CHAR_DUMP, between_dump, "between_dump");
    add_hook(HOOK_INIT_QUEST, between_forbid, "between_forbid");
    return 0;
}
