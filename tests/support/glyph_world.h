// A small world to draw: a level from a text picture whose characters are also the features' glyphs,
// two object kinds, three monster races (the player's body, an orc and a mimic), a trap kind and
// monster and object lists; everything is put back when it ends.
#pragma once

#include <vector>

#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "monsters/monster_type.h"
#include "objects/object_type.h"
#include "support/kept_globals.h"
#include "support/map_picture.h"

struct glyph_world : map_picture {
    std::vector<object_kind> kinds = std::vector<object_kind>(3);
    std::vector<monster_race> races = std::vector<monster_race>(3);
    std::vector<monster_type> monsters = std::vector<monster_type>(4);
    std::vector<object_type> objects = std::vector<object_type>(6);
    std::vector<trap_type> traps = std::vector<trap_type>(2);

    explicit glyph_world(std::vector<std::string> picture);

    // A seen object of kind k on top of the grid's pile; its slot.
    int drop(int k_idx, int y, int x);
    // A visible monster of race r at the grid; its slot.
    int add_monster(int r_idx, int y, int x);
    // Every grid's character as drawn, rows joined by '\n'; and every grid's colour as a hex digit.
    std::string chars() const;
    std::string colours() const;

  private:
    kept_globals kept; // goes before the picture's grid fixture puts the feature table back
};
