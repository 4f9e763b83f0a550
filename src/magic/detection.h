// Detecting what lies around the player: traps, doors, stairs, treasure, objects and monsters.
#pragma once

// Each marks what it finds within the radius and tells of it; true when anything was found.
bool detect_traps(int rad);
bool detect_doors(int rad);
bool detect_stairs(int rad);
bool detect_treasure(int rad);
bool detect_objects_gold(int rad);
bool detect_objects_normal(int rad);
bool detect_monsters_invis(int rad);
