// The savefile's blocks between the header and the script keys, in file order.
#pragma once

// Reads or writes every block; false at the first block a load refuses (with its note).
bool do_savefile_blocks(int mode);
// The monster lore block on its own: a count, then each race's lore.
bool do_monster_lore(int mode);
// The character block on its own.
bool do_extra(int mode);
