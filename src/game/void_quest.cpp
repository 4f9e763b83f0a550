// The last quest of the good ending: Galadriel's portal into the Void, its barriers, and Melkor.
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "game/main_plot.h"
#include "game/quests.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "monsters/monster_list.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_make.h"
#include "objects/object_record.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"

namespace {

// Runs the choice Galadriel offers after Morgoth's fall and the one-way journey that follows if
// the player takes it. The quest's status decides which handlers quest_ultrag_init registers: the
// meeting while it is untaken, then the stairs, recall and monster deaths while it is under way.
// Refusing to stay on Arda opens the portal, sets the status to taken and calls the init again to
// bring in that second set. The Flame Keeper's death yields the Flame Imperishable, which must be
// worn to pass the barrier below level 149, and Melkor's death finishes the quest.
#define KIND_FLAME_IMPERISHABLE 296
#define SV_FLAME_IMPERISHABLE 255
// How far north of Galadriel's door the portal opens.
#define PORTAL_ROWS_NORTH 5

// Returned by reference, so the handlers both test and set the quest's stage through it.
s16& void_status() {
    return quest_aux[QUEST_ULTRA_GOOD].status;
}

void galadriel_speaks() {
    cmsg_print(TERM_L_BLUE, "You meet Galadriel.");
    plot_say(TERM_YELLOW,
             {"'I still cannot believe this is all over.'", "'Morgoth's reign of terror is over at last!'",
              "'His spirit has been banished to the Void where he cannot do much harm.'",
              "'We can never thank you enough, hero!'"});
    cmsg_print(TERM_L_BLUE, "Although everything seems alright, Galadriel seems a little subdued.");
    plot_say(TERM_YELLOW, {"'The spirit of Morgoth is not destroyed however, only banished.'",
                           "'He can still control his allies left on Arda.'",
                           "'Maybe .. maybe there could be a way to remove the threat of evil forever.'",
                           "'Somebody would have to go into the Void and do it.'",
                           "'But going there is certain death, we cannot ask it of anybody.'",
                           "'However, if you were to choose of your own free will to attempt it...'"});
    cmsg_print(TERM_L_BLUE, "Galadriel plainly presents the choice that now lies before you:");
    plot_say(TERM_YELLOW, {"'You can stay here and do whatever you want with your future.'",
                           "'Becoming a king if you so desire. Or you can enter the Void'",
                           "'to fight a hopeless battle and face certain death.'"});
}

// The portal replaces whatever stood five rows north of the door; a door too near the map's edge
// leaves the portal on the nearest row inside it.
void open_portal(int y, int x) {
    plot_say(TERM_YELLOW, {"'So be it, I will open a portal to the Void.'",
                           "'But you must know this, the portal can only lead one way'",
                           "'It will close once you enter, so as to not permit the horrors'",
                           "'that lurk in the Void to enter Arda. Your only way to come back'",
                           "'will be to defeat the spirit of Morgoth, known as Melkor.'",
                           "'You will not be able to recall back either.'",
                           "'You can still choose to retire, it is not too late'", "'to save your life.'",
                           "'One last thing, it is quite certain that Melkor will have erected'",
                           "'powerful magical barriers around him. You certainly will'",
                           "'need to find a way to break them to get to him.'"});
    // A door at row 20 puts the portal on row 15; a door at row 4 would give -1, so row 1 is used
    // instead. Row 0 is never chosen.
    const int py = y - PORTAL_ROWS_NORTH < 1 ? 1 : y - PORTAL_ROWS_NORTH;
    cave_set_feat(py, x, FEAT_MORE);
    // The grid's special value names the dungeon these stairs lead to, so it has to go with the
    // new feature.
    cave_grid[py][x].special = DUNGEON_VOID;
    void_status() = QUEST_STATUS_TAKEN;
    // The status must already be taken here, because the init reads it to decide whether to
    // register the stair, recall and death handlers. With the two lines swapped the player would
    // enter the Void with none of them.
    quest_aux[QUEST_ULTRA_GOOD].init(QUEST_ULTRA_GOOD);
}

bool ultrag_move(const char* fmt) {
    // The two coordinates are taken from the hook's arguments one after the other, so y has to be
    // read before x.
    const s32 y = hook_arg_int(fmt), x = hook_arg_int(fmt);
    // The offer stands only while this quest is untaken and Morgoth's is finished. Choosing to
    // stay changes no status, so meeting Galadriel again brings the same offer.
    if (void_status() != QUEST_STATUS_UNTAKEN || quest_aux[QUEST_MORGOTH].status < QUEST_STATUS_FINISHED)
        return false;
    if (!plot_is_galadriel(y, x)) return false;
    const bool8 kept = quick_messages;
    // Quick messages are off for the whole conversation, so that its long text is not rushed past,
    // and the player's own setting returns at the end whichever answer was given.
    quick_messages = FALSE;
    galadriel_speaks();
    flush();
    // The question is whether to stay, so it is the refusal that opens the portal.
    if (!get_check("Will you stay on Arda and lead a happy life?")) open_portal(y, x);
    quick_messages = kept;
    // True is returned for either answer, since the meeting itself has used up the move.
    return true;
}

// Searches only the slots from INVEN_WIELD up, so the Flame lying in the pack does not count. Flag
// words are numbered from 0, which makes word 3 the one that holds the TR4 flags.
bool wears_ultimate() {
    for (int i = INVEN_WIELD; i < INVEN_TOTAL; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.k_idx && (object_flag_word(&o, 3) & TR4_ULTIMATE)) return true;
    }
    return false;
}

