// What the character knows of itself: its traits, powers and the gifts of its equipment.
#pragma once

#include <cstdio>

// Writes the list into the open text file, or shows it on the screen page by page when file is null.
void self_knowledge(FILE* file);
