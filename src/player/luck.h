// The player's luck mapped onto a range.
#pragma once

// min below a luck of -30; otherwise min + (min(luck, 30) + 30) * (max - min) / 60.
int luck(int min, int max);
