// The window's libraries opened at run time: what a missing or too old library gives, and the real ones.
#include <gtest/gtest.h>

#include <string>

#include "platform/window_libraries.h"

namespace {

// Every entry of both tables filled (true) or every one empty (false).
bool tables_are(const sdl_function_table& sdl, const freetype_function_table& freetype, bool filled) {
    bool all = true;
#define VYRE_CHECK_SDL(name) all = all && ((sdl.name != nullptr) == filled);
#define VYRE_CHECK_FREETYPE(name) all = all && ((freetype.name != nullptr) == filled);
    VYRE_SDL_FUNCTIONS(VYRE_CHECK_SDL)
    VYRE_FREETYPE_FUNCTIONS(VYRE_CHECK_FREETYPE)
#undef VYRE_CHECK_SDL
#undef VYRE_CHECK_FREETYPE
    return all;
}

} // namespace

// A machine without the window's libraries (or with older ones) gets a message naming what is missing
// and empty tables, so nothing calls through a null entry: holds shut a start that crashes instead.
TEST(window_libraries, a_missing_or_older_library_is_named_and_fills_nothing) {
    struct load_case {
        const char* what;
        const char* sdl;
        const char* freetype;
        const char* named; // in the message
    };
    const load_case cases[] = {
        {"no SDL2", "libvyre-no-such-sdl.so.0", freetype_library_soname, "libvyre-no-such-sdl.so.0"},
        {"no FreeType", sdl_library_soname, "libvyre-no-such-freetype.so.6", "libvyre-no-such-freetype.so.6"},
        {"a library without SDL's functions", "libm.so.6", freetype_library_soname, "SDL_Init"},
        {"a library without FreeType's functions", sdl_library_soname, "libm.so.6", "FT_Init_FreeType"},
    };
    for (const load_case& c : cases) {
        SCOPED_TRACE(c.what);
        sdl_function_table sdl;
        freetype_function_table freetype;
        sdl.Init = sdl_api.Init; // left over from before: must be cleared
        std::string why_not;
        EXPECT_FALSE(window_libraries_load(c.sdl, c.freetype, &sdl, &freetype, &why_not));
        EXPECT_NE(why_not.find(c.named), std::string::npos) << why_not;
        EXPECT_TRUE(tables_are(sdl, freetype, false));
    }
}

TEST(window_libraries, debians_libraries_fill_every_entry) {
    sdl_function_table sdl;
    freetype_function_table freetype;
    std::string why_not = "left over";
    ASSERT_TRUE(window_libraries_load(sdl_library_soname, freetype_library_soname, &sdl, &freetype, &why_not));
    EXPECT_EQ(why_not, "");
    EXPECT_TRUE(tables_are(sdl, freetype, true));
    ASSERT_TRUE(window_libraries_open());
    EXPECT_EQ(sdl_api.GetTicks, sdl.GetTicks); // the one copy the tests' own SDL calls reach too
}
