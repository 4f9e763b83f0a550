// Thieves!: the player wakes robbed in the thieves' prison, the cell door rings the alarm, and the
// stairs show once the band is dead; the report sends line 1 on to the quest the character suits.
#include "game/thieves_quest.h"

#include <initializer_list>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/quest_hut_levels.h"
#include "game/quests.h"
#include "gamedata/skill_info.h"
#include "magic/monster_area_effects.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/floor.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

constexpr const char* THIEVES_MAP = "thieves.map";
constexpr int TROLLS_GLADE = 8;
constexpr int WIGHT_GRAVE = 9;

// The prison's fixed places in the thieves' map.
constexpr int PILE_Y = 4, PILE_X = 24;
constexpr int CELL_DOOR_Y = 17, CELL_DOOR_X = 22;
constexpr int STAIRS_Y = 23, STAIRS_X = 4;
struct grid_at {
    int y, x;
};
constexpr grid_at band_doors[] = {
    {.y = 14, .x = 20}, {.y = 14, .x = 16}, {.y = 14, .x = 12}, {.y = 14, .x = 8},
    {.y = 20, .x = 20}, {.y = 20, .x = 16}, {.y = 20, .x = 12}, {.y = 20, .x = 8},
};

quest_type& thieves() {
    return quest_aux[QUEST_THIEVES];
}

bool on_thieves_level() {
    return player->inside_quest == QUEST_THIEVES;
}

// The slot the thieves take next: any pack item, or a worn one that is not cursed; -1 when none.
int next_stolen_slot() {
    for (int i = 0; i < INVEN_TOTAL; i++) {
        const object_type& o = player->inventory_real[i];
        if (!o.k_idx) continue;
        if (i < INVEN_WIELD || !(o.ident & IDENT_CURSED)) return i;
    }
    return -1;
}

// Everything goes onto the one pile; only what that pile cannot take is dropped near it. Each taking
// empties one slot and the pack closes up behind it, so the scan starts again from the
// first slot; the count of slots bounds it even if a slot would not empty.
void rob_player() {
    if (!in_bounds(PILE_Y, PILE_X)) return;
    for (int taken = 0; taken < 2 * INVEN_TOTAL; taken++) {
        const int slot = next_stolen_slot();
        if (slot < 0) return;
        object_type loot;
        object_copy(&loot, &player->inventory_real[slot]);
        const int amt = loot.number < 99 ? loot.number : 99;
        loot.number = byte(amt);
        if (!floor_carry(PILE_Y, PILE_X, &loot)) drop_near(&loot, 0, PILE_Y, PILE_X);
        inven_item_increase(slot, -amt);
        inven_item_optimize(slot);
    }
}

bool thieves_geb(const char*) {
    if (!lay_quest_hut(QUEST_THIEVES, THIEVES_MAP)) return false;
    level_flags2 |= DF2_NO_GENO;
    cmsg_print(TERM_YELLOW, "You feel a vicious blow on your head.");
    rob_player();
    // The walk stops on this TRUE: a restart asked for here would linger into the next walk.
    del_hook(HOOK_GEN_QUEST, thieves_geb);
    return true;
}

bool thieves_feel(const char*) {
    if (!on_thieves_level()) return false;
    cmsg_print(TERM_YELLOW, "You wake up in a prison cell.");
    msg_print("All your possessions have been stolen!");
    del_hook(HOOK_FEELING, thieves_feel);
    return true;
}

void ring_the_alarm() {
    cmsg_print(TERM_L_RED, "An alarm rings!");
    aggravate_monsters(0);
    for (const grid_at& door : band_doors)
        if (in_bounds(door.y, door.x)) cave_set_feat(door.y, door.x, FEAT_OPEN);
    msg_print("The door explodes.");
    cave_set_feat(CELL_DOOR_Y, CELL_DOOR_X, FEAT_FLOOR);
}

bool cell_door_opened() {
    if (!in_bounds(CELL_DOOR_Y, CELL_DOOR_X)) return false;
    const int feat = cave_grid[CELL_DOOR_Y][CELL_DOOR_X].feat;
    return feat == FEAT_OPEN || feat == FEAT_BROKEN;
}

bool band_left() {
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx && m_list[i].status < MSTATUS_FRIEND) return false;
    return true;
}

bool thieves_end_turn(const char*);

// A prison too small for the stairs' place gets them under the player, so the way out always shows.
void band_stopped() {
    msg_print("The magic hiding the stairs is now gone.");
    if (in_bounds(STAIRS_Y, STAIRS_X))
        cave_set_feat(STAIRS_Y, STAIRS_X, FEAT_LESS);
    else
        cave_set_feat(player->py, player->px, FEAT_LESS);
    thieves().status = QUEST_STATUS_COMPLETED;
    del_hook(HOOK_END_TURN, thieves_end_turn);
    process_hooks_restart = 1;
    cmsg_print(TERM_YELLOW, "You stopped the thieves and saved Bree!");
}

bool thieves_end_turn(const char*) {
    if (!on_thieves_level()) return false;
    if (cell_door_opened()) ring_the_alarm();
    if (band_left()) band_stopped();
    return false;
}

s32 skill_value(int skill) {
    return s_info && skill < max_s_idx ? s_info[skill].value : 0;
}

// Even odds now and then, or when the character is as much a fighter as a caster; else the quest of
// what the character is more.
int next_quest_for_character() {
    const s32 combat = skill_value(SKILL_COMBAT), magic = skill_value(SKILL_MAGIC);
    if (rand_div_int(100) < 10 || combat == magic) return rand_div_int(100) < 50 ? TROLLS_GLADE : WIGHT_GRAVE;
    return combat > magic ? TROLLS_GLADE : WIGHT_GRAVE;
}

bool thieves_finish(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_THIEVES) return false;
    c_put_str(TERM_YELLOW, "Thank you for killing the band of thieves!.", 8, 0);
    c_put_str(TERM_YELLOW, "You can use the hideout as your house as a reward.", 9, 0);
    const int next = next_quest_for_character();
    if (thieves().plot) *thieves().plot = s16(next);
    // The walk stops on this TRUE: a restart asked for here would linger into the next walk.
    del_hook(HOOK_QUEST_FINISH, thieves_finish);
    if (next < max_q_idx && quest_aux[next].init) quest_aux[next].init(next);
    return true;
}

} // namespace

int quest_thieves_init(int q) {
    if (!hut_quest_open(q)) return 0;
    add_hook(HOOK_END_TURN, thieves_end_turn, "thieves_end_turn");
    add_hook(HOOK_QUEST_FINISH, thieves_finish, "thieves_finish");
    add_hook(HOOK_GEN_QUEST, thieves_geb, "thieves_geb");
    add_hook(HOOK_FEELING, thieves_feel, "thieves_feel");
    return 0;
}
