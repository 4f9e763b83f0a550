// A world for the commands that use items up.
#include "support/consumable_world.h"

#include <algorithm>
#include <memory>

#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "monsters/blow_effects.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_melee.h"
#include "objects/consumable_svals.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "support/shown_messages.h"

namespace {

// Sets up a small world for item commands: item kinds, monster races, skills, a lit patch of floor
// and a level 10 character, all placed in the engine's globals. The constructor saves the tables
// and the player it replaces, and the destructor puts them back. In between, a test hands out
// items with carry or drop_here, queues keys, and checks the messages and the pack. The global
// pointers lead into the world's own vectors and name buffer, so nothing may use them after it is
// gone.
struct kind_row {
    int k_idx, tval, sval;
    s32 pval, weight;
    const char* name;
};

// Each row fills the record its k_idx names, so the order of the rows is free.
const kind_row kind_rows[] = {
    {.k_idx = CK_RATION,
     .tval = TV_FOOD,
     .sval = SV_FOOD_RATION,
     .pval = 5000,
     .weight = 8,
     .name = "& Ration~ of Food"},
    {.k_idx = CK_CURE_LIGHT,
     .tval = TV_POTION,
     .sval = SV_POTION_CURE_LIGHT,
     .pval = 50,
     .weight = 4,
     .name = "Cure Light Wounds"},
    {.k_idx = CK_PHASE_DOOR,
     .tval = TV_SCROLL,
     .sval = SV_SCROLL_PHASE_DOOR,
     .pval = 0,
     .weight = 5,
     .name = "Phase Door"},
    {.k_idx = CK_CORPSE,
     .tval = TV_CORPSE,
     .sval = SV_CORPSE_CORPSE,
     .pval = 0,
     .weight = 100,
     .name = "& Corpse~"},
    {.k_idx = CK_MEAT,
     .tval = TV_CORPSE,
     .sval = SV_CORPSE_MEAT,
     .pval = 0,
     .weight = 10,
     .name = "& Piece~ of Meat"},
    {.k_idx = CK_BOTTLE,
     .tval = TV_BOTTLE,
     .sval = SV_BOTTLE_EMPTY,
     .pval = 0,
     .weight = 1,
     .name = "& Empty Bottle~"},
    {.k_idx = CK_BLANK_SCROLL,
     .tval = TV_SCROLL,
     .sval = SV_SCROLL_NOTHING,
     .pval = 0,
     .weight = 5,
     .name = "Blank"},
    {.k_idx = CK_SALT_WATER,
     .tval = TV_POTION,
     .sval = SV_POTION_SALT_WATER,
     .pval = 0,
     .weight = 4,
     .name = "Salt Water"},
    {.k_idx = CK_PINT_OF_ALE,
     .tval = TV_FOOD,
     .sval = SV_FOOD_PINT_OF_ALE,
     .pval = 500,
     .weight = 5,
     .name = "& Pint~ of Ale"},
    {.k_idx = CK_POISON_FOOD,
     .tval = TV_FOOD,
     .sval = SV_FOOD_POISON,
     .pval = 300,
     .weight = 1,
     .name = "Poison"},
    {.k_idx = CK_HEAD, .tval = TV_CORPSE, .sval = SV_CORPSE_HEAD, .pval = 0, .weight = 10, .name = "& Head~"},
    {.k_idx = CK_SKELETON,
     .tval = TV_CORPSE,
     .sval = SV_CORPSE_SKELETON,
     .pval = 0,
     .weight = 50,
     .name = "& Skeleton~"},
    {.k_idx = CK_SPEED, .tval = TV_POTION, .sval = SV_POTION_SPEED, .pval = 0, .weight = 4, .name = "Speed"},
    {.k_idx = CK_TEXT_PARCHMENT,
     .tval = TV_PARCHMENT,
     .sval = 100,
     .pval = 0,
     .weight = 1,
     .name = "& Parchment~"},
    {.k_idx = CK_MAP_PARCHMENT, .tval = TV_PARCHMENT, .sval = 200, .pval = 0, .weight = 1, .name = "& Map~"},
    {.k_idx = CK_ARMOUR, .tval = TV_SOFT_ARMOR, .sval = 1, .pval = 0, .weight = 80, .name = "& Robe~"},
    {.k_idx = CK_SWORD, .tval = TV_SWORD, .sval = 1, .pval = 0, .weight = 100, .name = "& Sword~"},
};

// The loop gives every race the common values first; the lines after it override only what sets a
// race apart, such as the giant's weight of 3000 against 1000. The vector must be long enough for
// each index used here.
void fill_races(std::vector<monster_race>& r) {
    for (monster_race& race : r)
        race.weight = 1000, race.d_char = 'p';
    r[CR_POISONER].blow[0] = {.method = RBM_TOUCH, .effect = RBE_POISON, .d_dice = 1, .d_side = 4};
    r[CR_ACID_BREATHER].flags4 = RF4_BR_ACID;
    r[CR_ACID_BREATHER].d_char = 'd';
    r[CR_GIANT].flags9 = RF9_DROP_SKELETON;
    r[CR_GIANT].weight = 3000;
    r[CR_SALAMANDER].flags3 = RF3_IM_FIRE;
    r[CR_SALAMANDER].d_char = 'R';
}

} // namespace

