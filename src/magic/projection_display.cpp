// How projections look on the map. Projection colours are not chosen yet: every type shows white.
#include "magic/projection_display.h"

byte gf_color(int) {
    return 1;
}
