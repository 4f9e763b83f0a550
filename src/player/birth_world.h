// The world a new character is born into: towns inside dungeons, the towns' stores, fresh wilderness seeds
// and the bounties.
#pragma once

// The first town number handed to the towns inside dungeons, and the most one dungeon type gets.
#define TOWN_RANDOM 20
#define TOWN_DUNGEON 4
// Per cent chance of a dungeon type's first random town; each further one has 10 less.
#define TOWN_CHANCE 50

// Makes town t a random dungeon town: a real town with a new seed and eight stores.
void init_random_town(int town);
// At a birth: dungeon towns, stores, wilderness seeds, bounties.
void birth_world();
