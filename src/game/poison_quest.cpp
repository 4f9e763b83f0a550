// Poisoned Water: one of four wilderness cells is tainted and guarded, and the cure potions the giver
// hands out clean it once few enough of its guardians are left; the giver rewards with dragon armour.
#include "game/poison_quest.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/wilderness.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/game_state.h"
#include "game/quest_hut_levels.h"
#include "game/quest_rewards.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_level.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/consumable_svals.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"

namespace {

// Runs the Poisoned Water quest through hooks. choose_poisoned_cell fixes one cell for the game,
// and poison_gen taints that cell's water and places guardians whenever it is generated while the
// quest is taken. poison_iquest hands out the potions, poison_drop cleans the water when one is
// dropped there with few enough guardians left, and poison_finish pays the reward.
// on_poisoned_cell ties them together: it holds only for a taken quest and a character walking on
// the chosen cell, so a completed quest no longer taints or cleans anything.
struct wild_cell {
    int y, x;
};
constexpr wild_cell POISONED_CELLS[4] = {
    {.y = 32, .x = 49}, {.y = 32, .x = 48}, {.y = 33, .x = 48}, {.y = 34, .x = 48}};
constexpr int CURSE_RADIUS = 25;
constexpr int GUARD_RADIUS = 10;
constexpr int GUARD_LEVEL = 30;
constexpr int CURE_POTIONS = 99;
// Cleaning is refused at 10 monsters and allowed at 9.
constexpr int GUARDS_TOO_MANY = 10;
constexpr int BLUE_ARMOUR_EGO = 10;
constexpr int CENTRE_TRIES = 10000;

quest_type& poison() {
    return quest_aux[QUEST_POISON];
}

// The poisoned cell; false when the saved choice or the module's wilderness does not hold it.
bool poisoned_cell(wild_cell* cell) {
    const s32 i = poison().data[0];
    // The index comes from stored quest data, so it is checked before it selects an entry of the
    // table.
    if (i < 0 || i >= 4) return false;
    *cell = POISONED_CELLS[i];
    return cell->y < max_wild_y && cell->x < max_wild_x;
}

bool on_poisoned_cell() {
    wild_cell cell;
    return poison().status == QUEST_STATUS_TAKEN && !player->wild_mode && poisoned_cell(&cell) &&
           player->wilderness_y == cell.y && player->wilderness_x == cell.x;
}

// Breeding races are left out, since guardians that multiply could push the count back over the
// limit that poison_drop checks.
bool poison_monster_filter(int r_idx) {
    const monster_race& r = r_info[r_idx];
    return !(r.flags4 & RF4_MULTIPLY) && (r.d_char == 'm' || r.d_char == ',' || r.d_char == 'e');
}

// A coordinate from lo up to the level's last inner one; on a level too small for lo, any inner one.
int draw_centre_coord(int lo, int size) {
    // For a size of 66 and a lo of 23 this gives 23 to 64, the last row inside the edge. A size of
    // 20 leaves no room above 23, so the other line gives 1 to 18.
    if (size - 1 - lo > 0) return lo + rand_div_int(size - 1 - lo);
    return 1 + rand_div_int(size - 2);
}

// The curse's centre: an open floor grid when one is drawn in time, else the last grid drawn.
bool draw_curse_centre(int* cy, int* cx) {
    // A size of 3 has a single inner row or column; anything smaller would leave draw_centre_coord
    // an empty range to draw from.
    if (cur_hgt < 3 || cur_wid < 3) return false;
    for (int tries = 0; tries < CENTRE_TRIES; tries++) {
        *cy = draw_centre_coord(23, cur_hgt);
        *cx = draw_centre_coord(33, cur_wid);
        if (grid_open_for_monster(*cy, *cx)) break;
    }
    return true;
}

// Guardians weaker than the character grow toward its level.
void strengthen_guard(s16 m) {
    monster_type& guard = m_list[m];
    // Four guardians in five are considered, and those already at the character's level or above
    // stay as they are.
    if (rand_div_int(100) >= 80 || guard.level >= player->lev) return;
    // A level 10 guardian facing a level 30 character gets 11 plus 0 to 19, so 11 to 30. The
    // result is capped at 150, where the experience of 6 times the cube is 20250000 and still
    // fits.
    const u32 level = u32(std::min(guard.level + 1 + rand_div_int(player->lev - guard.level), 150));
    guard.exp = 6 * level * level * level;
    raise_monster_level(m, true);
}

// Water turns tainted 80 times in 100 and other terrain is left alone. Separately, a grid within
// 10 of the centre gets a guardian 60 times in 100, provided that a fitting race is found and the
// placing succeeds.
void taint_grid(int y, int x, int d) {
    const int feat = cave_grid[y][x].feat;
    if (rand_div_int(100) < 80 && (feat == FEAT_DEEP_WATER || feat == FEAT_SHAL_WATER))
        cave_set_feat(y, x, FEAT_TAINTED_WATER);
    if (d > GUARD_RADIUS || rand_div_int(100) >= 60) return;
    const s16 r = get_mon_num(GUARD_LEVEL);
    if (r <= 0) return;
    const s16 m = place_monster_one(y, x, r, 0, false, MSTATUS_ENEMY);
    if (m > 0) strengthen_guard(m);
}

bool poison_gen(const char*) {
    int cy = 0, cx = 0;
    if (!on_poisoned_cell() || !draw_curse_centre(&cy, &cx)) return false;
    race_filters_kept kept;
    mon_num_filter = poison_monster_filter;
    // The race table has to be rebuilt after the filter is set, or get_mon_num in taint_grid would
    // draw from races chosen by the previous filter.
    get_mon_num_prep();
    for (int y = cy - CURSE_RADIUS; y <= cy + CURSE_RADIUS; y++) {
        for (int x = cx - CURSE_RADIUS; x <= cx + CURSE_RADIUS; x++) {
            // The square around the centre can reach past the level, so grids outside are skipped
            // before their distance is measured; the distance then cuts the square down to a disc.
            if (!in_bounds_inner(y, x)) continue;
            const int d = distance(cy, cx, y, x);
            if (d <= CURSE_RADIUS) taint_grid(y, x, d);
        }
    }
    return false;
}

bool is_cure_potion(const object_type* o) {
    return o && o->tval == TV_POTION2 && o->sval == SV_POTION2_CURE_WATER;
}

// What the water was before is not recorded, so tainted deep water also comes back as shallow.
void clean_water() {
    for (int y = 1; y < cur_hgt - 1; y++)
        for (int x = 1; x < cur_wid - 1; x++)
            if (cave_grid[y][x].feat == FEAT_TAINTED_WATER) cave_set_feat(y, x, FEAT_SHAL_WATER);
}

bool poison_drop(const char* fmt) {
    const s32 item = hook_arg_int(fmt);
    if (!on_poisoned_cell() || !is_cure_potion(get_object(item))) return false;
    // Counts monsters whose status is neutral or worse for the player. TRUE holds the drop back,
    // so the potion is kept for another try.
    if (hut_monsters_at_most(MSTATUS_NEUTRAL) >= GUARDS_TOO_MANY) {
        msg_print("There are too many monsters left to cure the water.");
        return true;
    }
    clean_water();
    cmsg_print(TERM_YELLOW, "Well done, the water seems to be clean now.");
    poison().status = QUEST_STATUS_COMPLETED;
    // The handler removes itself while the hook list is being walked, so a restart of the walk is
    // asked for rather than going on from a removed entry.
    del_hook(HOOK_DROP, poison_drop);
    process_hooks_restart = 1;
    return false;
}

// A module without the potion hands the quest out with nothing to drop.
void give_cure_potions() {
    const s16 k = lookup_kind(TV_POTION2, SV_POTION2_CURE_WATER);
    if (k <= 0) return;
    object_type potions;
    object_prep(&potions, k);
    potions.number = CURE_POTIONS;
    potions.note = u16(quark_add("quest"));
    quest_object_carry(&potions);
}

// Runs for every quest that is handed out, so the number is checked first. Removing the hook
// afterwards keeps the potions from being given twice in a session.
bool poison_iquest(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_POISON) return false;
    give_cure_potions();
    del_hook(HOOK_INIT_QUEST, poison_iquest);
    process_hooks_restart = 1;
    return false;
}

