// Opening SDL2 and FreeType with dlopen and filling the window backend's function tables.
#include "platform/window_libraries.h"

#include <dlfcn.h>

// Opens SDL2 and FreeType at run time and resolves the functions the window backend calls into two
// tables. window_libraries_open runs load_once a single time, which passes these global tables to
// window_libraries_load. That opens both libraries, then fills the tables through look_up, and
// either succeeds as a whole or empties both tables and closes what it opened. Calls through a
// table are valid only after a successful load.
sdl_function_table sdl_api;
freetype_function_table freetype_api;

const char* const sdl_library_soname = "libSDL2-2.0.so.0";
const char* const freetype_library_soname = "libfreetype.so.6";

namespace {

// Looks one function up; the name of the first missing one is kept for the message.
template <typename F> bool look_up(void* library, const char* name, F* out, std::string* missing) {
    *out = reinterpret_cast<F>(dlsym(library, name));
    // Only the first name is kept, so one message names one function.
    if (!*out && missing->empty()) *missing = name;
    return *out != nullptr;
}

bool fill_sdl(void* library, sdl_function_table* table, std::string* missing) {
    bool ok = true;
// look_up stands left of the &&, so the remaining functions are still looked up after a miss. The
// name Init becomes the symbol "SDL_Init".
#define VYRE_SDL_LOOK_UP(name) ok = look_up(library, "SDL_" #name, &table->name, missing) && ok;
    VYRE_SDL_FUNCTIONS(VYRE_SDL_LOOK_UP)
#undef VYRE_SDL_LOOK_UP
    return ok;
}

bool fill_freetype(void* library, freetype_function_table* table, std::string* missing) {
    bool ok = true;
#define VYRE_FREETYPE_LOOK_UP(name) ok = look_up(library, "FT_" #name, &table->name, missing) && ok;
    VYRE_FREETYPE_FUNCTIONS(VYRE_FREETYPE_LOOK_UP)
#undef VYRE_FREETYPE_LOOK_UP
    return ok;
}

std::string open_failure(const char* soname) {
    // dlerror clears the error it returns, so it is read once, directly after the failed dlopen.
    // It may be null, which a std::string cannot be built from.
    const char* error = dlerror();
    return std::string("The window needs ") + soname + ", which cannot be loaded (" +
           (error ? error : "no reason given") + ").";
}

struct open_result {
    bool ok;
    std::string why_not;
};

open_result load_once() {
    open_result result;
    result.ok = window_libraries_load(sdl_library_soname, freetype_library_soname, &sdl_api, &freetype_api,
                                      &result.why_not);
    return result;
}

} // namespace

bool window_libraries_load(const char* sdl_soname, const char* freetype_soname, sdl_function_table* sdl,
                           freetype_function_table* freetype, std::string* why_not) {
    *sdl = sdl_function_table{};
    *freetype = freetype_function_table{};
    // RTLD_LOCAL: nothing else in the program resolves against them by accident.
    void* sdl_library = dlopen(sdl_soname, RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call.
    if (!sdl_library) {
        *why_not = open_failure(sdl_soname);
        return false;
    }
    void* freetype_library = dlopen(freetype_soname, RTLD_NOW | RTLD_LOCAL);
    if (!freetype_library) {
        *why_not = open_failure(freetype_soname);
        dlclose(sdl_library);
        return false;
    }
    std::string missing;
    // A miss in SDL skips the FreeType table, so missing then names an SDL function.
    if (!fill_sdl(sdl_library, sdl, &missing) || !fill_freetype(freetype_library, freetype, &missing)) {
        *why_not = "The window's libraries lack " + missing + ": they are older than the ones it was built for.";
        *sdl = sdl_function_table{};
        *freetype = freetype_function_table{};
        // The tables are emptied first, so no entry is left pointing into a closed library.
        dlclose(freetype_library);
        dlclose(sdl_library);
        return false;
    }
    // Kept open to the end: the tables point into them.
    why_not->clear();
    return true;
}

bool window_libraries_open(std::string* why_not) {
    // A static local is initialised once, even with several threads calling. A failure is kept as
    // well: there is no second try.
    static const open_result result = load_once();
    if (why_not) *why_not = result.why_not;
    return result.ok;
}
