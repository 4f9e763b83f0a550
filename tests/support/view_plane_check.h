// Whether the view's copy of the sight bits agrees with the grid records.
#pragma once

#include <string>

// "in step", or the first grid whose copy differs from its info word (or whose info word holds a view
// mark, which lives in the plane alone) and how many do.
std::string view_plane_drift();
