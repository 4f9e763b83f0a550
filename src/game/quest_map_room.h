// A quest's room laid from a map file at a room block: a lit floor walled in, the map on it.
#pragma once

// The map area a quest room was laid on: rows y1 .. y1 + h - 1, columns x1 .. x1 + w - 1.
struct quest_room_area {
    int y1, x1, h, w;
};

// Builds the room for map at block (by, bx); false, and nothing built, when the map cannot be read or
// no room space is left there.
bool build_quest_map_room(int by, int bx, const char* map, quest_room_area* area);
