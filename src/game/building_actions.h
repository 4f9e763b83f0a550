// The actions of a town building: the owner's attitude to the player that sets prices and access.
#pragma once

struct store_type;

#define OWNER_HATED 0
#define OWNER_LIKED 1
#define OWNER_NEUTRAL 2

// Whether the store's owner hates, likes or is neutral to the player (by race and class bits); a
// player may be liked and hated at once, and callers ask about liking first.
bool owner_attitude_is(const store_type* store, int attitude);
