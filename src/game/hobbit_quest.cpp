// Lost Hobbit: Melinda in Bree a day after the quest began, her son Merton lost in the maze, a scroll
// of Word of Recall to bring him home, and the rod she gives for it.
#include "game/hobbit_quest.h"

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/game_time.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/quest_folk.h"
#include "game/quest_rewards.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "objects/pack.h"
#include "script/script_ui_helpers.h"

namespace {

// Drives a rescue through hooks, with the quest's status deciding which of them act. The init
// picks a maze level and notes the turn; a day later Melinda can appear in town, and talking to
// her takes the quest and runs the init again to add the hooks for Merton. Merton is placed when
// his level is generated, giving him the scroll completes the quest, and the next talk with
// Melinda pays out and finishes it. data[0] holds the level and data[1] the starting turn.
constexpr const char* MELINDA = "Melinda Proudfoot";
constexpr const char* MERTON = "Merton Proudfoot, the lost hobbit";
constexpr int BREE = 1;

quest_type& hobbit() {
    return quest_aux[QUEST_HOBBIT];
}

bool hobbit_before_completed() {
    return hobbit().status >= QUEST_STATUS_UNTAKEN && hobbit().status < QUEST_STATUS_COMPLETED;
}

// A lost level of 0 means the init never ran: no level holds Merton.
bool on_merton_level() {
    return hobbit().data[0] > 0 && DUNGEON_HOBBIT_MAZE < max_d_idx &&
           current_dungeon_idx == DUNGEON_HOBBIT_MAZE && dun_level == hobbit().data[0];
}

bool hobbit_town_gen(const char* fmt) {
    if (hook_arg_int(fmt) != 0 || !quest_folk_in_town(BREE)) return false;
    // A completed quest still brings Melinda to town, since the reward is hers to give; a finished
    // one does not.
    if (hobbit().status < QUEST_STATUS_UNTAKEN || hobbit().status > QUEST_STATUS_COMPLETED) return false;
    if (turn < hobbit().data[1] + GAME_TURNS_DAY) return false;
    quest_folk_place_in_town(MELINDA);
    return false;
}

bool hobbit_speak(const char* fmt) {
    const s32 m_idx = hook_arg_int(fmt);
    const char* name = hook_arg_str(fmt);
    if (!quest_folk_is(m_idx, MELINDA)) return false;
    if (hobbit_before_completed()) msg_printf("%^s begs for your help.", name ? name : "");
    // Her speech is claimed after completion too, though nothing is printed then.
    return true;
}

// The walk stops on the TRUE that follows, so no restart is asked for: it would linger into the next.
void melinda_rewards(int m_idx) {
    quest_folk_say({"My Merton is back! You saved him, hero.",
                    "Take this as a proof of my gratitude.  It was given to my family",
                    "by a famed wizard, but it should serve you better than me."});
    quest_kind_reward(TV_ROD, SV_ROD_RECALL, 1);
    hobbit().status = QUEST_STATUS_FINISHED;
    del_hook(HOOK_MON_SPEAK, hobbit_speak);
    // The finished status set above keeps hobbit_town_gen from placing her again.
    delete_monster_idx(m_idx);
}

bool hobbit_chat(const char* fmt) {
    const s32 m_idx = hook_arg_int(fmt);
    if (!quest_folk_is(m_idx, MELINDA)) return false;
    if (hobbit_before_completed()) {
        quest_folk_say({"Oh! Oh!",
                        "My poor Merton, where is my poor Merton? He was playing near that dreadful",
                        "maze and never been seen again! Could you find him for me?"});
        hobbit().status = QUEST_STATUS_TAKEN;
        // With the status now taken, this run adds the give and level hooks that an untaken quest
        // lacks; the lost level stays as it was.
        hobbit().init(QUEST_HOBBIT);
    } else if (hobbit().status == QUEST_STATUS_COMPLETED) {
        melinda_rewards(m_idx);
    } else {
        msg_print("Thanks again.");
    }
    return true;
}

bool hobbit_gen(const char*) {
    if (hobbit().status != QUEST_STATUS_TAKEN || !on_merton_level() || cur_hgt < 5 || cur_wid < 5)
        return false;
    int y = 0, x = 0;
    for (int tries = 0; tries < QUEST_FOLK_TRIES; tries++) {
        // Draws a row from 3 to cur_hgt - 2: a height of 66 gives 3 plus 0 to 61, so 3 to 64. The
        // size test above keeps both draws' ranges at 1 or more.
        y = 3 + rand_div_int(cur_hgt - 4);
        x = 3 + rand_div_int(cur_wid - 4);
        if (quest_folk_floor(y, x)) break;
    }
    quest_folk_place(y, x, MERTON, MSTATUS_FRIEND);
    return false;
}

bool is_recall_scroll(const object_type* o) {
    return o && o->k_idx && o->tval == TV_SCROLL && o->sval == SV_SCROLL_WORD_OF_RECALL;
}

bool hobbit_give(const char* fmt) {
    // Each call takes the next hook argument, so the monster must be read before the item.
    const s32 m_idx = hook_arg_int(fmt), item = hook_arg_int(fmt);
    if (!quest_folk_is(m_idx, MERTON) || !is_recall_scroll(quest_folk_offered(item))) return false;
    quest_folk_say({"Oh thank you noble one!",
                    "Merton Proudfoot reads the scroll and is recalled to the safety of his home."});
    delete_monster_idx(m_idx);
    // The count drops first, then the optimize call clears the slot if that was the last scroll.
    inven_item_increase(item, -1);
    inven_item_optimize(item);
    hobbit().status = QUEST_STATUS_COMPLETED;
    // The walk stops on this TRUE: a restart asked for here would linger into the next walk.
    del_hook(HOOK_GIVE, hobbit_give);
    return true;
}

bool hobbit_dump(const char*) {
    if (hobbit().status >= QUEST_STATUS_COMPLETED)
        print_hook("\n You saved a young hobbit from an horrible fate.");
    return false;
}

void choose_lost_level() {
    // A level other than 0 means the choice was made, so later runs of the init keep both the
    // level and the starting turn.
    if (hobbit().data[0]) return;
    // A draw of 0 to 8 gives levels 26 to 34.
    hobbit().data[0] = 26 + rand_div_int(9);
    hobbit().data[1] = turn;
    if (wizard) message_add(MESSAGE_GAME, format_shared("Hobbit level %d", hobbit().data[0]), TERM_WHITE);
}

} // namespace

int quest_hobbit_init(int q) {
    // Comes before the hooks are added, because they read the level and turn set here.
    choose_lost_level();
    const s16 s = quest_aux[q].status;
    if (s >= QUEST_STATUS_TAKEN && s < QUEST_STATUS_FINISHED) {
        add_hook(HOOK_GIVE, hobbit_give, "hobbit_give");
        add_hook(HOOK_GEN_LEVEL, hobbit_gen, "hobbit_gen");
    }
    if (s >= QUEST_STATUS_UNTAKEN && s < QUEST_STATUS_FINISHED) {
        add_hook(HOOK_WILD_GEN, hobbit_town_gen, "hobbit_town_gen");
        add_hook(HOOK_CHAT, hobbit_chat, "hobbit_chat");
        add_hook(HOOK_MON_SPEAK, hobbit_speak, "hobbit_speak");
    }
    // Added at any status, so that a finished quest still shows in the character dump.
    add_hook(HOOK_CHAR_DUMP, hobbit_dump, "hobbit_dump");
    return 0;
}
