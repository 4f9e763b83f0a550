// SDL2 and FreeType, opened at run time by their sonames only when the window front end is chosen, so a
// terminal or scripted run (and --help) never pays for mapping them and the libraries they bring. The
// headers still describe every function; each one the window backend calls is looked up into a table.
#pragma once

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

// The SDL2 functions the window backend calls, without their "SDL_" prefix.
#define VYRE_SDL_FUNCTIONS(X)                                                                               \
    X(Init) X(InitSubSystem) X(WasInit) X(Quit) X(GetError) X(StartTextInput) X(CreateWindow)               \
    X(DestroyWindow) X(GetWindowID) X(ShowWindow) X(HideWindow) X(SetWindowSize) X(GetWindowPosition)       \
    X(SetWindowTitle) X(SetWindowMinimumSize) X(SetWindowMaximumSize) X(ShowSimpleMessageBox)              \
    X(CreateRGBSurfaceWithFormatFrom) X(UpperBlit) X(FreeSurface) X(GetWindowSurface)                     \
    X(UpdateWindowSurface) X(UpdateWindowSurfaceRects) X(IntersectRect) X(GetTicks) X(Delay) X(WaitEvent) \
    X(PollEvent) X(OpenAudioDevice) X(CloseAudioDevice) X(PauseAudioDevice) X(NewAudioStream)             \
    X(AudioStreamPut) X(AudioStreamFlush) X(AudioStreamAvailable) X(AudioStreamGet) X(FreeAudioStream)     \
    X(ClearQueuedAudio) X(QueueAudio) X(LoadWAV_RW) X(RWFromFile) X(FreeWAV) X(GetNumVideoDisplays)      \
    X(GetDisplayUsableBounds) X(GetDisplayBounds)

// The FreeType functions the fonts use, without their "FT_" prefix.
#define VYRE_FREETYPE_FUNCTIONS(X)                                                                          \
    X(Init_FreeType) X(New_Face) X(Done_Face) X(Select_Size) X(Set_Pixel_Sizes) X(Get_Char_Index)          \
    X(Load_Glyph) X(Select_Charmap) X(Set_Charmap)

#define VYRE_SDL_ENTRY(name) decltype(&::SDL_##name) name = nullptr;
#define VYRE_FREETYPE_ENTRY(name) decltype(&::FT_##name) name = nullptr;

struct sdl_function_table {
    VYRE_SDL_FUNCTIONS(VYRE_SDL_ENTRY)
};
struct freetype_function_table {
    VYRE_FREETYPE_FUNCTIONS(VYRE_FREETYPE_ENTRY)
};

#undef VYRE_SDL_ENTRY
#undef VYRE_FREETYPE_ENTRY

// Filled by window_libraries_open; every entry is null before that, and after a failed open.
extern sdl_function_table sdl_api;
extern freetype_function_table freetype_api;

// The sonames opened: Debian's runtime packages of the libraries the window was built against.
extern const char* const sdl_library_soname;
extern const char* const freetype_library_soname;

// Opens the two libraries by these names and fills the two tables; false (both tables left empty, the
// libraries closed) when a library or one of its functions is missing: `why_not` says which.
bool window_libraries_load(const char* sdl_soname, const char* freetype_soname, sdl_function_table* sdl,
                           freetype_function_table* freetype, std::string* why_not);

// Loads sdl_api and freetype_api once; later calls give the first call's answer.
bool window_libraries_open(std::string* why_not = nullptr);
