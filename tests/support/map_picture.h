// A level drawn as rows of text, and grid bits read back as text, for the sight and map tests.
//   #  granite        %  granite that glows     .  floor     ,  floor that glows
//   +  closed door    :  rubble                 >  stairs    @  the player on a floor (the first one)
//   *  the player on a floor that glows
// The level is exactly the picture's size, so a picture without a wall ring has no frame.
#pragma once

#include <string>
#include <vector>

#include "support/cave_fixture.h"

struct map_picture : cave_fixture {
    std::vector<std::string> rows;
    explicit map_picture(std::vector<std::string> picture);
    // The picture with every grid lacking `bit` shown as '-'.
    std::string show(u16 bit) const;
};

// Clears the player fields the map code reads and puts the player at (y, x).
void reset_player_at(int y, int x);