// Returning true refuses the stairs and false lets the player through. Only three moves in the
// Void are special: up from 128, up from 150 and down from 149. A missing direction, or one that
// is neither up nor down, is left alone.
bool ultrag_stair(const char* fmt) {
    const char* dir = hook_arg_str(fmt);
    if (current_dungeon_idx != DUNGEON_VOID || !dir) return false;
    const bool up = !std::strcmp(dir, "up"), down = !std::strcmp(dir, "down");
    if (up && dun_level == 128) {
        cmsg_print(TERM_YELLOW, "The portal to Arda is now closed.");
        return true;
    }
    if (up && dun_level == 150) {
        plot_say(TERM_YELLOW,
                 {"The barrier seems to be impenetrable from this side.", "You will have to move on."});
        return true;
    }
    if (!down || dun_level != 149) return false;
    // The worn item is tested at each descent from 149 and nothing records that the barrier was
    // broken, so the Flame is needed again if the player comes back to this level.
    if (wears_ultimate()) {
        plot_say(TERM_YELLOW, {"The power of the Flame Imperishable shatters the magical barrier.",
                               "THe way before you is free."});
        return false;
    }
    plot_say(TERM_YELLOW, {"It seems the level is protected by an impassable barrier of pure magic.",
                           "Only the most powerful magic could remove it. You will need to use",
                           "the Flame Imperishable to pass. The source of Eru Iluvatar's power himself."});
    return true;
}

// True blocks the recall. It is refused in the Void and also in the dungeon index set aside for
// places without recall; elsewhere the handler stays out of the way.
bool ultrag_recall(const char*) {
    if (current_dungeon_idx != DUNGEON_VOID && current_dungeon_idx != DUNGEON_NO_RECALL) return false;
    cmsg_print(TERM_YELLOW, "You cannot recall. The portal to Arda is closed.");
    return true;
}

