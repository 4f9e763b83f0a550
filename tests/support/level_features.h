// The feature of every grid of the whole level array, row by row, to compare two generated levels.
#pragma once

#include <vector>

#include "foundation/types.h"

std::vector<byte> features_of_level();
