// Wishes are not granted yet: the prompt asks nothing and makes nothing.
#include "player/wishes.h"

void make_wish() {}
