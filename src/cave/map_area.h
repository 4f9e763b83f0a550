// Mapping and lighting the whole level.
#pragma once

// Remembers and lights every grid of the level.
void wiz_lite_extra();