bool poison_finish(const char* fmt) {
    if (hook_arg_int(fmt) != QUEST_POISON) return false;
    c_put_str(TERM_YELLOW, "The water is clean again ! Thanks you so much.", 8, 0);
    c_put_str(TERM_YELLOW, "The beautiful Mallorns are safe. Take this as a proof of our gratitude.", 9, 0);
    quest_ego_reward(TV_DRAG_ARMOR, SV_DRAGON_BLUE, BLUE_ARMOUR_EGO);
    // A plot value of 0 frees the giver's plot line for what comes next; a quest without a plot
    // line is left alone.
    if (poison().plot) *poison().plot = 0;
    // The walk stops on this TRUE: a restart asked for here would linger into the next walk.
    del_hook(HOOK_QUEST_FINISH, poison_finish);
    return true;
}

bool poison_dump(const char*) {
    if (poison().status >= QUEST_STATUS_COMPLETED)
        print_hook("\n You saved the beautiful Mallorns of Lothlorien.");
    return false;
}

void choose_poisoned_cell() {
    // data[1] records that the choice has been made. Without it each start of the game would roll
    // again and could move the poisoned cell in the middle of the quest.
    if (poison().data[1]) return;
    poison().data[1] = 1;
    poison().data[0] = rand_div_int(4);
    const wild_cell& cell = POISONED_CELLS[poison().data[0]];
    if (wizard)
        message_add(MESSAGE_GAME, format_shared("Wilderness poison %d, %d", cell.y, cell.x), TERM_WHITE);
}

} // namespace

// The cell is chosen before the hooks are added and whatever the status, so poison_gen can rely on
// it. The dump hook is likewise added in every state, as the quest may be completed later in the
// session.
int quest_poison_init(int q) {
    choose_poisoned_cell();
    const s16 s = quest_aux[q].status;
    if (s >= QUEST_STATUS_TAKEN && s < QUEST_STATUS_FINISHED) {
        add_hook(HOOK_DROP, poison_drop, "poison_drop");
        add_hook(HOOK_WILD_GEN, poison_gen, "poison_gen");
        add_hook(HOOK_QUEST_FINISH, poison_finish, "poison_finish");
    }
    if (s < QUEST_STATUS_COMPLETED) add_hook(HOOK_INIT_QUEST, poison_iquest, "poison_iquest");
    add_hook(HOOK_CHAR_DUMP, poison_dump, "poison_dump");
    return 0;
}
