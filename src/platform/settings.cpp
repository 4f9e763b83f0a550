// Reading and writing the settings file: the keys, their defaults and their bounds.
#include "platform/settings.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/format.h"
#include "foundation/memory.h"
#include "foundation/term.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/irc_settings.h"
#include "platform/profile_file.h"
#include "platform/term_windows.h"

// Loads and saves the display settings through two tables, one for the global keys and one for the
// keys each window has. A row says how its value is reached and whether it is still saved when
// settings_manage_all is off, so a new setting is mostly a new row. Loading reads the global keys,
// the chat server and then each window, where the font must come before the tile size. Saving
// loads the file again and sets only the managed keys in it, so the rest stays as it was.
std::string ini_file;
bool settings_manage_all = true;

namespace {

// The value is compared while still 64 bits wide and narrowed only afterwards, so a large unsigned
// number cannot wrap into the range first.
s32 settings_hold(s64 v, s32 lo, s32 hi) {
    return static_cast<s32>(v < lo ? lo : v > hi ? hi : v);
}

// One key of the global section: how it is read over the current value and how it is written.
struct global_key {
    const char* name;
    // Whether the key is still saved when settings_manage_all is off; reading ignores it.
    bool terminal_manages;
    void (*read)(const profile_file& p, const char* key);
    std::string (*write)();
};

// A key missing from the file takes the fixed fallback in its reader (1 for Zoom, 0 for the
// others), not the value now in memory.
const global_key global_keys[] = {
    {.name = "Graphics",
     .terminal_manages = false,
     .read =
         [](const profile_file& p, const char* key) {
             graphics_requested =
                 static_cast<byte>(settings_hold(p.get_int(SETTINGS_GLOBAL_SECTION, key, 0), 0, 3));
         },
     .write = [] { return std::to_string(graphics_requested); }},
    {.name = "Bigtile",
     .terminal_manages = true,
     .read =
         [](const profile_file& p, const char* key) {
             // Both the requested and the active flag are set here, unlike Graphics and Sound,
             // whose readers set only the request.
             bigtile_requested = p.get_int(SETTINGS_GLOBAL_SECTION, key, 0) != 0;
             use_bigtile = bigtile_requested;
         },
     .write = [] { return std::string(bigtile_requested ? "1" : "0"); }},
    {.name = "Zoom",
     .terminal_manages = true,
     .read =
         [](const profile_file& p, const char* key) {
             // Any value but 1 means zoomed, and the factor is then 2: a 3 in the file is read as
             // 2 and saved as 2.
             use_zoom = p.get_int(SETTINGS_GLOBAL_SECTION, key, 1) != 1;
             zoom_factor = use_zoom ? 2 : 1;
         },
     .write = [] { return std::to_string(zoom_factor); }},
    {.name = "Sound",
     .terminal_manages = false,
     .read = [](const profile_file& p,
                const char* key) { sound_requested = p.get_int(SETTINGS_GLOBAL_SECTION, key, 0) != 0; },
     .write = [] { return std::string(sound_requested ? "1" : "0"); }},
    {.name = "GammaVal",
     .terminal_manages = true,
     .read =
         [](const profile_file& p, const char* key) {
             gamma_value =
                 static_cast<u16>(settings_hold(p.get_int(SETTINGS_GLOBAL_SECTION, key, 0), 0, 65535));
         },
     .write = [] { return std::to_string(gamma_value); }},
};

// One key of a window's section. Numbers are held to lo..hi as they are read.
struct window_key {
    const char* name;
    // The first flag is for window 0 and the second for the other windows, both used only when
    // settings_manage_all is off.
    bool terminal_manages_main = false, terminal_manages_sub = false;
    s32 lo, hi;
    // Each row sets exactly one of these three pointers. window_key_value falls through to
    // flag_field without testing it, so a row with none set would dereference a null member
    // pointer.
    s32 window_record::*s32_field = nullptr;
    u32 window_record::*u32_field = nullptr;
    byte window_record::*flag_field = nullptr;
};

const window_key window_keys[] = {
    {.name = "Visible",
     .terminal_manages_main = true,
     .terminal_manages_sub = true,
     .lo = 0,
     .hi = 1,
     .flag_field = &window_record::visible},
    {.name = "Perfect", .lo = 0, .hi = 1, .flag_field = &window_record::perfect},
    {.name = "Bizarre", .lo = 0, .hi = 1, .flag_field = &window_record::bizarre},
    {.name = "TileWid",
     .lo = SETTINGS_TILE_MIN,
     .hi = SETTINGS_TILE_MAX,
     .u32_field = &window_record::tile_wid},
    {.name = "TileHgt",
     .lo = SETTINGS_TILE_MIN,
     .hi = SETTINGS_TILE_MAX,
     .u32_field = &window_record::tile_hgt},
    {.name = "NumCols",
     .terminal_manages_sub = true,
     .lo = 0,
     .hi = TERM_SIZE_MAX,
     .u32_field = &window_record::cols},
    {.name = "NumRows",
     .terminal_manages_sub = true,
     .lo = 0,
     .hi = TERM_SIZE_MAX,
     .u32_field = &window_record::rows},
    {.name = "PositionX", .lo = -32768, .hi = 32767, .s32_field = &window_record::pos_x},
    {.name = "PositionY", .lo = -32768, .hi = 32767, .s32_field = &window_record::pos_y},
};

// Returns 64 bits because the fields are a mix of signed and unsigned 32-bit numbers, and both
// must fit.
s64 window_key_value(const window_key& k, const window_record& w) {
    if (k.s32_field) return w.*k.s32_field;
    if (k.u32_field) return w.*k.u32_field;
    return w.*k.flag_field;
}

void window_key_store(const window_key& k, window_record* w, s32 v) {
    if (k.s32_field) w->*k.s32_field = v;
    // The cast cannot turn a negative number into a huge one, because the rows with a u32 field
    // have a lower bound of 0 or 1.
    if (k.u32_field) w->*k.u32_field = static_cast<u32>(v);
    if (k.flag_field) w->*k.flag_field = v != 0;
}

std::string window_section(int i) {
    char name[16];
    std::snprintf(name, sizeof(name), "Term-%d", i);
    return name;
}

// The font first: its name gives the defaults of the tile size.
void window_read_font(const profile_file& p, const char* section, window_record* w) {
    std::string value = p.get_string(section, "Font", SETTINGS_DEFAULT_FONT);
    if (value.size() > 127) value.resize(127);
    u32 wid = 0, hgt = 0;
    std::string base = parse_font_name(value.c_str(), &wid, &hgt);
    // The record owns font_wanted, so the old string is released before the new copy takes its
    // place.
    string_release(w->font_wanted);
    w->font_wanted = string_dup(base.c_str());
    w->tile_wid = settings_hold_tile(wid);
    w->tile_hgt = settings_hold_tile(hgt);
}

void window_read(const profile_file& p, int i) {
    window_record* w = &window_records[i];
    std::string section = window_section(i);
    window_read_font(p, section.c_str(), w);
    for (const window_key& k : window_keys) {
        // The record's present value is the fallback, which is why the font is read first: with
        // Font 8X13.FON and no TileWid the width stays 8, while TileWid=100 is held to 64.
        s32 v = p.get_int(section.c_str(), k.name, static_cast<s32>(window_key_value(k, *w)));
        window_key_store(k, w, settings_hold(v, k.lo, k.hi));
    }
}

// With settings_manage_all off, window 0 saves only Visible, and the other windows save Visible,
// NumCols and NumRows.
bool window_key_managed(const window_key& k, int i) {
    return settings_manage_all || (i == 0 ? k.terminal_manages_main : k.terminal_manages_sub);
}

void window_write(profile_file* p, int i) {
    // Where the window is now, as the window system has it (the player may have moved it).
    window_record w = window_records[i];
    // The position goes into the local copy, so saving does not alter the live record.
    backend_current()->window_position(w.window_handle, &w.pos_x, &w.pos_y);
    std::string section = window_section(i);
    if (settings_manage_all)
        p->set(section.c_str(), "Font", w.font_file && w.font_file[0] ? w.font_file : SETTINGS_DEFAULT_FONT);
    for (const window_key& k : window_keys)
        if (window_key_managed(k, i)) p->set(section.c_str(), k.name, std::to_string(window_key_value(k, w)));
}

// The chat server is read from the global section and never written: the file keeps what it says.
void read_chat_server(const profile_file& p) {
    const irc_server_settings& now = irc_settings();
    // Current values serve as fallbacks, so a key missing from the file leaves that part of the
    // server settings as it is.
    const std::string host = p.get_string(SETTINGS_GLOBAL_SECTION, "IRCServer", now.host);
    const s32 port = p.get_int(SETTINGS_GLOBAL_SECTION, "IRCPort", now.port);
    const std::string channel = p.get_string(SETTINGS_GLOBAL_SECTION, "IRCChannel", now.channel);
    irc_settings_set(host.c_str(), port, channel.c_str());
}

} // namespace

