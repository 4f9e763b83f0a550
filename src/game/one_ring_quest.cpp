// The One Ring: Galadriel's charge, the Ring found on a great foe, destroyed in the Great Fire or worn.
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/game_end_state.h"
#include "game/main_plot.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "gamedata/object_info.h"
#include "gamedata/startup_tables.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/flavors.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/gods.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"

namespace {

// Runs the One Ring quest as a set of hook handlers that share one status, reached through
// ring_status. one_move takes the charge from Galadriel, one_death lets the Ring drop from a
// listed foe, and then either one_drop destroys it or one_wield puts it on; both endings open the
// Sauron quest. Once the Ring is worn, one_hp and one_die take over, shrinking hit points and
// holding off death until almost nothing is left. Handlers are not unhooked when the status moves
// on: they test it themselves and answer FALSE when it is not theirs.
s16& ring_status() {
    return quest_aux[QUEST_ONE_RING].status;
}

// The whole artifact number: artifact 269 is not the Ring.
bool is_one_ring(const object_type* o) {
    // An empty slot has k_idx 0, so both a null pointer and an empty record answer FALSE, and
    // callers may pass the result of get_object straight in.
    return o && o->k_idx && o->name1 == ART_ONE_RING;
}

// The hook arguments are read in order, y before x, and must be taken before any early return is
// decided on them. The charge is open only while the Ring quest is untaken and the Necromancer
// quest is at least finished.
bool one_move(const char* fmt) {
    const s32 y = hook_arg_int(fmt), x = hook_arg_int(fmt);
    if (ring_status() != QUEST_STATUS_UNTAKEN || quest_aux[QUEST_NECRO].status < QUEST_STATUS_FINISHED)
        return false;
    if (!plot_is_galadriel(y, x)) return false;
    plot_say(TERM_YELLOW,
             {"You meet Galadriel, she seems worried.", "'So it was Sauron that lurked in Dol Guldur...'",
              "'The Enemy is growing in power, Morgoth will be unreachable as long'",
              "'as his most powerful servant, Sauron, lives. But the power of Sauron'",
              "'lies in the One Ring, our only hope is that you find it'",
              "'and destroy it. I know it will tempt you, but *NEVER* use it'",
              "'or it will corrupt you forever.'",
              "'Without the destruction of the ring, Sauron's death can only be temporary'",
              "'When you have it bring it to Mount Doom, in Mordor,'",
              "'to destroy it in the Great Fire where it was forged.'",
              "'I do not know where to find it, seek it through all the lands. Maybe there'",
              "'are other people that might know'",
              "'Do not forget, the Ring must be cast back into the fires or Mount Doom!'"});
    // The status is set before init is called, because quest_one_init chooses its hooks by status:
    // run the other way round, it would see an untaken quest and leave out the handlers for the
    // hunt.
    ring_status() = QUEST_STATUS_TAKEN;
    quest_aux[QUEST_ONE_RING].init(QUEST_ONE_RING);
    return true;
}

// Each roll is made whether or not the race matches, so the draws do not depend on who died.
bool ring_drops_from(int r_idx) {
    // The chance is a percentage: a roll of 0 to 99 below 30 lets Sauron drop the Ring 30 times in
    // 100, the others 10 times in 100. Bearers are found by name, so the names must match the
    // monster list exactly.
    static const struct {
        int chance;
        const char* name;
    } bearers[] = {
        {.chance = 30, .name = "Sauron, the Sorcerer"},
        {.chance = 10, .name = "Ar-Pharazon the Golden"},
        {.chance = 10, .name = "Shelob, Spider of Darkness"},
        {.chance = 10, .name = "The Watcher in the Water"},
        {.chance = 10, .name = "Glaurung, Father of the Dragons"},
        {.chance = 10, .name = "Feagwath, the Undead Sorcerer"},
    };
    for (const auto& b : bearers) {
        const bool roll = rand_div_int(100) < b.chance;
        // The test r_idx > 0 keeps a name that the monster list lacks from matching a dead entry
        // whose race is 0.
        if (roll && r_idx > 0 && test_monster_name(b.name) == r_idx) return true;
    }
    return false;
}

// Returns FALSE on every path, so the other handlers of a monster's death still run. The bound on
// the artifact number is tested before a_info is indexed, and a nonzero cur_num means that the
// Ring already exists, so no second one is made.
bool one_death(const char* fmt) {
    const s32 m = hook_arg_int(fmt);
    if (ring_status() != QUEST_STATUS_TAKEN || ART_ONE_RING >= max_a_idx || a_info[ART_ONE_RING].cur_num)
        return false;
    // Monster slots run from 1 to m_max - 1; an index outside them is refused before m_list is
    // read.
    if (m <= 0 || m >= m_max || !ring_drops_from(m_list[m].r_idx)) return false;
    const s16 k = lookup_kind(TV_RING, SV_RING_POWER);
    if (k <= 0) return false;
    object_type ring;
    object_prep(&ring, k);
    ring.name1 = ART_ONE_RING;
    apply_magic(&ring, -1, true, true, true);
    plot_give_object(&ring, "You feel the urge to pick up that plain gold ring you see.");
    return false;
}

// A floor grid Sauron may stand on, away from the level's edge.
bool sauron_grid(int y, int x) {
    const cave_type& c = cave_grid[y][x];
    return (f_info[c.feat].flags1 & FF1_FLOOR) && c.feat != FEAT_MON_TRAP && !c.m_idx &&
           !(y == player->py && x == player->px);
}

// Puts Sauron on the level at depth 99 of Mount Doom while the Ring is still to be destroyed. It
// runs at the end of level generation, when the floor he has to stand on already exists.
bool one_gen(const char*) {
    if (ring_status() != QUEST_STATUS_TAKEN || current_dungeon_idx != DUNGEON_MOUNT_DOOM || dun_level != 99)
        return false;
    const int sauron = test_monster_name("Sauron, the Sorcerer");
    // Five rows and columns are the least that leave the draws below a range of one: a height of 5
    // gives rand_div_int(1) + 3, which is row 3.
    if (sauron <= 0 || cur_hgt < 5 || cur_wid < 5) return false;
    for (int tries = 0; tries < 10000; tries++) {
        // With a height of 66 the row is 0 to 61 plus 3, so 3 to 64, which stays inside the outer
        // wall at row 65. The number of tries is bounded so that a level without a fitting grid
        // cannot hang the game; it then simply gets no Sauron from here.
        const int y = rand_div_int(cur_hgt - 4) + 3, x = rand_div_int(cur_wid - 4) + 3;
        if (y >= cur_hgt - 1 || x >= cur_wid - 1 || !sauron_grid(y, x)) continue;
        place_monster_one(y, x, sauron, 0, false, MSTATUS_ENEMY);
        return false;
    }
    return false;
}

bool one_id(const char* fmt) {
    const s32 item = hook_arg_int(fmt);
    if (ring_status() != QUEST_STATUS_TAKEN) return false;
    const object_type* o = get_object(item);
    if (!is_one_ring(o)) return false;
    // The reminder is for the moment of discovery: a Ring that is already known, by its own mark
    // or because its kind is known on sight, says nothing.
    if ((o->ident & IDENT_KNOWN) || (object_easy_know(o->k_idx) && k_info[o->k_idx].aware)) return false;
    plot_say(TERM_YELLOW,
             {"You finally found the One Ring, source of Sauron power, and key to",
              "its destruction. Remember, bring it to Mount Doom and destroy it.", "And *NEVER* use it."});
    return false;
}

// Destroys the Ring when it is dropped on a Great Fire grid; dropped elsewhere, it is left to the
// ordinary drop. TRUE is returned because the item has been used up here and there is nothing left
// to put on the floor.
bool one_drop(const char* fmt) {
    const s32 item = hook_arg_int(fmt);
    if (ring_status() != QUEST_STATUS_TAKEN || !is_one_ring(get_object(item))) return false;
    if (cave_grid[player->py][player->px].feat != FEAT_GREAT_FIRE) return false;
    plot_say(TERM_YELLOW, {"You throw the One Ring in the #RGreat Fire#y, it is rapidly consumed",
                           "by the searing flames.", "You feel the powers of evil weakening.",
                           "Now you can go onto the hunt for Sauron!"});
    // Taking 99 away empties the slot, and inven_item_optimize then removes the empty entry. The
    // item index must not be used after this.
    inven_item_increase(item, -99);
    inven_item_optimize(item);
    abandon_god(GOD_MELKOR);
    // FINISHED silences the handlers that want a TAKEN quest, and the plot moves on to Sauron,
    // whose quest is marked as taken without a meeting.
    ring_status() = QUEST_STATUS_FINISHED;
    quest_aux[QUEST_SAURON].status = QUEST_STATUS_TAKEN;
    plot_advance(QUEST_SAURON);
    return true;
}

// Applies the lasting price of wearing the Ring. Besides the quest status it changes the
// character's god, the towns and the count of lives, so it must run once only; the move away from
// TAKEN keeps one_wield from coming here again.
void corrupted_by_ring() {
    plot_say(TERM_YELLOW, {"As you put it on your finger you feel #Ddark powers #ysapping your soul.",
                           "The ring firmly binds to your finger!",
                           "You feel you are drawn to the shadow world! Your material form weakens."});
    for (int god : {GOD_ERU, GOD_MANWE, GOD_TULKAS, GOD_YAVANNA})
        abandon_god(god);
    // Towns 1 to 5 are marked destroyed, or fewer when the module defines fewer; a missing town
    // table skips the loop.
    for (int t = 1; town_info && t <= 5 && t < max_towns; t++)
        town_info[t].destroyed = 1;
    ring_status() = QUEST_STATUS_FAILED_DONE;
    quest_aux[QUEST_SAURON].status = QUEST_STATUS_TAKEN;
    plot_advance(QUEST_SAURON);
    // The count of lives sets how hard one_hp shrinks the hit points, so it starts from 0 here and
    // rises by one with each revival in revive_player.
    player->lives = 0;
}

// Three separate yes answers are needed to wear the Ring, and the first no returns TRUE, which
// holds the wielding back. After the third yes the corruption is applied and FALSE lets the Ring
// go on the finger.
bool one_wield(const char* fmt) {
    const s32 item = hook_arg_int(fmt);
    if (ring_status() != QUEST_STATUS_TAKEN || !is_one_ring(get_object(item))) return false;
    // Keys typed ahead are thrown away so that they cannot answer the warnings.
    flush();
    for (const char* ask : {"You were warned not to wear it, are you sure?",
                            "You were warned not to wear it, are you *REALLY* sure?",
                            "You were *WARNED* not to wear it, are you *R*E*A*L*L*Y* sure?"})
        if (!get_check(ask)) return true;
    corrupted_by_ring();
    return false;
}

// Cuts the hit points to two thirds once, and once more for every life already used. A total of
// 300 becomes 200 with no lives used, 133 after one revival and 88 after two, as the division
// drops fractions. The result goes back through hook_results, and TRUE says that it is to be used.
bool one_hp(const char* fmt) {
    s32 hp = hook_arg_int(fmt);
    if (ring_status() != QUEST_STATUS_FAILED_DONE) return false;
    for (s32 i = 0; i <= player->lives; i++)
        hp = hp * 2 / 3;
    hook_results[0].num = hp;
    return true;
}

// TRUE cancels the death: cheat_death passes it on and revive_player adds a life, which makes the
// next one_hp result smaller. The cycle ends when the maximum is down to 1 or less; then FALSE
// leaves the death to the other ways of coming back.
bool one_die(const char*) {
    if (ring_status() != QUEST_STATUS_FAILED_DONE) return false;
    if (player->mhp > 1) {
        plot_say(TERM_YELLOW, {"You feel the power of the One Ring sustaining your life,",
                               "but it drags you even more into the shadow world."});
        return true;
    }
    plot_say(TERM_YELLOW, {"The One Ring finanly drags you totaly to the shadow world.",
                           "Your mortal existence ends there."});
    std::snprintf(died_from, sizeof died_from, "%s", "being drawn to the shadow world");
    return false;
}

bool one_dump(const char*) {
    if (ring_status() == QUEST_STATUS_FINISHED)
        print_hook("\n You destroyed the One Ring, thus weakening Sauron.");
    else if (ring_status() == QUEST_STATUS_FAILED_DONE)
        print_hook("\n You felt under the evil influence of the One Ring and decided to wear it.");
    return false;
}

} // namespace

// Handlers for the hunt are added for a quest in progress and the meeting with Galadriel for an
// untaken one. The last three are added whatever the status, because the Ring can be destroyed or
// worn later in the same session without this function running again.
int quest_one_init(int q) {
    const s16 s = quest_aux[q].status;
    if (s >= QUEST_STATUS_TAKEN && s < QUEST_STATUS_FINISHED) {
        add_hook(HOOK_LEVEL_END_GEN, one_gen, "one_gen");
        add_hook(HOOK_MONSTER_DEATH, one_death, "one_death");
        add_hook(HOOK_DROP, one_drop, "one_drop");
        add_hook(HOOK_WIELD, one_wield, "one_wield");
        add_hook(HOOK_IDENTIFY, one_id, "one_id");
    }
    if (s == QUEST_STATUS_UNTAKEN) add_hook(HOOK_MOVE, one_move, "one_move");
    add_hook(HOOK_CHAR_DUMP, one_dump, "one_dump");
    add_hook(HOOK_CALC_HP, one_hp, "one_hp");
    add_hook(HOOK_DIE, one_die, "one_die");
    return 0;
}
