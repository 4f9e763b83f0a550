// A whole game in a test: the sample module started headless on a copy of lib, then played from a key
// script until the game ends through quit, which the session catches. The character's savefile is
// "Tester" in the copy's save folder.
#pragma once

#include <string>

#include "support/headless_session.h"
#include "support/temp_lib.h"

// Thrown by the session's quit hook: the text quit was given ("" for a clean end).
struct game_ended {
    std::string text;
};

class game_session {
  public:
    // prepare, when given, changes the copy of lib before the start-up reads it.
    explicit game_session(void (*prepare)(const temp_lib&) = nullptr);
    ~game_session();
    game_session(const game_session&) = delete;
    game_session& operator=(const game_session&) = delete;

    temp_lib lib;
    headless_session session;

    // Typed before the key script: the answers that make the character (the sample's first character).
    std::string creation_keys;
    // Typed after the key script: the answers the closing sequence asks for.
    std::string closing_keys;
    // Messages pass without "-more-" (and unseen) unless a test turns this off to read them.
    bool auto_more = true;

    // Types creation_keys, the key script (as type_each), then closing_keys, and plays a new game with the
    // main generator seeded from seed; returns the text the game ended with. What the game
    // said stays in the message ring.
    std::string play(const std::string& keys, unsigned seed = 1);
    // A fresh start-up, as a new process has it, loads the character's savefile from the chooser and
    // plays keys, then saves and quits; returns the text the game ended with. The start-up clears the
    // hook lists: started, when given, runs after it and before the game, to add a test's hooks.
    std::string play_loaded(const std::string& keys = "", void (*started)() = nullptr);
};

// Puts the game driver's and the player turn's state back to how a run starts.
void game_state_reset();

// Gives back everything a start-up made (the data arrays, the allocation tables, the limits, the hooks,
// the module's answers) and puts the game state back to how a process starts, so a test after it
// installs tables of its own over nothing.
void start_up_release();
// Whether a start-up's data arrays are still installed.
bool start_up_left();

// A HOOK_GAME_START callback that sends the town's folk away as each sitting starts, for games whose
// steps or rests one in the way would turn into an attack or an interruption.
bool game_send_folk_away(const char*);
