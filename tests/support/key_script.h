// Named keys for key scripts, as a US keyboard reports them (virtual-key code and PC scan code).
#pragma once

#include <string>

#include "platform/backend.h"

class headless_backend;

namespace test_keys {

// "Return", "Escape", "Tab", "Backspace", "Space", "F1".."F12", "Up", "Down", "Left", "Right", "Home",
// "End", "PgUp", "PgDn", "Insert", "Delete", "LeftBracket"; an unknown name fails the test.
platform_key named(const std::string& name);
// A letter or digit key of the main block.
platform_key letter(char c);
// Keypad digit d; with Num Lock off the keypad reports its navigation keys.
platform_key keypad(int digit, bool num_lock);

platform_key with_ctrl(platform_key key);
platform_key with_shift(platform_key key);
platform_key with_alt(platform_key key);

// Adds a key script to the backend: plain text is typed as characters; a key in braces is pressed as
// a key, its name as for named(), a single letter or digit, "Keypad<d>" (Num Lock off) or
// "NumKeypad<d>" (Num Lock on), after any of the modifiers "Ctrl+", "Shift+", "Alt+"; "{CloseWindow}" is
// a click on the main window's close box rather than a key. Each run of text
// and each braced key is one group: "n{Ctrl+a}{Shift+F1}{Return}".
void type_keys(headless_backend& backend, const std::string& script);
// As type_keys, but every character and every braced key is a group of its own, as a player types
// them one at a time (a bell's flush then drops nothing typed after it).
void type_each(headless_backend& backend, const std::string& script);

// The bytes as text with control bytes written \xHH, for readable test failures.
std::string escaped(const std::string& bytes);

} // namespace test_keys