u32 settings_hold_tile(s64 size) {
    return static_cast<u32>(settings_hold(size, SETTINGS_TILE_MIN, SETTINGS_TILE_MAX));
}

std::string parse_font_name(const char* name, u32* width, u32* height) {
    const char* base = name;
    // Ends just past the last separator of either kind, or the colon of a drive:
    // "C:\fonts\8x13.fon" leaves "8x13.fon", which becomes "8X13.FON" with width 8 and height 13.
    for (const char* c = name; *c; c++)
        if (*c == ':' || *c == '\\' || *c == '/') base = c + 1;
    std::string out = base;
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The numbers are read with a bound, so a long run of digits gives a large size, never an overflow.
    auto number = [](const char* s) {
        u32 n = 0;
        // The bound is tested before each digit, so at most six significant digits are taken and
        // the largest result is 999999.
        while (std::isdigit(static_cast<unsigned char>(*s)) && n < 100000)
            n = n * 10 + static_cast<u32>(*s++ - '0');
        return n;
    };
    *width = number(out.c_str());
    // Upper case was made first so that a small x is found too. In a name like FIXED.FON the X has
    // no digits after it, and the height is 0.
    size_t x = out.find('X');
    *height = x == std::string::npos ? 0 : number(out.c_str() + x + 1);
    return out;
}

