// A stat value as the six characters the sheet and the sidebar show.
#pragma once

// out gets at least 7 bytes: values below 19 as "    %2d"; 18/xx by the option linear_stats (off: " 18/%02d",
// "18/%03d", "18/***" from 18/220; on: "    %2d" of 18 plus the tenth of the hundredths, "    40" from
// 18/220).
void format_stat(int value, char* out);
