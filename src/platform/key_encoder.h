// How a key press becomes the bytes the engine reads: special keys (and Alt with most keys) as an
// escape sequence carrying the scan code, every other key as the character it types.
#pragma once

#include <array>

#include "platform/backend.h"

// Virtual-key codes the key tables and the character translation name.
#define VKEY_BACK 0x08
#define VKEY_TAB 0x09
#define VKEY_CLEAR 0x0C
#define VKEY_RETURN 0x0D
#define VKEY_SHIFT 0x10
#define VKEY_CONTROL 0x11
#define VKEY_MENU 0x12
#define VKEY_ESCAPE 0x1B
#define VKEY_SPACE 0x20
#define VKEY_PRIOR 0x21
#define VKEY_NEXT 0x22
#define VKEY_END 0x23
#define VKEY_HOME 0x24
#define VKEY_LEFT 0x25
#define VKEY_UP 0x26
#define VKEY_RIGHT 0x27
#define VKEY_DOWN 0x28
#define VKEY_INSERT 0x2D
#define VKEY_DELETE 0x2E
#define VKEY_NUMPAD0 0x60
#define VKEY_F1 0x70

// The longest sequence: 0x1F, 'C', 'S', 'A', 'x', two hex digits, 0x0D.
#define KEY_SEQUENCE_MAX 8

// Keys that always reach the game as a sequence, and keys that with Alt are left to the menu.
extern const std::array<bool8, 256> special_key;
extern const std::array<bool8, 256> ignored_alt_key;

// True when the key press itself is turned into a sequence (the character it may type is then dropped).
bool key_is_sequence(const platform_key& key);
// Writes the key's sequence into out and returns its length; 0 when the key is left to typing.
int key_encode(const platform_key& key, char out[KEY_SEQUENCE_MAX]);
// The character a key that is left to typing types on a US keyboard; -1 when it types none (always with
// Alt held, whose characters go to the menu).
int key_translate_char(const platform_key& key);
