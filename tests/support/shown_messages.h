// What the player was shown, for tests without a screen: the messages recorded in the ring, oldest
// first (a repeated message once per time it was given), then the lines that went to the log.
#pragma once

#include <string>
#include <vector>

// Resets the input and message state, records every message without drawing it (the character is
// ready, auto_more is on) and captures the log.
void shown_start();
// Puts the log back and resets the input and message state.
void shown_stop();
void shown_clear();
std::vector<std::string> shown();
