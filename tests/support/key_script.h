// Named keys for key scripts, as a US keyboard reports them (virtual-key code and PC scan code).
#pragma once

#include <string>

#include "platform/backend.h"

namespace test_keys {

// "Return", "Escape", "Tab", "Backspace", "Space", "F1".."F12", "Up", "Down", "Left", "Right", "Home",
// "End", "PgUp", "PgDn", "Insert", "Delete"; an unknown name fails the test.
platform_key named(const std::string& name);
// A letter or digit key of the main block.
platform_key letter(char c);
// Keypad digit d; with Num Lock off the keypad reports its navigation keys.
platform_key keypad(int digit, bool num_lock);

platform_key with_ctrl(platform_key key);
platform_key with_shift(platform_key key);
platform_key with_alt(platform_key key);

// The bytes as text with control bytes written \xHH, for readable test failures.
std::string escaped(const std::string& bytes);

} // namespace test_keys
