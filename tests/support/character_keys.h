// The key scripts that make a character: one definition for the headless games, the creation tests and
// the terminal tests.
#pragma once

#include <string>
#include <vector>

namespace character_keys {

// From the stats screen to the end of creation: the stats accepted, the background kept, the name
// prompt answered (name typed, then Return; "" keeps the name shown), the character accepted.
std::string finish(const std::string& name = "");

// The answer to the random-quest question a module with random quests asks after the options: n typed,
// then Return.
std::string random_quests(int n = 0);
// The six stat minimums left open.
std::string no_minimums();

// The sample module's Highland Human Swordsman of Manwe, a male: the Fighters' one class is taken at once;
// no options, the given number of random quests, no minimums; then the roll accepted and finish(name).
std::string sample(const std::string& name = "", int quests = 0);

// The sample module's Highland Human Mage (a Pyromancer, its one speciality), a male; then finish(name).
std::string mage(const std::string& name = "");

// The answers to the closing sequence after the last key of a game: Escape at its first prompt (no
// score preview for a living character; no dumps and no further death screens for a dead one), and
// Escape past the score list a death shows.
std::string closing();

// The key script as the bytes a front end's key script holds ("{Return}" as "\r", "{Escape}" as "\x1b");
// only plain characters, Return, Escape and Ctrl+x are known.
std::string as_bytes(const std::string& script);
// The key script as tmux send-keys names, one key each ("{Return}" as "Enter"); only plain characters,
// Return, Escape and Ctrl+x are known.
std::vector<std::string> as_tmux(const std::string& script);

} // namespace character_keys
