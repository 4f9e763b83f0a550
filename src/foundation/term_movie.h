// The terminal's side of screen movies: the movie clock and the time-step lines it writes.
#pragma once

// Asks the front end for its clock, keeps the time since the previous reading as the step and
// remembers the reading. Returns 0.
int movie_clock_step();
// Only remembers the clock reading, so the next step counts from now. Returns 0.
int movie_clock_reset();

// True while a movie is being recorded (any terminal), and while the current terminal is the main one.
bool term_movie_recording();
bool term_movie_recording_main();
// Takes a step and writes its "S:" line.
void term_movie_write_step();
// Takes a step, writes its "S:" line and marks the movie paused.
void term_movie_pause_step();
