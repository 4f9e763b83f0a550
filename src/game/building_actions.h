// The actions of a town building: the owner's attitude to the player that sets prices and access.
#pragma once

struct store_type;

#define OWNER_HATED 0
#define OWNER_LIKED 1
#define OWNER_NEUTRAL 2

// Whether the store's owner hates, likes or is neutral to the player (by race and class bits); a
// player may be liked and hated at once, and callers ask about liking first.
bool owner_attitude_is(const store_type* store, int attitude);

// Draws the action lines of the store's type on the rows of the command area.
void show_building_actions(const store_type* store);
// Runs action slot 0..5 of the store's type; TRUE asks for the level to be left.
bool do_building_action(store_type* store, int slot);
