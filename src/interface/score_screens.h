// The screens of the score file: the paged Hall of Fame, entering a finished character, the preview of
// a living one, the plaques and race lists of the town buildings, the list-and-quit mode and the crown.
#pragma once

#include "interface/score_file.h"

// Places from..to - 1 (from below 0 is 0; to below 0 is 10, above 100 is 100), five to a page;
// highlight in yellow (-1 none); extra, a record not in the file, shown at place highlight.
void display_score_list(int from, int to, int highlight, const high_score* extra);
// Enters the finished character; 0, or 1 when locking the file fails.
int register_score();
// Shows where the living character would stand; 0.
int predict_score();
// The plaque of a town building's kind (1 kings, 2 arena champions, 10..16 one class each).
void display_plaques(int kind);
void display_race_best(int race);
void display_race_scores();
// The list-scores-and-exit mode: shows places from..to - 1 and ends the program.
[[noreturn]] void show_scores_and_quit(int from, int to);
// The screen of a character who retires as the winner.
void show_winner_crown();
