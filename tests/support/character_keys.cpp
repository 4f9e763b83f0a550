// The key scripts that make a character.
#include "support/character_keys.h"

#include <gtest/gtest.h>

namespace character_keys {

// Builds key scripts as text, in which a braced name stands for one special key, and turns them
// into raw bytes or tmux key names. Longer scripts are joined from shorter ones in the order of
// the prompts. Both converters read a script through split, so they agree on its keys; an unknown
// braced name fails the running test and is left out.
std::string finish(const std::string& name) {
    return "{Escape}{Return}" + name + "{Return}{Escape}";
}

std::string random_quests(int n) {
    return std::to_string(n) + "{Return}";
}

std::string no_minimums() {
    return "{Return}{Return}{Return}{Return}{Return}{Return}";
}

std::string sample(const std::string& name, int quests) {
    return "babaacn" + random_quests(quests) + no_minimums() + finish(name);
}

std::string mage(const std::string& name) {
    return "babban" + random_quests() + no_minimums() + finish(name);
}

std::string closing() {
    return "{Escape}{Escape}";
}

namespace {

struct key_names {
    const char* braced;
    const char* byte;
    const char* tmux;
};
const key_names known_keys[] = {
    {"Return", "\r", "Enter"},
    {"Escape", "\x1b", "Escape"},
    {"Ctrl+x", "\x18", "C-x"},
};

// One key of a script: a plain character, or a braced name found in known_keys.
struct script_key {
    // Holds 0 for a braced key and is read only when named is null.
    char plain;
    const key_names* named;
};

std::vector<script_key> split(const std::string& script) {
    std::vector<script_key> keys;
    for (size_t i = 0; i < script.size(); i++) {
        if (script[i] != '{') {
            keys.push_back({script[i], nullptr});
            continue;
        }
        size_t end = script.find('}', i);
        // Without a closing brace the whole rest of the script is taken as the name, and the loop
        // ends after it.
        std::string name = script.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
        const key_names* found = nullptr;
        for (const key_names& k : known_keys)
            if (name == k.braced) found = &k;
        if (found)
            keys.push_back({0, found});
        else
            ADD_FAILURE() << "no byte or tmux name for the key {" << name << "}";
        if (end == std::string::npos) break;
        // Stops on the brace and lets the loop step past it: in "a{Return}b", i goes from 1 to 8
        // and the next key is read at 9.
        i = end;
    }
    return keys;
}

} // namespace

std::string as_bytes(const std::string& script) {
    std::string out;
    for (const script_key& k : split(script)) {
        if (k.named)
            out += k.named->byte;
        else
            out += k.plain;
    }
    return out;
}

std::vector<std::string> as_tmux(const std::string& script) {
    std::vector<std::string> out;
    for (const script_key& k : split(script))
        out.push_back(k.named ? std::string(k.named->tmux) : std::string(1, k.plain));
    return out;
}

} // namespace character_keys
