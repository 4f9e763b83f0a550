// The list of commands typed by name, defined by preference files.
#pragma once

// Adds a named command: key is a number or a single character; help may be NULL.
void add_cmdline_command(const char* name, const char* key, const char* help);
