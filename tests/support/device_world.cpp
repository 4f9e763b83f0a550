// A world for magic devices and activations.
#include "support/device_world.h"

#include <algorithm>

#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/rod_svals.h"
#include "player/skills.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

// Gives device tests a closed setting by pointing the game's globals at data the world owns:
// kind_rows fills the object kinds, and a cleared player stands on a small lit floor. The
// constructor saves or resets what it replaces, and the destructor restores or clears it. In
// between, a test places items with carry, wear, drop_here or carry_rod, installs Lua functions
// with module, types with keys and checks the result with said.
struct kind_row {
    int k_idx, tval, sval;
    s32 pval;
    int level;
    const char* name;
    u32 flags3 = 0, flags5 = 0;
    s16 activate = 0;
};

// Rows may stand in any order, since the constructor picks the record by k_idx, but the
// initializers must follow kind_row's field order. A tip's pval is its mana cost; a rod body's
// stays 0 because carry_rod fills in the object's own fields.
const kind_row kind_rows[] = {
    {.k_idx = DK_STAFF, .tval = TV_STAFF, .sval = 1, .pval = 0, .level = 5, .name = "& Staff~"},
    {.k_idx = DK_WAND, .tval = TV_WAND, .sval = 1, .pval = 0, .level = 5, .name = "& Wand~"},
    {.k_idx = DK_BODY, .tval = TV_ROD_MAIN, .sval = 10, .pval = 0, .level = 1, .name = "& Wooden Rod~"},
    {.k_idx = DK_BODY_UNKNOWN,
     .tval = TV_ROD_MAIN,
     .sval = 20,
     .pval = 0,
     .level = 1,
     .name = "& Copper Rod~"},
    {.k_idx = DK_TIP_DOORS,
     .tval = TV_ROD,
     .sval = SV_ROD_DETECT_DOOR,
     .pval = 10,
     .level = 5,
     .name = "Door"},
    {.k_idx = DK_TIP_IDENTIFY,
     .tval = TV_ROD,
     .sval = SV_ROD_IDENTIFY,
     .pval = 10,
     .level = 5,
     .name = "Lore"},
    {.k_idx = DK_TIP_ILLUMINATION,
     .tval = TV_ROD,
     .sval = SV_ROD_ILLUMINATION,
     .pval = 10,
     .level = 5,
     .name = "Light"},
    {.k_idx = DK_TIP_CURING, .tval = TV_ROD, .sval = SV_ROD_CURING, .pval = 10, .level = 5, .name = "Curing"},
    {.k_idx = DK_TIP_HEALING,
     .tval = TV_ROD,
     .sval = SV_ROD_HEALING,
     .pval = 10,
     .level = 5,
     .name = "Healing"},
    {.k_idx = DK_TIP_SPEED, .tval = TV_ROD, .sval = SV_ROD_SPEED, .pval = 10, .level = 5, .name = "Speed"},
    {.k_idx = DK_TIP_TELEPORT_AWAY,
     .tval = TV_ROD,
     .sval = SV_ROD_TELEPORT_AWAY,
     .pval = 10,
     .level = 5,
     .name = "Away"},
    {.k_idx = DK_TIP_FIRE_BOLT,
     .tval = TV_ROD,
     .sval = SV_ROD_FIRE_BOLT,
     .pval = 10,
     .level = 5,
     .name = "Fire"},
    {.k_idx = DK_TIP_FIRE_BALL,
     .tval = TV_ROD,
     .sval = SV_ROD_FIRE_BALL,
     .pval = 10,
     .level = 5,
     .name = "Blaze"},
    {.k_idx = DK_TIP_HOOKED, .tval = TV_ROD, .sval = 12, .pval = 10, .level = 5, .name = "Hook"},
    {.k_idx = DK_TIP_DEEP, .tval = TV_ROD, .sval = 31, .pval = 60, .level = 60, .name = "Deep"},
    {.k_idx = DK_RING,
     .tval = TV_RING,
     .sval = 1,
     .pval = 0,
     .level = 10,
     .name = "& Ring~",
     .flags3 = TR3_ACTIVATE,
     .activate = 2},
    {.k_idx = DK_AMULET,
     .tval = TV_AMULET,
     .sval = 1,
     .pval = 0,
     .level = 10,
     .name = "& Amulet~",
     .flags3 = TR3_ACTIVATE,
     .flags5 = TR5_ACTIVATE_NO_WIELD,
     .activate = 81},
    {.k_idx = DK_EGG,
     .tval = TV_EGG,
     .sval = 1,
     .pval = 0,
     .level = 1,
     .name = "& Egg~",
     .flags3 = TR3_ACTIVATE,
     .flags5 = TR5_ACTIVATE_NO_WIELD},
    {.k_idx = DK_HORN,
     .tval = TV_INSTRUMENT,
     .sval = 60,
     .pval = 0,
     .level = 1,
     .name = "& Horn~",
     .flags3 = TR3_ACTIVATE},
    {.k_idx = DK_FLUTE,
     .tval = TV_INSTRUMENT,
     .sval = 1,
     .pval = 0,
     .level = 1,
     .name = "& Flute~",
     .flags3 = TR3_ACTIVATE},
    {.k_idx = DK_RANDART,
     .tval = TV_RANDART,
     .sval = 0,
     .pval = 0,
     .level = 1,
     .name = "& Trinket~",
     .flags3 = TR3_ACTIVATE},
    {.k_idx = DK_BOLT, .tval = TV_BOLT, .sval = 1, .pval = 0, .level = 1, .name = "& Bolt~"},
};

} // namespace

