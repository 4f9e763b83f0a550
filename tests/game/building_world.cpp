// The store town with building actions for the building and store tests.
#include "building_world.h"

#include "game/stores.h"
#include "player/player_type.h"

// Builds a store town whose action table lives in the object's own vector and string, with the
// game's globals aimed at both. The globals' previous values are kept first and put back on
// destruction. The seven records must go in by the order of building_action_index, since store
// types refer to them by index. Adding a record aims the globals again, so a test can add its own
// and then offer it to a store type.
building_world::building_world() {
    saved_ba = ba_info, saved_max_ba = max_ba_idx, saved_ba_name = ba_name;
    names.reserve(4096);
    names.push_back('\0');
    add_action("Nothing", 7, 0, '.', 0, 0, 0);
    add_action("Purchase an item", 44, 0, 'p', 0, 0, 0);
    add_action("Sell an item", 43, 0, 's', 0, 0, 0);
    add_action("Examine an item", 45, 0, 'x', 0, 0, 0);
    add_action("Steal an item", 46, 1, 'z', 0, 0, 0);
    add_action("Get an item", 44, 0, 'g', 0, 0, 0);
    add_action("Drop an item", 43, 0, 'd', 0, 0, 0);
    for (int t = 0; t < 8; t++) {
        const int home = t == STORE_HOME;
        const s16 slots[STORE_ACTIONS] = {s16(home ? BA_GET : BA_PURCHASE),
                                          s16(home ? BA_DROP : BA_SELL),
                                          BA_EXAMINE,
                                          s16(home ? BA_NOTHING : BA_STEAL),
                                          BA_NOTHING,
                                          BA_NOTHING};
        for (int i = 0; i < STORE_ACTIONS; i++)
            types[size_t(t)].actions[i] = slots[i];
    }
}

building_world::~building_world() {
    // The members are destroyed after this body, so the globals stop pointing at them first.
    ba_info = saved_ba, max_ba_idx = saved_max_ba, ba_name = saved_ba_name;
}

void building_world::point_globals() {
    ba_info = actions.data();
    max_ba_idx = u16(actions.size());
    ba_name = names.data();
}

int building_world::add_action(const char* name, int code, int access, char letter, s16 hated, s16 liked,
                               s16 neutral) {
    store_action_type a{};
    // Names are kept as offsets, which survive a reallocation: "Nothing" starts at 1, after the
    // leading NUL, and the next name at 9.
    a.name = u32(names.size());
    names += name;
    names.push_back('\0');
    a.costs[0] = hated, a.costs[1] = liked, a.costs[2] = neutral;
    a.letter = letter;
    a.action = s16(code);
    a.access = s16(access);
    actions.push_back(a);
    // The appends may have moved either buffer, and the count has grown.
    point_globals();
    return int(actions.size()) - 1;
}

void building_world::offer(int t, int slot, int action) {
    types[size_t(t)].actions[slot] = s16(action);
}

void building_world::set_attitude(int s, int attitude) {
    owner_type& o = owners[stores[1][size_t(s)].owner];
    // Race 33 is bit 1 of word 1. Both lists lose the bit first, so -1 leaves neither set.
    const u32 bit = 1U << (player->prace % 32);
    o.liked_races[player->prace / 32] &= ~bit;
    o.hated_races[player->prace / 32] &= ~bit;
    if (attitude == 1 || attitude == 3) o.liked_races[player->prace / 32] |= bit;
    if (attitude == 0 || attitude == 3) o.hated_races[player->prace / 32] |= bit;
}
