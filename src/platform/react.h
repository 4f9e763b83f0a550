// The front end's answers to changed settings (colours with gamma, sound, the graphics mode and its
// tiles, window sizes) and to sound requests.
#pragma once

#include <string>

#include "foundation/types.h"
#include "platform/bitmap_reader.h"

#define SOUND_NAMES_MAX 65

// Whether the backend in use draws pixels. Only such a backend loads tiles; the others keep the graphics
// mode asked for (and write it back) without ever taking it up, so the map stays in characters.
extern bool react_draws_pixels;
// The colour each engine colour is drawn in, 0x00RRGGBB, gamma-corrected.
extern u32 win_colour[256];
extern byte graphics_in_effect;
extern bool8 sound_in_effect;
// The loaded tile and mask bitmaps and the size of one tile in them.
extern dib_image tile_image, mask_image;
extern int tile_src_wid, tile_src_hgt;
// The sound names by number (entry 0 is empty) and the files found for them.
extern const char* const sound_names[SOUND_NAMES_MAX];
extern std::string sound_files[SOUND_NAMES_MAX];

// Brings colours, sound, graphics and the terminals' sizes in line with what is asked for. Returns 0.
int react_to_settings();
// The colours of the colour table through the gamma table into win_colour; true when any changed.
bool react_colours();
// TRUE: every display here shows colours directly, so no palette is ever needed.
bool build_palette();
// Loads the tile (and mask) bitmap of graphics_requested; returns the mode, 0 on failure (logged).
int load_tiles();
// Finds the sound files once. Returns TRUE.
bool find_sound_files();
// Plays sound n; 1 when no sound is in effect or none is known by that number.
int play_sound_file(int n);