consumable_world::consumable_world() {
    saved_r_info = r_info, saved_max_r = max_r_idx;
    saved_s_info = s_info, saved_max_s = max_s_idx;
    s_info = skills.data(), max_s_idx = static_cast<u16>(skills.size());
    // The whole record is copied, inventory included, before the player is blanked.
    saved_player = *player;
    *player = player_type{};
    for (const kind_row& row : kind_rows) {
        object_kind& k = objects.kinds[row.k_idx];
        k.tval = static_cast<byte>(row.tval), k.sval = static_cast<byte>(row.sval);
        k.pval = row.pval, k.weight = row.weight;
        k.level = 10;
        // A name is kept as its offset in one shared buffer, so the offset is taken before the
        // append. "Blank" and its closing zero take 6 bytes, and the next name starts 6 further
        // on.
        k.name = static_cast<u32>(kind_names.size());
        kind_names.append(row.name);
        kind_names.push_back('\0');
    }
    saved_k_name = k_name;
    // Set only after the loop, because an append can move the buffer and leave an earlier pointer
    // dangling.
    k_name = kind_names.data();
    fill_races(races);
    r_info = races.data(), max_r_idx = static_cast<u16>(races.size());
    // Rows and columns 1 to 9 become lit floor already seen; the player at 5, 5 is in the middle,
    // with four floor grids on each side.
    for (int y = 1; y < 10; y++)
        for (int x = 1; x < 10; x++)
            cave_grid[y][x].feat = FEAT_FLOOR, cave_info_add(y, x, CAVE_GLOW | CAVE_SEEN);
    player_type& p = *player;
    p.py = p.px = 5;
    p.lev = 10;
    p.chp = p.mhp = 100;
    p.food = 3000;
    p.cur_lite = 1;
    // These counts live outside the player record, so blanking it did not reset them; they have to
    // match the empty inventory.
    pack_item_count = equip_item_count = 0;
    dun_level = 1;
    shown_start();
    session.backend.set_script_end(headless_script_end::fail);
    // Seeded last, so the setup uses up none of the sequence and the same calls in a test give the
    // same rolls.
    rand_seed_state(7);
}

consumable_world::~consumable_world() {
    shown_stop();
    // Has to run before the saved player is copied back, or it would wipe the restored inventory
    // instead.
    for (auto& o : player->inventory_real)
        object_wipe(&o);
    pack_item_count = equip_item_count = 0;
    *player = saved_player;
    r_info = saved_r_info, max_r_idx = saved_max_r;
    s_info = saved_s_info, max_s_idx = saved_max_s;
    k_name = saved_k_name;
    // Set to 0 like the item counts, not to the value found at the start.
    dun_level = 0;
}

object_type* consumable_world::carry(int k_idx, int number) {
    object_type o;
    object_prep(&o, k_idx);
    o.number = static_cast<byte>(number);
    object_known(&o);
    // The pointer names a pack slot, not an item, so a later change to the pack can leave
    // something else in it.
    return &player->inventory_real[inven_carry(&o, false)];
}

s16 consumable_world::drop_here(int k_idx, int number) {
    s16 o_idx = objects.drop(k_idx, player->py, player->px);
    // The size of the pile is written into the list entry after the drop; it is stored in a byte,
    // so it must stay within 255.
    o_list[o_idx].number = static_cast<byte>(number);
    return o_idx;
}

// Returns a loose object that lies in no pack or pile; the caller places it. The race goes into
// pval2 and the freshness into pval, both after object_prep so that they replace what it set.
object_type consumable_world::corpse(int k_idx, int r_idx, s32 weight, s32 fresh) {
    object_type o;
    object_prep(&o, k_idx);
    o.pval2 = r_idx;
    o.weight = weight;
    o.pval = fresh;
    return o;
}

void consumable_world::keys(const char* text) {
    session.backend.type_text(text);
}

bool consumable_world::said(const std::string& text) const {
    std::vector<std::string> lines = shown();
    // A line must match in full; a part of a message is not found.
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

int consumable_world::pack_count(int tval) const {
    int n = 0;
    // Adds up items, not slots: stacks of 3 and 2 potions give 5. Slots from INVEN_PACK on are
    // left out.
    for (int i = 0; i < INVEN_PACK; i++)
        if (player->inventory_real[i].k_idx && player->inventory_real[i].tval == tval)
            n += player->inventory_real[i].number;
    return n;
}
