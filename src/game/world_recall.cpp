// The word of recall counting down, and the jump when it runs out.
#include "cave/disturb.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "game/game_state.h"
#include "game/world_steps.h"
#include "cave/dungeon_flags.h"
#include "gamedata/game_modules.h"
#include "gamedata/init_tables.h"
#include "gamedata/options.h"
#include "interface/commands.h"
#include "player/player_type.h"

namespace {

// Works on the counter player->word_recall, which each call of world_recall lowers by one while it
// is non-zero. Blocks are tested before every decrement, so one that arises midway cancels the
// recall instead of pausing it. At zero, recall_jump picks the direction from dun_level (0 is the
// surface) and sets the level globals and the leaving flag.
constexpr int recall_sound = 24;

// TRUE, after saying why, when the recall cannot work here.
bool recall_blocked() {
    if (process_hooks(HOOK_RECALL, "()")) return true;
    if (level_flags2 & DF2_NO_RECALL_OUT) {
        cmsg_print(TERM_L_DARK, "You cannot reacll from here.");
        return true;
    }
    if (current_dungeon_idx == DUNGEON_DEATH) {
        cmsg_print(TERM_L_DARK, "You are fated to die here, FIGHT for your life!");
        return true;
    }
    if (player->astral) {
        msg_print("As an astral being you can't recall.");
        return true;
    }
    return false;
}

void recall_jump() {
    player_type& p = *player;
    disturb(0, 0);
    if (p.inside_quest) {
        msg_print("The recall is cancelled by a powerful magic force!");
    } else if (dun_level > 0) {
        msg_print("You feel yourself yanked upwards!");
        // Remembered for the next recall from the surface, which reads it back as its destination.
        p.recall_dungeon = current_dungeon_idx;
        dun_level = 0;
        left_by_recall = TRUE;
        p.inside_quest = 0;
        p.leaving = TRUE;
    } else {
        msg_print("You feel yourself yanked downwards!");
        current_dungeon_idx = p.recall_dungeon;
        s16 depth = max_dlv ? max_dlv[current_dungeon_idx] : 0;
        // Level 0 would mean the surface, so a dungeon with no recorded depth is entered at level
        // 1; a recorded 12 gives 12.
        dun_level = depth < 1 ? 1 : depth;
        p.oldpy = p.py;
        p.oldpx = p.px;
        left_by_recall = TRUE;
        p.leaving = TRUE;
        p.wild_mode = FALSE;
    }
    play_sound(recall_sound);
}

} // namespace

void world_recall() {
    player_type& p = *player;
    if (!p.word_recall) return;
    if (recall_blocked()) {
        p.word_recall = 0;
        return;
    }
    // Must come before the decrement: the save then holds a counter of 1 and the old level, not a
    // half-made jump.
    if (autosave_l && p.word_recall == 1) world_autosave();
    if (--p.word_recall == 0) recall_jump();
}
