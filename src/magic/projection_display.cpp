// How projections look. The colours flicker by random draws that are only for the eye, so they come
// from the display generator: a seeded game plays the same whether or not missiles are shown.
#include "magic/projection_display.h"

#include <cstring>

#include "cave/display_random.h"
#include "foundation/hooks.h"
#include "gamedata/options.h"
#include "gamedata/pref_tables.h"
#include "magic/effect_types.h"
#include "platform/system_names.h"

namespace {

// Turns an effect type into a display colour and then into a packed glyph for missiles and
// explosions. gf_color asks a script first and falls back to the colours of the picture set or of
// text mode; bolt_glyph joins that colour with the direction of the step to find an entry in the
// misc tables. Random picks are drawn afresh on every call, so one type may change colour from
// grid to grid, and a caller that needs one steady colour must keep the value it got.
const byte hue_sequence[15] = {4, 5, 6, 11, 3, 10, 12, 13, 14, 7, 15, 2, 1, 9, 8};

int r(int n) {
    return display_rand(n);
}

// The colour with the picture set "new" in use.
byte picture_set_colour(int typ) {
    switch (typ) {
    case GF_ELEC:
        return 2;
    case GF_POIS:
    case GF_UNBREATH:
        return 3;
    case GF_ACID:
    case GF_WAVE:
    case GF_WATER:
        return 4;
    case GF_COLD:
    case GF_ICE:
    case GF_DEATH:
        return 1;
    case GF_FIRE:
    case GF_METEOR:
    case GF_HOLY_FIRE:
    case GF_HELL_FIRE:
        return 0;
    case GF_MISSILE:
    case GF_ARROW:
    case GF_ROCKET:
        return 15;
    case GF_PLASMA:
        return 11;
    case GF_LITE:
    case GF_LITE_WEAK:
        return 6;
    case GF_DARK:
    case GF_DARK_WEAK:
    case GF_NETHER:
    case GF_DEATH_RAY:
        return 7;
    case GF_SHARDS:
        return 8;
    case GF_SOUND:
    case GF_FORCE:
    case GF_INERTIA:
    case GF_TIME:
    case GF_GRAVITY:
        return 9;
    case GF_PSI:
    case GF_PSI_DRAIN:
    case GF_TELEKINESIS:
    case GF_DOMINATION:
        return 9;
    case GF_CONFUSION:
        // Confusion picks among the first four hues (4, 5, 6, 11), chaos among all fifteen, and
        // nuke between 4 and 5; the other types have a fixed colour in this set.
        return random_hue_color(4);
    case GF_MANA:
        return 14;
    case GF_CHAOS:
        return random_hue_color(15);
    case GF_DISENCHANT:
    case GF_DISINTEGRATE:
        return 5;
    case GF_NEXUS:
        return 12;
    case GF_NUKE:
        return random_hue_color(2);
    default:
        return 1;
    }
}

// The colour in text mode; each rule draws as it goes.
byte text_colour(int typ) {
    switch (typ) {
    case GF_ELEC:
        // The second draw happens only when the first fails. With even draws that makes colour 1
        // come up 5 times in 7, colour 6 once in 14 and colour 14 three times in 14.
        return r(7) < 5 ? 1 : r(4) == 0 ? 6 : 14;
    case GF_POIS:
        return r(5) < 2 ? 13 : 5;
    case GF_ACID:
        return r(5) < 2 ? 11 : 13;
    case GF_COLD:
        return r(6) < 3 ? 1 : 9;
    case GF_FIRE:
        return r(6) < 3 ? 11 : r(4) == 0 ? 4 : 12;
    case GF_UNBREATH:
        return r(7) < 2 ? 13 : 5;
    case GF_MISSILE:
        return 2;
    case GF_ARROW:
        return 15;
    case GF_PLASMA:
        return r(5) == 0 ? 4 : 12;
    case GF_WAVE:
    case GF_WATER:
        return r(4) == 0 ? 14 : 6;
    case GF_LITE:
        return r(4) == 0 ? 3 : 11;
    case GF_DARK:
        return r(4) == 0 ? 0 : 8;
    case GF_LITE_WEAK:
        return r(3) == 0 ? 3 : 11;
    case GF_DARK_WEAK:
        return r(3) == 0 ? 0 : 8;
    case GF_SHARDS:
        return r(5) < 2 ? 7 : 2;
    case GF_SOUND:
        return r(4) == 0 ? 10 : 1;
    case GF_CONFUSION:
        return random_hue_color(4);
    case GF_FORCE:
        return r(5) < 2 ? 9 : 3;
    case GF_INERTIA:
        return r(5) < 2 ? 2 : 9;
    case GF_MANA:
        return r(5) == 0 ? 14 : 10;
    case GF_METEOR:
        return r(3) == 0 ? 4 : 7;
    case GF_ICE:
        return r(4) == 0 ? 14 : 1;
    case GF_CHAOS:
        return random_hue_color(15);
    case GF_NETHER:
        return r(4) == 0 ? 2 : 8;
    case GF_DISENCHANT:
        return r(5) == 0 ? 10 : 14;
    case GF_NEXUS:
        return r(5) < 2 ? 12 : 10;
    case GF_TIME:
        return r(2) == 0 ? 1 : 8;
    case GF_GRAVITY:
        return r(3) == 0 ? 15 : 7;
    case GF_ROCKET:
        return r(6) < 3 ? 12 : r(4) == 0 ? 4 : 15;
    case GF_NUKE:
        return random_hue_color(2);
    case GF_DEATH_RAY:
        return 8;
    case GF_HOLY_FIRE:
        return r(5) == 0 ? 3 : 1;
    case GF_HELL_FIRE:
        return r(6) == 0 ? 4 : 8;
    case GF_DISINTEGRATE:
        // Two times in three the result is 8; the rest is split evenly between 3 and 15.
        return r(3) != 0 ? 8 : r(2) == 0 ? 3 : 15;
    case GF_PSI:
    case GF_PSI_DRAIN:
    case GF_TELEKINESIS:
    case GF_DOMINATION:
        return r(3) != 0 ? 14 : 1;
    case GF_DEATH:
        return 8;
    default:
        return 1;
    }
}

// The null test has to come first, since strcmp must not be given a null pointer; with no name set
// the answer is false.
bool new_picture_set() {
    return OSTVALE_GRAF && !std::strcmp(OSTVALE_GRAF, "new");
}

} // namespace

