// A level drawn from a text picture on the sample module's monster races, for the effects that rewrite
// an area: earthquakes, destruction, the wipe and room light.
//   #  granite   %  magma   :  quartz   X  permanent rock   1  a shop's door (permanent floor)
//   .  floor     ,  floor of a room (its walls, '#' touching it, are the room's too)
//   @  the player on a floor   r  a cave rat   m  a blue mould   !  an object on the floor below it
#pragma once

#include <string>
#include <vector>

#include "support/monster_fixture.h"

struct area_world {
    monster_fixture world;
    int rat = monster_fixture::race("Cave rat");
    int mould = monster_fixture::race("Blue mould");

    explicit area_world(const std::vector<std::string>& picture);
    // The level as the picture draws it: features, then objects, monsters and the player on top.
    std::string picture() const;
    // Puts an object on the grid's pile.
    void drop(int y, int x);
};
