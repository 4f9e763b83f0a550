// The named-key table of the test key scripts.
#include "support/key_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "platform/headless.h"
#include "platform/key_encoder.h"

namespace test_keys {

namespace {

struct named_key {
    const char* name;
    byte vk;
    byte scan;
};

const named_key named_keys[] = {
    {"Escape", VKEY_ESCAPE, 0x01},
    {"Backspace", VKEY_BACK, 0x0E},
    {"Tab", VKEY_TAB, 0x0F},
    {"Return", VKEY_RETURN, 0x1C},
    {"Space", VKEY_SPACE, 0x39},
    {"F1", 0x70, 0x3B},
    {"F2", 0x71, 0x3C},
    {"F3", 0x72, 0x3D},
    {"F4", 0x73, 0x3E},
    {"F5", 0x74, 0x3F},
    {"F6", 0x75, 0x40},
    {"F7", 0x76, 0x41},
    {"F8", 0x77, 0x42},
    {"F9", 0x78, 0x43},
    {"F10", 0x79, 0x44},
    {"F11", 0x7A, 0x57},
    {"F12", 0x7B, 0x58},
    {"Home", VKEY_HOME, 0x47},
    {"Up", VKEY_UP, 0x48},
    {"PgUp", VKEY_PRIOR, 0x49},
    {"Left", VKEY_LEFT, 0x4B},
    {"Right", VKEY_RIGHT, 0x4D},
    {"End", VKEY_END, 0x4F},
    {"Down", VKEY_DOWN, 0x50},
    {"PgDn", VKEY_NEXT, 0x51},
    {"Insert", VKEY_INSERT, 0x52},
    {"Delete", VKEY_DELETE, 0x53},
    {"LeftBracket", 0xDB, 0x1A}, // with Shift it types the "{" a script cannot hold as text
};

// Keypad digits 0-9: the navigation key each reports without Num Lock, and its scan code.
const byte keypad_vk[10] = {VKEY_INSERT, VKEY_END,   VKEY_DOWN, VKEY_NEXT, VKEY_LEFT,
                            VKEY_CLEAR,  VKEY_RIGHT, VKEY_HOME, VKEY_UP,   VKEY_PRIOR};
// Indexed by digit like keypad_vk. Num Lock does not change the scan code: digit 7 is 0x47 either
// way.
const byte keypad_scan[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};

} // namespace

// The match is exact and case-sensitive. An unknown name records a failure without stopping the
// test, and a default key comes back.
platform_key named(const std::string& name) {
    for (const named_key& k : named_keys)
        if (name == k.name) return {k.vk, k.scan, FALSE, FALSE, FALSE};
    ADD_FAILURE() << "no key named " << name;
    return {};
}

// Each row lists its keys in scan-code order, so the place in the row is added to the row's first
// code: 'd' is at offset 2 in "asdfghjkl", which gives 0x1E + 2 = 0x20 with 'D' as the virtual
// key.
platform_key letter(char c) {
    static const char* const rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const byte first_scan[] = {0x02, 0x10, 0x1E, 0x2C};
    // A capital names the same key as its small letter and does not set Shift; that takes
    // with_shift().
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (int r = 0; r < 4; r++) {
        // strchr also finds the terminating zero of a row, so c itself is tested to keep '\0' from
        // counting as a key.
        if (const char* p = std::strchr(rows[r], c); p && c) {
            byte vk = static_cast<byte>(c >= 'a' ? c - 'a' + 'A' : c);
            return {vk, static_cast<byte>(first_scan[r] + (p - rows[r])), FALSE, FALSE, FALSE};
        }
    }
    ADD_FAILURE() << "no letter key " << c;
    return {};
}

// The digit indexes the tables directly and must be 0 to 9. Digit 5 gives VKEY_NUMPAD0 + 5 with
// Num Lock on and VKEY_CLEAR with it off.
platform_key keypad(int digit, bool num_lock) {
    byte vk = num_lock ? static_cast<byte>(VKEY_NUMPAD0 + digit) : keypad_vk[digit];
    return {vk, keypad_scan[digit], FALSE, FALSE, FALSE};
}

// The key is taken by value and the changed copy returned, so the three modifier helpers can be
// nested.
platform_key with_ctrl(platform_key key) {
    key.ctrl = TRUE;
    return key;
}

platform_key with_shift(platform_key key) {
    key.shift = TRUE;
    return key;
}

platform_key with_alt(platform_key key) {
    key.alt = TRUE;
    return key;
}

// Strips modifier prefixes in whatever order they come, then picks the lookup by the length of
// what is left: "4" goes to letter(), "Keypad4" (7 characters) and "NumKeypad4" (10) to keypad(),
// the rest to named().
static platform_key braced_key(std::string name) {
    bool ctrl = false, shift = false, alt = false;
    for (;;) {
        if (name.rfind("Ctrl+", 0) == 0) {
            ctrl = true;
            name.erase(0, 5);
        } else if (name.rfind("Shift+", 0) == 0) {
            shift = true;
            name.erase(0, 6);
        } else if (name.rfind("Alt+", 0) == 0) {
            alt = true;
            name.erase(0, 4);
        } else {
            break;
        }
    }
    platform_key key;
    if (name.size() == 1)
        key = letter(name[0]);
    else if (name.size() == 7 && name.rfind("Keypad", 0) == 0)
        key = keypad(name[6] - '0', false);
    else if (name.size() == 10 && name.rfind("NumKeypad", 0) == 0)
        key = keypad(name[9] - '0', true);
    else
        key = named(name);
    // Set last, because the lookups above return a key with its modifiers off.
    key.ctrl = ctrl;
    key.shift = shift;
    key.alt = alt;
    return key;
}

void type_keys(headless_backend& backend, const std::string& script) {
    std::string text;
    for (size_t i = 0; i < script.size(); i++) {
        if (script[i] != '{') {
            text += script[i];
            continue;
        }
        size_t end = script.find('}', i);
        if (end == std::string::npos) {
            ADD_FAILURE() << "unclosed key in script " << script;
            return;
        }
        // Text gathered before the brace goes out first, so the backend gets the groups in script
        // order.
        if (!text.empty()) backend.type_text(text.c_str());
        text.clear();
        std::string name = script.substr(i + 1, end - i - 1);
        if (name == "CloseWindow") {
            platform_event close{};
            close.kind = platform_event_kind::close;
            backend.add_group({close});
        } else {
            backend.press(braced_key(name));
        }
        // Lands on the closing brace; the loop's own step then moves past it.
        i = end;
    }
    if (!text.empty()) backend.type_text(text.c_str());
}

void type_each(headless_backend& backend, const std::string& script) {
    for (size_t i = 0; i < script.size(); i++) {
        // A plain character is its own end, so "a{Up}" is cut into "a" and "{Up}", each passed to
        // type_keys() separately.
        size_t end = script[i] == '{' ? script.find('}', i) : i;
        if (end == std::string::npos) {
            ADD_FAILURE() << "unclosed key in script " << script;
            return;
        }
        type_keys(backend, script.substr(i, end - i + 1));
        i = end;
    }
}

std::string escaped(const std::string& bytes) {
    std::string out;
    for (char ch : bytes) {
        // Without the unsigned step a byte such as 0x9B could be negative as a char and widen to
        // FFFFFF9B in the output.
        unsigned char c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, as \x5C, so text that already reads like an escape cannot
        // be mistaken for one.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += ch;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof(hex), "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

} // namespace test_keys
