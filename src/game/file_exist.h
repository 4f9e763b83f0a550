// Whether a file can be read.
#pragma once

// TRUE when the file can be opened for reading.
bool file_exist(const char* name);