void melkor_defeated() {
    // The value 2 is what ultrag_dump looks for later to tell a victory over Melkor from a lesser
    // win.
    total_winner = 2;
    has_won = 2;
    void_status() = QUEST_STATUS_FINISHED;
    player->redraw |= PR_TITLE;
    plot_say(TERM_L_GREEN, {"****** CONGRATULATIONS ******",
                            "You have done more than the impossible. You ended the threat of",
                            "Melkor forever. Thanks to you, Arda will live in eternal peace.",
                            "You feel the spirit of Eru touching you. You feel your spirit rising!",
                            "Before you a portal to Arda opens. You can now come back to your world",
                            "and live happily everafter.",
                            "What you do now is up to you, but your deeds shall ever be remembered.",
                            "You may retire (commit suicide) when you are ready."});
    // The way out appears under the player's feet and replaces whatever feature was there.
    cave_set_feat(player->py, player->px, FEAT_MORE);
}

// Builds the Flame, fully identified, and hands it to the player. If the kind cannot be found or
// its index lies beyond the kind table, nothing is made.
void make_flame_imperishable() {
    const s16 k = lookup_kind(TV_JUNK, SV_FLAME_IMPERISHABLE);
    if (k <= 0 || KIND_FLAME_IMPERISHABLE >= max_k_idx) return;
    object_type flame;
    object_prep(&flame, k);
    // The kind is allowed only around apply_magic. Afterwards the entry is set to 0 outright, not
    // to its earlier value, so the Flame stays disallowed for other generation that consults this
    // table.
    k_allow_special[KIND_FLAME_IMPERISHABLE] = 1;
    apply_magic(&flame, -1, true, true, true);
    k_allow_special[KIND_FLAME_IMPERISHABLE] = 0;
    object_aware(&flame);
    object_known(&flame);
    flame.ident |= IDENT_MENTAL;
    plot_give_object(&flame, "You feel the urge to pick up the Flame Imperishable.");
}

bool ultrag_death(const char* fmt) {
    const s32 m = hook_arg_int(fmt);
    // Slot 0 and slots from m_max up are turned away before the monster list is indexed.
    if (m <= 0 || m >= m_max) return false;
    if (m_list[m].r_idx == RACE_MELKOR) {
        melkor_defeated();
        del_hook(HOOK_MONSTER_DEATH, ultrag_death);
        // Needed because the handler has just removed itself during the walk over the death hooks;
        // the walk must not go on from an entry that is gone.
        process_hooks_restart = 1;
        quest_plots[0] = 0;
    } else if (m_list[m].r_idx == RACE_FLAME_KEEPER) {
        make_flame_imperishable();
    }
    return false;
}

// Adds to the character dump only once the portal has been opened. Victory is tested before death,
// so a winner who later dies or retires is still recorded as the destroyer of Melkor. A living
// character still on the quest gets no lines.
bool ultrag_dump(const char*) {
    if (void_status() < QUEST_STATUS_TAKEN) return false;
    if (total_winner == 2) {
        print_hook(
            "\n You destroyed Melkor forever and have been elevated to the status of Vala by Eru Iluvatar.");
        print_hook("\n Arda will forever be free.");
    } else if (player_dead) {
        print_hook("\n You tried to destroy Melkor forever, but died in the attempt.");
        print_hook("\n Arda will be quiet, but not free from evil.");
    }
    return false;
}

} // namespace

// Depends on the stored status alone, so calling it again after a status change registers what the
// new stage needs. A finished quest keeps only the dump handler.
int quest_ultrag_init(int q) {
    const s16 s = quest_aux[q].status;
    if (s >= QUEST_STATUS_TAKEN && s < QUEST_STATUS_FINISHED) {
        add_hook(HOOK_STAIR, ultrag_stair, "ultrag_stair");
        add_hook(HOOK_RECALL, ultrag_recall, "ultrag_recall");
        add_hook(HOOK_MONSTER_DEATH, ultrag_death, "ultrag_death");
    }
    if (s == QUEST_STATUS_UNTAKEN) add_hook(HOOK_MOVE, ultrag_move, "ultrag_move");
    add_hook(HOOK_CHAR_DUMP, ultrag_dump, "ultrag_dump");
    return 0;
}