void load_settings() {
    profile_file p;
    if (ini_file.empty()) return;
    profile_load how = p.load(ini_file.c_str());
    if (how == profile_load::refused)
        format_log("The settings file %s is not a plain file of at most %d bytes; it is neither read nor "
                   "written.",
                   ini_file.c_str(), PROFILE_FILE_MAX);
    // A file that does not exist also ends here, leaving the settings as they were.
    if (how != profile_load::read) return;
    for (const global_key& k : global_keys)
        k.read(p, k.name);
    read_chat_server(p);
    for (int i = 0; i < TERM_WINDOWS_MAX; i++)
        window_read(p, i);
}

bool save_settings() {
    // Having no settings file is not a failure.
    if (ini_file.empty()) return true;
    // Read again, so lines written by hand since the start (and unknown keys) are kept.
    profile_file p;
    // Never written over: a device would be replaced by a plain file, a huge file by a few lines.
    if (p.load(ini_file.c_str()) == profile_load::refused) return false;
    p.add_section_first(SETTINGS_GLOBAL_SECTION);
    for (const global_key& k : global_keys)
        if (settings_manage_all || k.terminal_manages) p.set(SETTINGS_GLOBAL_SECTION, k.name, k.write());
    for (int i = 0; i < TERM_WINDOWS_MAX; i++)
        if (window_records[i].window_handle >= 0) window_write(&p, i);
    return p.save(ini_file.c_str());
}
