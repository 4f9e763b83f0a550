// The window system's keys as the platform keys the key encoder reads: SDL scan codes to virtual-key
// codes and PC scan codes, with the keypad following Num Lock as a PC keyboard does.
#pragma once

#include <SDL.h>

#include "platform/backend.h"

// The platform key of a key press; false for keys that have none.
bool sdl_key_of(SDL_Scancode code, Uint16 mods, platform_key* key);
// Whether a plain key press types no text event of its own (Escape, Return, Tab, Backspace, and any
// key with Control), so its character is made from the key itself.
bool sdl_key_types_itself(const platform_key& key);
