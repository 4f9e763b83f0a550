// The store town of store_world with building actions: every store type offers the trading actions,
// the home its own, and a test may give a type any other action by its code, access and costs.
#pragma once

#include <string>
#include <vector>

#include "store_world.h"

// The action records every building_world holds, by index.
enum building_action_index {
    BA_NOTHING,
    BA_PURCHASE,
    BA_SELL,
    BA_EXAMINE,
    BA_STEAL,
    BA_GET,
    BA_DROP,
    BA_FIRST_FREE, // the records a test adds start here
};

struct building_world : store_world {
    std::vector<store_action_type> actions;
    std::string names;

    building_world();
    ~building_world();
    building_world(const building_world&) = delete;
    building_world& operator=(const building_world&) = delete;

    // Adds an action record and returns its index.
    int add_action(const char* name, int code, int access, char letter, s16 hated, s16 liked, s16 neutral);
    // Makes slot of store type t run the action record.
    void offer(int t, int slot, int action);
    // Sets the owner of store s of town 1 to like (1), hate (0) or both (3) the player's race; -1 clears.
    void set_attitude(int s, int attitude);

  private:
    store_action_type* saved_ba;
    u16 saved_max_ba;
    char* saved_ba_name;
    void point_globals();
};
