// The special-key and ignored-Alt tables, the key sequences and the US keyboard's characters.
#include "platform/key_encoder.h"

#include <array>

namespace {

constexpr std::array<bool8, 256> key_table(std::initializer_list<int> codes) {
    std::array<bool8, 256> table{};
    for (int code : codes)
        table[code] = TRUE;
    return table;
}

constexpr std::array<bool8, 256> special_list = [] {
    // Clear, pause, caps lock, kana, the page, end, home and arrow keys, select, print, execute,
    // snapshot, insert, delete, help, the application key, F1-F24, num lock, scroll lock, and the
    // attention, cursor-select, extend-select, erase-end-of-field, play, zoom, no-name and PA1 keys.
    auto t = key_table({0x0C, 0x13, 0x14, 0x15, 0x5D, 0x90, 0x91});
    for (int vk = 0x21; vk <= 0x2F; vk++)
        t[vk] = TRUE;
    for (int vk = 0x70; vk <= 0x87; vk++)
        t[vk] = TRUE;
    for (int vk = 0xF6; vk <= 0xFD; vk++)
        t[vk] = TRUE;
    return t;
}();

// Escape, Tab, Space, the menu mnemonics F, W, O and H, the modifier keys and the system keys.
constexpr std::array<bool8, 256> ignored_alt_list = key_table(
    {0x1B, 0x09, 0x20, 'F', 'W', 'O', 'H', 0x10, 0x11, 0x12, 0x5B, 0x5C, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5});

// One key of the US layout: what it types plain, with Shift, and with Control (-1: nothing).
struct key_chars {
    byte vk;
    short plain, shifted, control;
};

constexpr key_chars key_char_table[] = {
    {0x08, 8, 8, 127},     {0x09, 9, 9, -1},     {0x0D, 13, 13, 10},    {0x1B, 27, 27, 27},
    {0x20, ' ', ' ', ' '}, {0x30, '0', ')', -1}, {0x31, '1', '!', -1},  {0x32, '2', '@', -1},
    {0x33, '3', '#', -1},  {0x34, '4', '$', -1}, {0x35, '5', '%', -1},  {0x36, '6', '^', 30},
    {0x37, '7', '&', -1},  {0x38, '8', '*', -1}, {0x39, '9', '(', -1},  {0x6A, '*', '*', -1},
    {0x6B, '+', '+', -1},  {0x6D, '-', '-', -1}, {0x6E, '.', '.', -1},  {0x6F, '/', '/', -1},
    {0xBA, ';', ':', -1},  {0xBB, '=', '+', -1}, {0xBC, ',', '<', -1},  {0xBD, '-', '_', 31},
    {0xBE, '.', '>', -1},  {0xBF, '/', '?', -1}, {0xC0, '`', '~', -1},  {0xDB, '[', '{', 27},
    {0xDC, '\\', '|', 28}, {0xDD, ']', '}', 29}, {0xDE, '\'', '"', -1},
};

} // namespace

const std::array<bool8, 256> special_key = special_list;
const std::array<bool8, 256> ignored_alt_key = ignored_alt_list;

bool key_is_sequence(const platform_key& key) {
    return special_key[key.vk] || (key.alt && !ignored_alt_key[key.vk]);
}

int key_encode(const platform_key& key, char out[KEY_SEQUENCE_MAX]) {
    static const char hex[] = "0123456789ABCDEF";
    if (!key_is_sequence(key)) return 0;
    int n = 0;
    out[n++] = 0x1F;
    if (key.ctrl) out[n++] = 'C';
    if (key.shift) out[n++] = 'S';
    if (key.alt) out[n++] = 'A';
    out[n++] = 'x';
    out[n++] = hex[key.scan >> 4];
    out[n++] = hex[key.scan & 15];
    out[n++] = 0x0D;
    return n;
}

int key_translate_char(const platform_key& key) {
    if (key.alt) return -1;
    if (key.vk >= 'A' && key.vk <= 'Z') {
        if (key.ctrl) return key.vk - 'A' + 1;
        return key.shift ? key.vk : key.vk - 'A' + 'a';
    }
    if (key.vk >= VKEY_NUMPAD0 && key.vk <= VKEY_NUMPAD0 + 9)
        return key.ctrl ? -1 : '0' + key.vk - VKEY_NUMPAD0;
    for (const key_chars& row : key_char_table) {
        if (row.vk != key.vk) continue;
        if (key.ctrl) return row.control;
        return key.shift ? row.shifted : row.plain;
    }
    return -1;
}
