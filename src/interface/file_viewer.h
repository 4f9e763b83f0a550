// The file viewer. Stand-in until the viewer and its help mark-up are built: nothing is shown.
#pragma once

// Shows the file; TRUE when the viewer ended normally. Stand-in: shows nothing and answers TRUE.
bool show_file(const char* name, const char* what, int line, int mode);
