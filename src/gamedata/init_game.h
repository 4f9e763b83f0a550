// The engine's start-up: from an empty process to the point where a game can begin.
#pragma once

// The current time in whole seconds; the news file is chosen by its parity. Tests set their own.
extern long (*startup_clock_seconds)();

// Runs every start-up step in order; returns only when all succeeded (each failure ends the program).
void init_game();

// Writes the text and three lines of advice to the log, then ends the program with "Fatal Error.".
[[noreturn]] void start_up_failure(const char* text);

// Checks the references between the loaded arrays once all are in memory: stops the start-up with a
// message naming the file and the record of the first bad one.
void validate_info_arrays();
