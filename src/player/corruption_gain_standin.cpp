// Stand-in until gaining corruptions is built: no corruption comes.
#include "player/corruptions.h"

bool gain_corruption(int) { return false; }
