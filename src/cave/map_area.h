// Mapping and forgetting the whole level.
#pragma once

// Forgets every grid and object of the level.
void wiz_dark();
