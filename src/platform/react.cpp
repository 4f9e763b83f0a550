// Reacting to changed settings: colours through the gamma table, sound files, tile bitmaps and the
// terminals' sizes; and playing sounds.
#include "platform/react.h"

#include "foundation/colors.h"
#include "foundation/exits.h"
#include "foundation/format.h"
#include "foundation/gamma.h"
#include "foundation/term.h"
#include "objects/flavors.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/front_end.h"
#include "platform/missing_tiles.h"
#include "platform/system_names.h"
#include "platform/term_windows.h"
#include "platform/xtra_paths.h"

// Compares the settings asked for with those in effect and does the costly work only where they
// differ. react_to_settings takes colours, sound, graphics and terminal sizes in that order, and
// the in-effect variables serve as its memory between calls. Switching graphics goes through
// load_tiles, which fills the shared bitmaps and tile size; switching sound on fills the table of
// paths that play_sound_file later reads. A mode that cannot be loaded falls back to no graphics.
bool react_draws_pixels = false;
u32 win_colour[256];
byte graphics_in_effect = 0;
bool8 sound_in_effect = FALSE;
dib_image tile_image, mask_image;
int tile_src_wid = 0, tile_src_hgt = 0;
std::string sound_files[SOUND_NAMES_MAX];

const char* const sound_names[SOUND_NAMES_MAX] = {
    "",         "hit",     "miss",   "flee",   "drop",     "kill",     "level",    "death",  "study",
    "teleport", "shoot",   "quaff",  "zap",    "walk",     "tpother",  "hitwall",  "eat",    "store1",
    "store2",   "store3",  "store4", "dig",    "opendoor", "shutdoor", "tplevel",  "scroll", "buy",
    "sell",     "warn",    "rocket", "n_kill", "u_kill",   "quest",    "heal",     "x_heal", "bite",
    "claw",     "m_spell", "summon", "breath", "ball",     "m_heal",   "atkspell", "evil",   "touch",
    "sting",    "crush",   "slime",  "wail",   "winner",   "fire",     "acid",     "elec",   "cold",
    "illegal",  "fail",    "wakeup", "invuln", "fall",     "pain",     "destitem", "moan",   "show",
    "unused",   "explode",
};

namespace {

// Starts at 0 with gamma_active false, which agree: a gamma of 0 means uncorrected colours and no
// table.
u16 gamma_applied = 0;
bool gamma_active = false;
// The folder the sound files were last looked for in; found again when the folder changes.
bool sound_files_found = false;
std::string sound_files_dir;

} // namespace

bool react_colours() {
    // The table is rebuilt only when the gamma value changes, but the colours below are compared
    // on every call, since color_table may change by itself.
    if (gamma_value != gamma_applied) {
        gamma_active = false;
        if (gamma_value != 0) {
            gamma_table_init(gamma_value);
            gamma_active = true;
        }
        gamma_applied = gamma_value;
    }
    bool changed = false;
    for (int i = 0; i < 256; i++) {
        // The components are entries 1 to 3 of a row; entry 0 is not part of the colour.
        byte rgb[3] = {color_table[i][1], color_table[i][2], color_table[i][3]};
        if (gamma_active)
            for (byte& v : rgb)
                v = gamma_table[v];
        // Red 255, green 128 and blue 0 pack to 0x00FF8000.
        u32 colour = static_cast<u32>(rgb[0]) << 16 | static_cast<u32>(rgb[1]) << 8 | rgb[2];
        if (colour != win_colour[i]) {
            win_colour[i] = colour;
            changed = true;
        }
    }
    return changed;
}