byte random_hue_color(int max) {
    // The draw is shifted to start at 1, so a draw of 3 gives v = 4 and hue_sequence[3], which is
    // 11. The range test keeps a max above 15 from reading past the table; such a draw gives 1.
    int v = display_rand(max) + 1;
    return v >= 1 && v <= 15 ? hue_sequence[v - 1] : 1;
}

byte gf_color(int typ) {
    // Read once, so that the script is told about the same picture set that the fallback below
    // uses.
    bool picture_set = new_picture_set();
    // A script's colour is used only when it is one of the sixteen: it indexes the glyph tables.
    if (process_hooks_results(HOOK_GF_COLOR, "d", "(d,d)", typ, picture_set ? 1 : 0)) {
        // The range is tested on the full 32-bit value: after narrowing to a byte, 256 would pass
        // as colour 0. A result out of range falls through to the built-in colours.
        s32 c = hook_results[0].num;
        if (c >= 0 && c < 16) return static_cast<byte>(c);
    }
    if (picture_set) return picture_set_colour(typ);
    // Tested after the script and the picture set, so switching colour off affects text mode
    // alone.
    if (!use_color) return 1;
    return text_colour(typ);
}

u16 bolt_glyph(int y, int x, int ny, int nx, int typ) {
    int base;
    // Must be the first test, because a grid that does not move also satisfies every test below.
    // Each base starts a row of 16 entries, one per colour. A step up and right has ny - y = -1
    // and x - nx = -1 and takes 96; down and right takes 112. A step that is neither straight nor
    // diagonal shares row 48 with explosions.
    if (ny == y && nx == x)
        base = 48;
    else if (nx == x)
        base = 64;
    else if (ny == y)
        base = 80;
    else if (ny - y == x - nx)
        base = 96;
    else if (ny - y == nx - x)
        base = 112;
    else
        base = 48;
    // The mask keeps the index inside its row: a vertical step in colour 5 reads entry 64 + 5 =
    // 69.
    int i = base + (gf_color(typ) & 15);
    // The cast to byte stops a negative character value from spreading its sign bits over the
    // colour in the high byte.
    return static_cast<u16>((misc_attr_table[i] << 8) | static_cast<byte>(misc_char_table[i]));
}
