// A world for magic devices and activations: staff, wand, rod body and rod tip kinds, activatable
// kinds (a ring, an amulet that works from the pack, an egg, horns, a random artifact), bolts, an empty
// lit floor, a fresh player with a device skill and a headless terminal whose keys a test types. The
// module's device scripts are the test's own; everything is put back when it ends.
#pragma once

#include <string>
#include <vector>

#include "gamedata/skill_info.h"
#include "objects/object_type.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/object_fixture.h"

enum device_kind {
    DK_STAFF = 1,
    DK_WAND,
    DK_BODY,         // a rod body whose kind is known, capacity 50
    DK_BODY_UNKNOWN, // a rod body the player has not learnt
    DK_TIP_DOORS,    // the tips by their svals, each level 5 and costing 10 mana
    DK_TIP_IDENTIFY,
    DK_TIP_ILLUMINATION,
    DK_TIP_CURING,
    DK_TIP_HEALING,
    DK_TIP_SPEED,
    DK_TIP_TELEPORT_AWAY,
    DK_TIP_FIRE_BOLT,
    DK_TIP_FIRE_BALL,
    DK_TIP_HOOKED, // sval 12: no built-in effect
    DK_TIP_DEEP,   // level 60, costs 60: more than a body holds
    DK_RING,       // activates with the kind's activation, only worn
    DK_AMULET,     // activates from the pack too
    DK_EGG,
    DK_HORN,  // the loud instrument, sval 60
    DK_FLUTE, // another instrument
    DK_RANDART,
    DK_BOLT,
    DK_COUNT
};

struct device_world {
    object_fixture objects{40, DK_COUNT, 4, 8};
    std::vector<skill_type> skills = std::vector<skill_type>(60);
    headless_session session;

    device_world();
    ~device_world();
    device_world(const device_world&) = delete;
    device_world& operator=(const device_world&) = delete;

    object_kind& kind(int k_idx) { return objects.kinds[k_idx]; }
    // A known object of the kind put into the pack; its slot.
    int carry(int k_idx, int number = 1);
    object_type& slot(int item) { return player->inventory_real[item]; }
    // A known object of the kind worn in the equipment slot.
    object_type& wear(int slot, int k_idx);
    // An object of the kind on the player's grid; its list index.
    s16 drop_here(int k_idx, int number = 1);
    // A rod body with the tip's sval attached and its mana full.
    int carry_rod(int tip_sval, bool known_body = true);
    // A key script as test_keys::type_keys reads it: "a6{Escape}".
    void keys(const char* script);
    bool said(const std::string& text) const;
    // Runs the script text as the module's own; its functions are removed again at the end.
    void module(const char* text);

  private:
    std::string kind_names = std::string(1, '\0');
    char* saved_k_name;
    skill_type* saved_s_info;
    u16 saved_max_s;
    player_type saved_player;
    bool8 saved_flush_failure;
};
