// Catching the game's quit in tests: while a quit_catcher lives, quit throws quit_called with its text.
#pragma once

#include <stdexcept>

struct quit_called : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The quit hook that throws quit_called.
[[noreturn]] void throwing_quit(const char* text);

struct quit_catcher {
    quit_catcher();
    ~quit_catcher();
    quit_catcher(const quit_catcher&) = delete;
    quit_catcher& operator=(const quit_catcher&) = delete;
};
