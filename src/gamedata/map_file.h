// The map-file interpreter: legend, map rows, overworld rows, conditions, includes and limit lines.
#pragma once

#include <string>

#include "foundation/types.h"

#define MAP_LEGEND_SIZE 255

// Random marks of a legend entry.
#define MAP_RANDOM_FEATURE 1
#define MAP_RANDOM_MONSTER 2
#define MAP_RANDOM_OBJECT 4
#define MAP_RANDOM_EGO 8
#define MAP_RANDOM_ARTIFACT 16
#define MAP_RANDOM_TRAP 32

struct map_legend_type {
    int feature;
    int monster; // race; with the random mark a level bonus
    int object;  // kind; with the random mark a level bonus
    int ego;     // read and stored only
    int artifact;
    int trap;           // only its random mark is used
    int info;           // CAVE_ bits ORed into the grid
    int special;        // the grid's special word; -1 links gates in pairs
    int random;         // MAP_RANDOM_ marks
    int gate_x, gate_y; // first grid of a pending gate pair (gate_x 0: none)
    int mimic;
    bool defined;
    bool redefined;
};

extern map_legend_type map_legend[MAP_LEGEND_SIZE];

// Monsters placed by map rows sleep (1 after a reset).
extern int map_monsters_sleep;

#define MAP_MODE_PLAYER 4        // P lines apply
#define MAP_MODE_MEASURE 8       // map rows change nothing
#define MAP_MODE_PLACE_PLAYER 16 // a P line always places the player
extern int map_mode;
// A map row leaves the x cursor at the column it reached.
extern bool map_measure_width;

// Nested includes stop here: the include line at this depth fails.
#define MAP_INCLUDE_DEPTH_MAX 16

#define MAP_LINE_SIZE 1024

// Interprets text when given (name then only names it), else the named file of the edit folder.
// The cursors are in-out; map rows start at *x and advance *y; xmax bounds the columns, ymax is
// passed down only. 0, -1 when the file cannot be opened, else the failing line's code.
int process_map_file(const char* text, const char* name, int* y, int* x, int ymax, int xmax, bool reset);

// One line: 0, or 1 for an error.
int process_map_line(char* line, int* y, int* x, int xstart, int ymax, int xmax);

// Evaluates one condition expression at *cursor and leaves the cursor behind it; *terminator gets the
// character that ended it. Each result is its own text: no two values share a buffer.
std::string evaluate_map_condition(char** cursor, char* terminator);

// The quest named in double quotes (the quotes are part of the text); -1 when no quest has that name.
// Map legends and map conditions both name quests this way.
int quest_by_quoted_name(const char* quoted);
