// A level for spell tests, laid out from a text picture on the sample module's races, with the monster
// and object lists; the races a test changes are put back when it goes.
//   #  granite          .  floor            @  the player on a floor     ^  floor with a hidden trap
//   +  closed door      '  open door        s  secret door               <  >  stairs up and down
//   *  magma with treasure                  q  quartz without treasure   P  permanent rock
// The level is exactly the picture's size.
#pragma once

#include <string>
#include <vector>

#include "gamedata/monster_info.h"
#include "support/monster_fixture.h"

struct spell_level {
    monster_fixture world{32};
    std::vector<std::string> rows;

    explicit spell_level(std::vector<std::string> picture);
    ~spell_level();
    spell_level(const spell_level&) = delete;
    spell_level& operator=(const spell_level&) = delete;

    // A monster of the race at the grid, awake, with its distance to the player; in_view gives its grid
    // the player's view and makes the monster visible.
    s16 monster(int r_idx, int y, int x, bool in_view = true);
    // A floor object of the tval on top of the grid's pile; its slot.
    s16 drop(int tval, int y, int x);
    // Every grid in the rectangle in the player's view.
    void view(int y0, int x0, int y1, int x1);
    // The picture with every grid the player does not remember (no CAVE_MARK) shown as '-'.
    std::string marks() const;
    // The picture as the features now stand (the legend's characters; '?' for any other feature).
    std::string features() const;

  private:
    std::vector<monster_race> saved_races;
};
