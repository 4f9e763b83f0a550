// Loading, sharing and choosing the windows' fonts.
#include "platform/term_fonts.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "foundation/memory.h"
#include "platform/font_face.h"
#include "platform/react.h"
#include "platform/settings.h"
#include "platform/term_windows.h"
#include "platform/xtra_paths.h"

namespace {

// Faces by the base name of their file; a face stays while a window's font_file names it.
std::map<std::string, std::shared_ptr<font_face>> loaded_faces;
// Indexed by window number. Each slot shares ownership with loaded_faces, so a face is freed only
// when the map entry and the slots holding it are all gone.
std::shared_ptr<font_face> window_faces[TERM_WINDOWS_MAX];

// Pointer subtraction, so the record must be an element of window_records; a copy of one would
// give a meaningless index.
int window_index(const window_record* window) {
    return static_cast<int>(window - window_records);
}

// The file is given up unless another window still uses it.
void term_font_release(window_record* window) {
    int i = window_index(window);
    window_faces[i].reset();
    if (!window->font_file) return;
    bool shared = false;
    // Names are compared as text, since each window holds its own copy of the name.
    for (const window_record& other : window_records)
        if (&other != window && other.font_file && std::string(other.font_file) == window->font_file)
            shared = true;
    // The erase reads font_file as its key, so it comes before the string is released.
    if (!shared) loaded_faces.erase(window->font_file);
    string_release(window->font_file);
    window->font_file = nullptr;
}

} // namespace

const font_face* term_font(int w) {
    return w >= 0 && w < TERM_WINDOWS_MAX ? window_faces[w].get() : nullptr;
}

// The old font goes first, so each failure below leaves the window without one. For the same
// reason path must not be the window's own font_file.
int set_term_font(window_record* window, const char* path) {
    term_font_release(window);
    if (!path) return 1;
    u32 wid = 0, hgt = 0;
    std::string base = parse_font_name(path, &wid, &hgt);
    // The size test guards the subtraction: a three-letter base would wrap around and make compare
    // throw. The ending must match in capitals.
    if (base.size() < 4 || base.compare(base.size() - 4, 4, ".FON") != 0) return 1;
    std::string dir = path;
    size_t slash = dir.find_last_of('/');
    dir = slash == std::string::npos ? "." : dir.substr(0, slash);
    std::string file = xtra_find_file(dir, base.c_str());
    if (file.empty()) return 1;
    // Indexing adds an empty entry for a new name, which the failure branch has to take out again.
    // The key leaves out the folder, so a base name already loaded is reused whatever folder path
    // names.
    std::shared_ptr<font_face>& face = loaded_faces[base];
    if (!face) face = font_face::open(file.c_str(), static_cast<int>(wid), static_cast<int>(hgt));
    if (!face) {
        loaded_faces.erase(base);
        return 1;
    }
    window_faces[window_index(window)] = face;
    window->font_file = string_dup(base.c_str());
    // A zero means the name gave no size, and the face's own measure is used.
    window->font_wid = wid ? settings_hold_tile(wid) : static_cast<u32>(face->width());
    window->font_hgt = hgt ? settings_hold_tile(hgt) : static_cast<u32>(face->height());
    return 0;
}

void term_font_perfect_tiles(window_record* window) {
    // Both limits must hold: a 5 x 10 font already takes 8 x 16 tiles.
    bool small = window->font_wid <= 5 && window->font_hgt <= 9;
    window->tile_wid = small ? 4 : 8;
    window->tile_hgt = small ? 8 : 16;
}

void term_font_graphics_tiles(window_record* window) {
    if (!graphics_in_effect) {
        if (window->perfect) return term_font_perfect_tiles(window);
        window->tile_wid = settings_hold_tile(window->font_wid);
        window->tile_hgt = settings_hold_tile(window->font_hgt);
        return;
    }
    // Each direction is decided alone: 16 x 8 source tiles with an 8 x 13 font ask for 16 x 13,
    // before settings_hold_tile.
    window->tile_wid = settings_hold_tile(std::max<s64>(tile_src_wid, window->font_wid));
    window->tile_hgt = settings_hold_tile(std::max<s64>(tile_src_hgt, window->font_hgt));
}

void choose_term_font(window_record* window) {
    std::string chosen;
    // Points into the record, so it is used only before set_term_font releases that string.
    const char* current = window->font_file ? window->font_file : "";
    if (!backend_current()->choose_file(font_dir.c_str(), ".FON", current, &chosen)) return;
    if (set_term_font(window, chosen.c_str()) != 0)
        set_term_font(window, (font_dir + "/" SETTINGS_DEFAULT_FONT).c_str());
    window->bizarre = FALSE;
    if (window->perfect) {
        term_font_perfect_tiles(window);
    } else {
        window->tile_wid = settings_hold_tile(window->font_wid);
        window->tile_hgt = settings_hold_tile(window->font_hgt);
    }
    // Fitting computes the pixel size that apply_window_size then sends to the backend.
    fit_window_size(window);
    apply_window_size(window);
}

// init_windows calls this before the windows are created; their handles are still -1, so
// apply_window_size returns at once and only the records change.
void term_fonts_load_all() {
    for (window_record& w : window_records) {
        std::string wanted = font_dir + "/" + (w.font_wanted ? w.font_wanted : SETTINGS_DEFAULT_FONT);
        if (set_term_font(&w, wanted.c_str()) != 0) {
            set_term_font(&w, (font_dir + "/" SETTINGS_DEFAULT_FONT).c_str());
            // These tiles replace the configured ones even when the default font loads.
            w.tile_wid = 8;
            w.tile_hgt = 13;
            w.perfect = w.bizarre = FALSE;
        }
        // Reached without a face only when the default failed too; the record still needs a cell
        // size for later tile computations.
        if (!term_font(window_index(&w))) {
            w.font_wid = 8;
            w.font_hgt = 13;
        }
        fit_window_size(&w);
        apply_window_size(&w);
    }
}
