// The energy-by-speed table, built from its bands.
#include "game/energy_table.h"

#include <array>

namespace {

// Turns a short list of speed bands into a table with one energy value for each speed from 0 to
// 299. The table is worked out at compile time, copied into the exported array, and read by the
// player's look-up once the speed has been clamped.
struct energy_band {
    int first_speed;
    byte energy;
};

// Each band runs up to the next one's first speed; 110..135 gain speed - 100.
constexpr energy_band bands[] = {
    {0, 1},    {70, 2},   {87, 3},   {95, 4},   {100, 5},  {104, 6},  {106, 7},  {108, 8},  {109, 9},
    {136, 36}, {138, 37}, {140, 38}, {142, 39}, {144, 40}, {147, 41}, {150, 42}, {153, 43}, {156, 44},
    {160, 45}, {165, 46}, {170, 47}, {175, 48}, {180, 49},
};

constexpr std::array<byte, ENERGY_SPEEDS> build_table() {
    std::array<byte, ENERGY_SPEEDS> t{};
    for (int speed = 0; speed < ENERGY_SPEEDS; speed++) {
        byte e = 0;
        // Bands must stay in rising order, since the last match wins: speed 98 passes 0, 70, 87
        // and 95 and ends with 4.
        for (const energy_band& b : bands)
            if (speed >= b.first_speed) e = b.energy;
        // Without this, speed 120 would keep the 9 of the band at 109 instead of gaining 20.
        if (speed >= 110 && speed <= 135) e = byte(speed - 100);
        t[speed] = e;
    }
    return t;
}

constexpr std::array<byte, ENERGY_SPEEDS> table = build_table();

} // namespace

const byte energy_table[ENERGY_SPEEDS] = {
#define E(i) table[i]
#define E10(i) E(i), E(i + 1), E(i + 2), E(i + 3), E(i + 4), E(i + 5), E(i + 6), E(i + 7), E(i + 8), E(i + 9)
#define E100(i) E10(i), E10(i + 10), E10(i + 20), E10(i + 30), E10(i + 40), E10(i + 50), E10(i + 60), \
    E10(i + 70), E10(i + 80), E10(i + 90)
    E100(0), E100(100), E100(200)
#undef E100
#undef E10
#undef E
};

byte player_energy_gain(int pspeed) {
    if (pspeed < 0) pspeed = 0;
    if (pspeed > PLAYER_SPEED_MAX) pspeed = PLAYER_SPEED_MAX;
    return energy_table[pspeed];
}
