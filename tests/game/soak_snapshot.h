// The state of a soak's game that must come back the same after a save and a load in a fresh start-up.
#pragma once

#include <string>
#include <vector>

#include "foundation/types.h"

struct soak_snapshot {
    int py = 0, px = 0, depth = 0, dungeon = 0, wild = 0, chp = 0, mhp = 0, monsters = 0, objects = 0;
    int pack_count = 0, equip_count = 0; // the pack's own counts, checked against its slots
    s32 turn = 0;                        // the game turn
    // Level, experience, gold, shape (form, its time, the body worn) and the grid's trap.
    std::vector<int> character;
    std::vector<int> skills;         // every skill's value: what the character can cast follows from them
    std::vector<int> quest_statuses; // by quest index
    // Every pack and equipment slot: kind, number, charges and magic, curses and inscription.
    std::vector<std::vector<int>> carried;
    // Every monster (race, grid, hit points) and every object (kind, number, grid or holder), sorted:
    // a load packs the lists, so slots may change but nothing else.
    std::vector<std::vector<int>> monsters_seen, objects_seen;
    // Every store of every town: town, store, then kind and number of each entry in stock order.
    std::vector<std::vector<int>> stocks;

    static soak_snapshot now();
    std::string text() const;
    bool operator==(const soak_snapshot&) const = default;
};

// "" when the pack's counts are its filled slots, else what differs.
std::string soak_counts_fault();
