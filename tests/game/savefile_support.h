// A started game on a copy of the sample module with a rich state to save: a level with every grid
// field varied, floor piles, a carried object, a monster with its own race, a kept companion, a pack.
#pragma once

#include <string>
#include <vector>

#include "foundation/types.h"
#include "support/headless_session.h"
#include "support/temp_lib.h"

struct saved_game_fixture {
    temp_lib lib;
    headless_session session;
    saved_game_fixture();
    ~saved_game_fixture();

    // Puts the rich state in place (the same every time).
    void make_rich_state();
    // Widens the level to the largest size with a value change at nearly every grid, so a file is big
    // enough that a save passes parts of it to the file while it makes the rest.
    void make_level_full_size();
    // The savefile's path, and its bytes.
    std::string save_path() const;
    std::vector<byte> file_bytes(const std::string& path) const;
    void write_bytes(const std::string& path, const std::vector<byte>& bytes) const;
    // A whole save in memory (no file), as write_savefile would write it.
    std::vector<byte> save_image() const;
};

// Clears the fates, the previous character, the random quests and the other records the rich state
// sets outside the player record and the level (a new start-up does not reset them all).
void clear_character_records();

// Gives back the monsters' own race records (a new start-up drops the lists without them).
void release_own_races();

// The header fields that differ between two saves of one game: the random byte, the time and the count
// of saves (bytes 4, 9..12 and 15..16), and (for a file) the checksum after the end.
std::vector<byte> without_varying_fields(std::vector<byte> bytes, bool sealed = true);
