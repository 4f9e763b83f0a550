// The SDL scan code table.
#include "platform/sdl_keys.h"

#include "platform/key_encoder.h"

namespace {

// Turns one SDL key press into a virtual-key code, a PC scan code and modifier flags. Letters,
// digits and F1 to F10 are computed from their position in SDL's consecutive scan codes, and what
// is left is looked up by a linear search of a table, so sdl_key_of tries the computed runs first
// and the table second. A second question, whether a key's character has to be made from the key
// itself, is answered from the finished platform key alone. Nothing here keeps state between
// calls.
struct sdl_key_row {
    SDL_Scancode code;
    // With Num Lock off a keypad key has the same pair as its navigation key: KP_7 and Home both
    // give 0x24 and 0x47, so these two fields alone cannot tell them apart.
    byte vk, scan;
    byte numlock_vk; // the keypad's virtual key with Num Lock on (0: the same)
};

// Letters, digits and F1-F12 come from runs; this table holds the rest.
const sdl_key_row sdl_key_rows[] = {
    {SDL_SCANCODE_RETURN, 0x0D, 0x1C, 0},       {SDL_SCANCODE_ESCAPE, 0x1B, 0x01, 0},
    {SDL_SCANCODE_BACKSPACE, 0x08, 0x0E, 0},    {SDL_SCANCODE_TAB, 0x09, 0x0F, 0},
    {SDL_SCANCODE_SPACE, 0x20, 0x39, 0},        {SDL_SCANCODE_MINUS, 0xBD, 0x0C, 0},
    {SDL_SCANCODE_EQUALS, 0xBB, 0x0D, 0},       {SDL_SCANCODE_LEFTBRACKET, 0xDB, 0x1A, 0},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD, 0x1B, 0}, {SDL_SCANCODE_BACKSLASH, 0xDC, 0x2B, 0},
    {SDL_SCANCODE_SEMICOLON, 0xBA, 0x27, 0},    {SDL_SCANCODE_APOSTROPHE, 0xDE, 0x28, 0},
    {SDL_SCANCODE_GRAVE, 0xC0, 0x29, 0},        {SDL_SCANCODE_COMMA, 0xBC, 0x33, 0},
    {SDL_SCANCODE_PERIOD, 0xBE, 0x34, 0},       {SDL_SCANCODE_SLASH, 0xBF, 0x35, 0},
    {SDL_SCANCODE_CAPSLOCK, 0x14, 0x3A, 0},     {SDL_SCANCODE_F11, 0x7A, 0x57, 0},
    {SDL_SCANCODE_F12, 0x7B, 0x58, 0},          {SDL_SCANCODE_PRINTSCREEN, 0x2C, 0x37, 0},
    {SDL_SCANCODE_SCROLLLOCK, 0x91, 0x46, 0},   {SDL_SCANCODE_PAUSE, 0x13, 0x45, 0},
    {SDL_SCANCODE_INSERT, 0x2D, 0x52, 0},       {SDL_SCANCODE_HOME, 0x24, 0x47, 0},
    {SDL_SCANCODE_PAGEUP, 0x21, 0x49, 0},       {SDL_SCANCODE_DELETE, 0x2E, 0x53, 0},
    {SDL_SCANCODE_END, 0x23, 0x4F, 0},          {SDL_SCANCODE_PAGEDOWN, 0x22, 0x51, 0},
    {SDL_SCANCODE_RIGHT, 0x27, 0x4D, 0},        {SDL_SCANCODE_LEFT, 0x25, 0x4B, 0},
    {SDL_SCANCODE_DOWN, 0x28, 0x50, 0},         {SDL_SCANCODE_UP, 0x26, 0x48, 0},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90, 0x45, 0}, {SDL_SCANCODE_KP_DIVIDE, 0x6F, 0x35, 0},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A, 0x37, 0},  {SDL_SCANCODE_KP_MINUS, 0x6D, 0x4A, 0},
    {SDL_SCANCODE_KP_PLUS, 0x6B, 0x4E, 0},      {SDL_SCANCODE_KP_ENTER, 0x0D, 0x1C, 0},
    {SDL_SCANCODE_KP_1, 0x23, 0x4F, 0x61},      {SDL_SCANCODE_KP_2, 0x28, 0x50, 0x62},
    {SDL_SCANCODE_KP_3, 0x22, 0x51, 0x63},      {SDL_SCANCODE_KP_4, 0x25, 0x4B, 0x64},
    {SDL_SCANCODE_KP_5, 0x0C, 0x4C, 0x65},      {SDL_SCANCODE_KP_6, 0x27, 0x4D, 0x66},
    {SDL_SCANCODE_KP_7, 0x24, 0x47, 0x67},      {SDL_SCANCODE_KP_8, 0x26, 0x48, 0x68},
    {SDL_SCANCODE_KP_9, 0x21, 0x49, 0x69},      {SDL_SCANCODE_KP_0, 0x2D, 0x52, 0x60},
    {SDL_SCANCODE_KP_PERIOD, 0x2E, 0x53, 0x6E}, {SDL_SCANCODE_APPLICATION, 0x5D, 0x5D, 0},
    {SDL_SCANCODE_F13, 0x7C, 0x64, 0},          {SDL_SCANCODE_F14, 0x7D, 0x65, 0},
    {SDL_SCANCODE_F15, 0x7E, 0x66, 0},          {SDL_SCANCODE_F16, 0x7F, 0x67, 0},
    {SDL_SCANCODE_F17, 0x80, 0x68, 0},          {SDL_SCANCODE_F18, 0x81, 0x69, 0},
    {SDL_SCANCODE_F19, 0x82, 0x6A, 0},          {SDL_SCANCODE_F20, 0x83, 0x6B, 0},
    {SDL_SCANCODE_F21, 0x84, 0x6C, 0},          {SDL_SCANCODE_F22, 0x85, 0x6D, 0},
    {SDL_SCANCODE_F23, 0x86, 0x6E, 0},          {SDL_SCANCODE_F24, 0x87, 0x76, 0},
    {SDL_SCANCODE_LCTRL, 0x11, 0x1D, 0},        {SDL_SCANCODE_RCTRL, 0x11, 0x1D, 0},
    {SDL_SCANCODE_LSHIFT, 0x10, 0x2A, 0},       {SDL_SCANCODE_RSHIFT, 0x10, 0x36, 0},
    {SDL_SCANCODE_LALT, 0x12, 0x38, 0},         {SDL_SCANCODE_RALT, 0x12, 0x38, 0},
    {SDL_SCANCODE_LGUI, 0x5B, 0x5B, 0},         {SDL_SCANCODE_RGUI, 0x5C, 0x5C, 0},
};

