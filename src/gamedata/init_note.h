// The one-line note the start-up shows on row 23 before each step.
#pragma once

// Blanks 255 cells of row 23 from column 0, writes the text at column 20 in white, refreshes.
void show_init_note(const char* text);
