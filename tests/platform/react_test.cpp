// REACT: colours recomputed through the gamma table only when something changed, a graphics mode whose
// files are missing falling back to text, and sounds cutting each other off on the audio device.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "foundation/colors.h"
#include "foundation/exits.h"
#include "foundation/gamma.h"
#include "foundation/term.h"
#include "objects/flavors.h"
#include "platform/display.h"
#include "platform/react.h"
#include "platform/system_names.h"
#include "platform/xtra_paths.h"
#include "support/bitmap_files.h"
#include "support/headless_session.h"
#include "support/temp_dir.h"
#include "support/window_session.h"

namespace {

// Filled by log_into while it is installed as log_hook. It is shared across calls, so a test has
// to clear it before each step whose messages it compares.
std::vector<std::string> logged;

void log_into(const char* text) {
    logged.emplace_back(text ? text : "");
}

TEST(react, gamma_recomputes_the_colours_once) {
    headless_session session;
    // A grey ramp: entry i has i in all three channels, so with no gamma its colour is i repeated,
    // as 200 gives 0xC8C8C8.
    for (int i = 0; i < 256; i++)
        color_table[i][1] = color_table[i][2] = color_table[i][3] = static_cast<byte>(i);
    gamma_value = 0;
    // The result is not checked here, because whether anything changed depends on the state left
    // before this test; the next call must report no change.
    react_colours();
    EXPECT_EQ(win_colour[200], 0xC8C8C8u) << "no gamma: the table's own values";
    EXPECT_FALSE(react_colours()) << "nothing changed: nothing recomputed";
    gamma_value = 200;
    Term_xtra(TERM_XTRA_REACT, 0);
    // Builds the table here to derive the expected values from it, independently of what the react
    // call left there.
    gamma_table_init(200);
    for (int i : {1, 100, 200, 255}) {
        SCOPED_TRACE(i);
        byte v = gamma_table[i];
        EXPECT_EQ(win_colour[i], static_cast<u32>(v) << 16 | static_cast<u32>(v) << 8 | v);
    }
    EXPECT_NE(win_colour[100], 0x646464u);
    // False shows that the Term_xtra call above already did the recomputing for gamma 200.
    EXPECT_FALSE(react_colours());
    gamma_value = 0;
    EXPECT_TRUE(react_colours());
    EXPECT_EQ(win_colour[100], 0x646464u);
}

// Each mode reads its files from the picture folder; one that is missing names the file and leaves the
// map in characters.
TEST(react, graphics_without_their_files_fall_back_to_text) {
    temp_dir graf;
    headless_session session;
    graf_dir = graf.path;
    // Two 8x8 tiles side by side: 16 * 8 = 128 pixels of one colour.
    graf.write("8X8.BMP", bitmap_rgb(16, 8, std::vector<u32>(128, 0x336699)));
    graf.write("16x16.bmp", bitmap_rgb(32, 16, std::vector<u32>(512, 0x336699))); // found in any case
    react_draws_pixels = true;
    exit_hook_fn old_log = log_hook;
    log_hook = log_into;
    struct mode_case {
        int mode;
        std::vector<std::string> messages;
        byte in_effect;
        const char* graf;
    } cases[] = {
        {2, {"Cannot read bitmap file 'mask.bmp'", "Cannot initialize graphics!"}, 0, ""},
        {3, {"Cannot read bitmap file '32X32.BMP'", "Cannot initialize graphics!"}, 0, ""},
        {1, {}, 1, "old"},
        {0, {}, 0, ""},
    };
    // The order matters: both failing modes run before the one that loads, and mode 0 comes last
    // to switch graphics off again.
    for (const mode_case& c : cases) {
        SCOPED_TRACE(c.mode);
        logged.clear();
        graphics_requested = static_cast<byte>(c.mode);
        react_to_settings();
        EXPECT_EQ(logged, c.messages);
        // A failed mode also resets the request itself to 0, not just the mode in effect.
        EXPECT_EQ(graphics_requested, c.in_effect);
        EXPECT_EQ(graphics_in_effect, c.in_effect);
        EXPECT_EQ(graphics_on, c.in_effect != 0);
        EXPECT_STREQ(OSTVALE_GRAF, c.graf);
    }
    // Still the width from mode 1, since the switch to mode 0 afterwards does not reset it.
    EXPECT_EQ(tile_src_wid, 8);
    // A terminal keeps the mode asked for without taking it up.
    react_draws_pixels = false;
    graphics_requested = 1;
    react_to_settings();
    EXPECT_EQ(graphics_in_effect, 0);
    EXPECT_EQ(graphics_requested, 1);
    graphics_requested = 0;
    // These are globals that outlive the test, so the hook, folder and images are put back for
    // whatever runs next.
    log_hook = old_log;
    graf_dir.clear();
    tile_image = mask_image = dib_image{};
}

// A mono 16-bit WAV of n samples of one value.
std::string wav_of(int samples, Sint16 value, int rate = 11025) {
    std::string data;
    for (int i = 0; i < samples; i++) {
        // Low byte first, as WAV requires: -7000 is 0xE4A8 and is stored as A8 E4.
        data.push_back(static_cast<char>(value & 0xFF));
        data.push_back(static_cast<char>((value >> 8) & 0xFF));
    }
    auto u32le = [](u32 v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; i++)
            s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    // The explicit length 4 keeps the zero bytes, at which a plain C string would end. The byte
    // rate is rate * 2, for one channel of two bytes.
    std::string fmt = u32le(16) + std::string("\x01\x00\x01\x00", 4) + u32le(static_cast<u32>(rate)) +
                      u32le(static_cast<u32>(rate * 2)) + std::string("\x02\x00\x10\x00", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36, plus the samples.
    return "RIFF" + u32le(static_cast<u32>(36 + data.size())) + "WAVEfmt " + fmt + "data" +
           u32le(static_cast<u32>(data.size())) + data;
}

TEST(react, a_new_sound_replaces_the_one_playing) {
    temp_dir dir;
    std::string disk = dir.file("played.raw");
    // Declared after the temp_dir, so it is destroyed first, while the folder holding its output
    // still exists.
    window_session win("disk", disk.c_str());
    sound_dir = dir.path;
    dir.write("hit.wav", wav_of(11025 * 4, 3000)); // four seconds
    dir.write("miss.wav", wav_of(1102, -7000));    // a tenth of one
    EXPECT_EQ(Term_xtra(TERM_XTRA_SOUND, 1), 1) << "no sound before it is turned on";
    sound_requested = TRUE;
    // The folder, its files and the request must be in place by now, as this call looks up the
    // sound files.
    Term_xtra(TERM_XTRA_REACT, 0);
    EXPECT_EQ(sound_files[1], dir.file("hit.wav"));
    EXPECT_EQ(sound_files[2], dir.file("miss.wav"));
    EXPECT_TRUE(sound_files[3].empty()) << "a missing file is silent";
    EXPECT_EQ(Term_xtra(TERM_XTRA_SOUND, 3), 1);
    EXPECT_EQ(Term_xtra(TERM_XTRA_SOUND, 65), 1);
    EXPECT_EQ(Term_xtra(TERM_XTRA_SOUND, -1), 1);
    ASSERT_EQ(Term_xtra(TERM_XTRA_SOUND, 1), 0);
    SDL_AudioDeviceID device = win.backend.audio_device();
    ASSERT_NE(device, 0u);
    Uint32 long_queue = SDL_GetQueuedAudioSize(device);
    ASSERT_EQ(Term_xtra(TERM_XTRA_SOUND, 2), 0);
    Uint32 short_queue = SDL_GetQueuedAudioSize(device);
    // The short sound has about a fortieth of the long one's samples (1102 against 44100), so a
    // tenth leaves ample margin, while appending would have made the queue longer.
    EXPECT_LT(short_queue, long_queue / 10) << "the long sound was dropped, not played after";
    // The disk driver writes what it plays: the short sound's samples come out.
    for (int i = 0; i < 200 && SDL_GetQueuedAudioSize(device) > 0; i++)
        SDL_Delay(10);
    // An empty queue only means the device has taken the data; the last buffer may still be on its
    // way to the file.
    SDL_Delay(100);
    std::ifstream in(disk, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string played = all.str();
    bool found = false;
    for (size_t i = 0; i + 1 < played.size() && !found; i += 2) {
        // The casts to byte stop a char such as 0xA8 from being sign-extended and spoiling the
        // high byte.
        Sint16 v = static_cast<Sint16>(static_cast<byte>(played[i]) | static_cast<byte>(played[i + 1]) << 8);
        // The tolerance allows for small changes in conversion; the long sound's 3000 is far
        // outside it.
        found = std::abs(v + 7000) < 200;
    }
    EXPECT_TRUE(found) << played.size() << " bytes played";
    sound_requested = FALSE;
    sound_dir.clear();
}

} // namespace
