// Whether the view's copy of the sight bits agrees with the grid records.
#pragma once

#include <string>

// "in step", or the first grid whose copy differs from its info word and how many do.
std::string view_plane_drift();