// The set-1 scan codes of the letters A to Z.
const byte letter_scans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                               0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Fills only vk and scan, and leaves both untouched when it returns false, so the caller's
// modifier flags survive and the table search can follow.
bool sdl_key_in_runs(SDL_Scancode code, platform_key* key) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        key->vk = static_cast<byte>('A' + (code - SDL_SCANCODE_A));
        key->scan = letter_scans[code - SDL_SCANCODE_A];
        return true;
    }
    // SDL orders the digit row 1 to 9 and then 0, as the PC scan codes do, but virtual keys follow
    // the digit's value. The 0 key is therefore singled out for vk ('0') while its scan still
    // comes from its place in the row: 0x02 + 9 = 0x0B.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) {
        int digit = code == SDL_SCANCODE_0 ? 0 : code - SDL_SCANCODE_1 + 1;
        key->vk = static_cast<byte>('0' + digit);
        key->scan = static_cast<byte>(0x02 + (code - SDL_SCANCODE_1));
        return true;
    }
    // The run stops at F10 because the scan codes do: F10 is 0x3B + 9 = 0x44, while F11 and F12
    // are 0x57 and 0x58 and have rows in the table.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) {
        key->vk = static_cast<byte>(VKEY_F1 + (code - SDL_SCANCODE_F1));
        key->scan = static_cast<byte>(0x3B + (code - SDL_SCANCODE_F1));
        return true;
    }
    return false;
}

} // namespace

// The key is reset before anything else, so even on false it holds this press's modifiers and
// nothing of an earlier key.
bool sdl_key_of(SDL_Scancode code, Uint16 mods, platform_key* key) {
    *key = {};
    key->ctrl = (mods & KMOD_CTRL) != 0;
    key->shift = (mods & KMOD_SHIFT) != 0;
    key->alt = (mods & KMOD_ALT) != 0;
    if (sdl_key_in_runs(code, key)) return true;
    for (const sdl_key_row& row : sdl_key_rows) {
        if (row.code != code) continue;
        // Num Lock changes only the virtual key: KP_7 gives 0x67 with it on and 0x24 with it off,
        // and scan 0x47 both times. Rows with 0 in numlock_vk ignore the lock.
        key->vk = row.numlock_vk && (mods & KMOD_NUM) ? row.numlock_vk : row.vk;
        key->scan = row.scan;
        return true;
    }
    return false;
}

// Keypad Enter gets the same answer as Return, since their rows share one virtual key.
bool sdl_key_types_itself(const platform_key& key) {
    if (key.ctrl) return true;
    return key.vk == VKEY_ESCAPE || key.vk == VKEY_RETURN || key.vk == VKEY_TAB || key.vk == VKEY_BACK;
}
