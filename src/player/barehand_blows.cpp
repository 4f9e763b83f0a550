// Style blow tables (stand-in: see the header).
#include "player/barehand_blows.h"

const style_blow_type barehand_blows[] = {{0, 2, 4}};
const int barehand_blow_count = 1;
const style_blow_type bear_blows[] = {{0, 2, 4}};
const int bear_blow_count = 1;
