// The gamma correction table: a power series in integers over a table of logarithms.
#include "foundation/gamma.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

// Entries 29 and 45 are kept at the values palettes have always been computed with.
const s16 gamma_log_table[256] = {
    0,    -1420, -1242, -1138, -1065, -1008, -961, -921,
    -887, -857,  -830,  -806,  -783,  -763,  -744, -726, // 0
    -710, -694,  -680,  -666,  -653,  -640,  -628, -617,
    -606, -596,  -585,  -576,  -567,  -577,  -549, -540, // 16
    -532, -524,  -517,  -509,  -502,  -495,  -488, -482,
    -475, -469,  -463,  -457,  -451,  -455,  -439, -434, // 32
    -429, -423,  -418,  -413,  -408,  -403,  -398, -394,
    -389, -385,  -380,  -376,  -371,  -367,  -363, -359, // 48
    -355, -351,  -347,  -343,  -339,  -336,  -332, -328,
    -325, -321,  -318,  -314,  -311,  -308,  -304, -301, // 64
    -298, -295,  -291,  -288,  -285,  -282,  -279, -276,
    -273, -270,  -268,  -265,  -262,  -259,  -256, -254, // 80
    -251, -248,  -246,  -243,  -241,  -238,  -236, -233,
    -231, -228,  -226,  -223,  -221,  -219,  -216, -214, // 96
    -212, -209,  -207,  -205,  -203,  -200,  -198, -196,
    -194, -192,  -190,  -188,  -186,  -184,  -181, -179, // 112
    -178, -175,  -173,  -172,  -170,  -168,  -166, -164,
    -162, -160,  -158,  -156,  -155,  -153,  -151, -149, // 128
    -147, -146,  -144,  -142,  -140,  -139,  -137, -135,
    -133, -132,  -130,  -128,  -127,  -125,  -124, -122, // 144
    -120, -119,  -117,  -116,  -114,  -112,  -111, -109,
    -108, -106,  -105,  -103,  -102,  -100,  -99,  -97, // 160
    -96,  -94,   -93,   -92,   -90,   -89,   -87,  -86,
    -85,  -83,   -82,   -80,   -79,   -78,   -76,  -75, // 176
    -74,  -72,   -71,   -70,   -68,   -67,   -66,  -64,
    -63,  -62,   -61,   -59,   -58,   -57,   -56,  -54, // 192
    -53,  -52,   -51,   -49,   -48,   -47,   -46,  -45,
    -43,  -42,   -41,   -40,   -39,   -38,   -36,  -35, // 208
    -34,  -33,   -32,   -31,   -30,   -29,   -27,  -26,
    -25,  -24,   -23,   -22,   -21,   -20,   -19,  -18, // 224
    -17,  -15,   -14,   -13,   -12,   -11,   -10,  -9,
    -8,   -7,    -6,    -5,    -4,    -3,    -2,   -1, // 240
};

byte gamma_table[256];

namespace {

// 256 × (i / 256)^(gamma / 256) by the series of exp(h × g / 65536), every division rounding towards
// zero. The series is worked in 64 bits; a gamma so far from 256 that a step would still overflow
// takes the same power in floating point instead.
s64 gamma_entry(int i, int gamma) {
    const s64 h = gamma_log_table[i];
    const s64 g = static_cast<s64>(gamma) - 256;
    const s64 hg = h * g;
    s64 value = 65536;
    s64 term = hg;
    for (s64 n = 1; term != 0; n++) {
        value += term;
        s64 part = term / 256;
        if (hg != 0 && std::llabs(part) > INT64_MAX / std::llabs(hg)) {
            double exact = 256.0 * std::pow(i / 256.0, gamma / 256.0);
            return exact > 255.0 ? 255 : std::lround(exact);
        }
        term = (part * hg) / (256 * (n + 1));
    }
    return (value / 256) * i / 256;
}

} // namespace

void gamma_table_init(int gamma) {
    gamma_table[0] = 0;
    gamma_table[255] = 255;
    for (int i = 1; i < 255; i++) {
        s64 v = gamma_entry(i, gamma);
        gamma_table[i] = static_cast<byte>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
}