device_world::device_world() {
    saved_s_info = s_info, saved_max_s = max_s_idx;
    s_info = skills.data(), max_s_idx = static_cast<u16>(skills.size());
    saved_player = *player;
    *player = player_type{};
    for (const kind_row& row : kind_rows) {
        object_kind& k = objects.kinds[row.k_idx];
        k.tval = static_cast<byte>(row.tval), k.sval = static_cast<byte>(row.sval);
        k.pval = row.pval, k.level = static_cast<byte>(row.level);
        k.flags3 = row.flags3, k.flags5 = row.flags5, k.activate = row.activate;
        k.weight = 10;
        k.aware = row.k_idx != DK_BODY_UNKNOWN;
        // The name is kept as an offset into kind_names, taken before the append. The string
        // starts with one NUL, so offset 0 is an empty name; "& Staff~" begins at 1 and, after its
        // eight characters and terminator, "& Wand~" begins at 10.
        k.name = static_cast<u32>(kind_names.size());
        kind_names.append(row.name);
        kind_names.push_back('\0');
    }
    saved_k_name = k_name;
    // Set only after the loop, because appending can reallocate the string and would leave an
    // earlier data() pointer dangling.
    k_name = kind_names.data();
    for (int y = 1; y < 10; y++)
        for (int x = 1; x < 10; x++)
            cave_grid[y][x].feat = FEAT_FLOOR, cave_info_add(y, x, CAVE_GLOW | CAVE_SEEN);
    player_type& p = *player;
    p.py = p.px = 5;
    p.lev = 10;
    p.chp = p.mhp = 100;
    p.food = 3000;
    p.skill_dev = 60;
    // These counts are globals outside the player record, so clearing *player does not reset them.
    pack_item_count = equip_item_count = 0;
    dun_level = 1;
    shown_start();
    // A failed roll would drop the keys a test types for its next try.
    saved_flush_failure = flush_failure;
    flush_failure = FALSE;
    session.backend.set_script_end(headless_script_end::fail);
    rand_seed_state(7);
}

device_world::~device_world() {
    shown_stop();
    flush_failure = saved_flush_failure;
    // Lua globals would otherwise outlive the world. Just these five names are cleared, so a test
    // script that defines another global needs it added here.
    exec_lua(
        "spell_chance = nil; activate_stick = nil; get_activation_desc = nil; activate_activation = nil; "
        "get_activation_timeout = nil");
    // Has to run while the world's own items are still in the record, since the assignment below
    // overwrites the slots.
    for (auto& o : player->inventory_real)
        object_wipe(&o);
    pack_item_count = equip_item_count = 0;
    *player = saved_player;
    s_info = saved_s_info, max_s_idx = saved_max_s;
    k_name = saved_k_name;
    dun_level = 0;
}

// The count is set after object_prep and before inven_carry, so the whole stack enters the pack in
// one call. It is narrowed to a byte: 255 is the largest that survives, and 256 would become 0.
int device_world::carry(int k_idx, int number) {
    object_type o;
    object_prep(&o, k_idx);
    o.number = static_cast<byte>(number);
    object_known(&o);
    return inven_carry(&o, false);
}

// Writes straight into the slot without passing through the pack. The equipment count rises on
// every call, so the slot must be empty beforehand for the count to match the items worn.
object_type& device_world::wear(int slot, int k_idx) {
    object_type& o = player->inventory_real[slot];
    object_prep(&o, k_idx);
    object_known(&o);
    equip_item_count++;
    return o;
}

s16 device_world::drop_here(int k_idx, int number) {
    s16 o_idx = objects.drop(k_idx, player->py, player->px);
    o_list[o_idx].number = static_cast<byte>(number);
    object_known(&o_list[o_idx]);
    return o_idx;
}

// tip_sval is the tip's sval, not its DK_TIP index. Capacity (pval2) and current mana (timeout)
// both become 50, so a tip costing 10 can be paid for five times, while the 60 of DK_TIP_DEEP
// exceeds even a full body.
int device_world::carry_rod(int tip_sval, bool known_body) {
    int item = carry(known_body ? DK_BODY : DK_BODY_UNKNOWN);
    object_type& body = slot(item);
    body.pval = tip_sval;
    body.pval2 = body.timeout = 50;
    return item;
}

void device_world::keys(const char* script) {
    test_keys::type_keys(session.backend, script);
}

// Matches whole lines only, so a fragment of a longer message is not found.
bool device_world::said(const std::string& text) const {
    std::vector<std::string> lines = shown();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

void device_world::module(const char* text) {
    exec_lua(text);
}