namespace {

void react_graphics() {
    if (graphics_requested == graphics_in_effect) return;
    // Only a backend that draws pixels shows tiles; the others keep the request for the one that does.
    if (!react_draws_pixels) return;
    // On failure the request itself is cleared. Otherwise it would still differ from the mode in
    // effect, and each later call would try the load again.
    if (graphics_requested != 0 && load_tiles() == 0) {
        log_line("Cannot initialize graphics!");
        graphics_requested = 0;
    }
    graphics_in_effect = graphics_requested;
    graphics_on = graphics_in_effect != 0;
    // load_tiles sets this name before it reads any bitmap, so a failed load has to be undone here
    // as well as a switch to no graphics.
    if (!graphics_in_effect) OSTVALE_GRAF = "";
    // Every later reload of the visuals (the game's start, the visuals menu) meets the sheet too.
    reset_visuals_hook = [] { missing_tiles_to_text(); };
    reset_visuals();
}

void react_sizes() {
    // Term_set_size and Term_redraw take no terminal and work on the selected one, so each
    // terminal is selected in turn and the earlier one is put back afterwards.
    term_type* old = Term;
    for (window_record& w : window_records) {
        if (!w.term.shown) continue;
        if (w.term.width == static_cast<int>(w.cols) && w.term.height == static_cast<int>(w.rows)) continue;
        Term_select(&w.term);
        Term_set_size(static_cast<int>(w.cols), static_cast<int>(w.rows));
        Term_redraw();
        Term_select(old);
    }
}

struct graphics_mode {
    const char* tiles;
    int size;
    const char* mask;
    const char* graf;
};

// Indexed by graphics_requested, so the order of the rows is the numbering of the modes. Mode 2,
// for example, reads 16X16.BMP with mask.bmp in tiles of 16 by 16; a null mask means that none is
// read.
const graphics_mode graphics_modes[4] = {
    {.tiles = nullptr, .size = 0, .mask = nullptr, .graf = ""},
    {.tiles = "8X8.BMP", .size = 8, .mask = nullptr, .graf = "old"},
    {.tiles = "16X16.BMP", .size = 16, .mask = "mask.bmp", .graf = "new"},
    {.tiles = "32X32.BMP", .size = 32, .mask = "mask32.bmp", .graf = "brannoc"},
};

bool react_read_bitmap(const char* name, dib_image* image) {
    std::string path = xtra_find_file(graf_dir, name);
    // When the search finds nothing, the plain path is tried all the same, so a missing file ends
    // in the same logged failure as an unreadable one.
    if (path.empty()) path = graf_dir + "/" + name;
    if (read_dib(0, path.c_str(), image)) return true;
    format_log("Cannot read bitmap file '%s'", name);
    return false;
}

} // namespace

int react_to_settings() {
    if (react_colours()) build_palette();
    if (sound_requested != sound_in_effect) {
        // The paths are looked up before sound takes effect, so play_sound_file does not see it on
        // with an unfilled table.
        if (sound_requested) find_sound_files();
        sound_in_effect = sound_requested;
    }
    react_graphics();
    react_sizes();
    return 0;
}

bool build_palette() {
    return true;
}

int load_tiles() {
    // 0 doubles as "no mode" and "failed"; the check also keeps the index below within the table.
    if (graphics_requested < 1 || graphics_requested > 3) return 0;
    const graphics_mode& m = graphics_modes[graphics_requested];
    OSTVALE_GRAF = m.graf;
    if (!react_read_bitmap(m.tiles, &tile_image)) return 0;
    tile_src_wid = tile_src_hgt = m.size;
    if (m.mask && !react_read_bitmap(m.mask, &mask_image)) return 0;
    if (!build_palette()) {
        log_line("Cannot activate palette!");
        return 0;
    }
    return graphics_requested;
}

bool find_sound_files() {
    // The result is kept per folder: files added to or removed from the same folder later are not
    // noticed until sound_dir changes.
    if (sound_files_found && sound_files_dir == sound_dir) return true;
    sound_files_found = true;
    sound_files_dir = sound_dir;
    for (int n = 1; n < SOUND_NAMES_MAX; n++) {
        std::string path = sound_dir + "/" + sound_names[n] + ".wav";
        // A missing file stores an empty path, which clears one left from the previous folder and
        // makes play_sound_file return 1 for that number.
        sound_files[n] = is_regular_file(path.c_str()) ? path : std::string();
    }
    return true;
}

int play_sound_file(int n) {
    // The range is checked before the table is indexed; the empty path of entry 0 makes sound 0
    // return 1 too.
    if (!sound_in_effect || n < 0 || n >= SOUND_NAMES_MAX || sound_files[n].empty()) return 1;
    return backend_current()->play_wav(sound_files[n].c_str()) ? 0 : 1;
}
