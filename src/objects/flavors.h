// Flavours: the words and colours unaware flavoured objects are shown by, shuffled per game from
// seed_flavor; each kind's flavour, awareness and easy-to-know mark; and the reset of display glyphs.
#pragma once

#include "foundation/types.h"

struct flavor_word {
    const char* word;
    byte attr; // colour 0-15
};

#define MAX_RING_FLAVORS 62
#define MAX_AMULET_FLAVORS 34
#define MAX_STAFF_FLAVORS 35
#define MAX_WAND_FLAVORS 39
#define MAX_ROD_FLAVORS 39
#define MAX_FOOD_FLAVORS 20
#define MAX_POTION_FLAVORS 66
#define MAX_TITLE_SYLLABLES 164
#define MAX_SCROLL_TITLES 55
#define SCROLL_TITLE_SIZE 16 // up to 15 characters and the terminator
// The potions of svals below this keep their words through every shuffle.
#define FIXED_POTION_FLAVORS 4
// Mushrooms are the food kinds below this sval.
#define MUSHROOM_SVAL_LIMIT 32

// Flavour groups, in the order their number enters a kind's flavor byte.
#define FLAVOR_AMULET 0
#define FLAVOR_RING 1
#define FLAVOR_STAFF 2
#define FLAVOR_WAND 3
#define FLAVOR_ROD 4
#define FLAVOR_SCROLL 5
#define FLAVOR_POTION 6
#define FLAVOR_MUSHROOM 7

// This game's tables, in shuffled order once init_flavors has run.
extern flavor_word ring_flavors[MAX_RING_FLAVORS];
extern flavor_word amulet_flavors[MAX_AMULET_FLAVORS];
extern flavor_word staff_flavors[MAX_STAFF_FLAVORS];
extern flavor_word wand_flavors[MAX_WAND_FLAVORS];
extern flavor_word rod_flavors[MAX_ROD_FLAVORS];
extern flavor_word food_flavors[MAX_FOOD_FLAVORS];
extern flavor_word potion_flavors[MAX_POTION_FLAVORS];
extern char scroll_titles[MAX_SCROLL_TITLES][SCROLL_TITLE_SIZE];
extern byte scroll_title_attrs[MAX_SCROLL_TITLES];

// A tile set is in use; which one (0 font, 1 unnamed tiles, 2 ibm, 3 old, 4 new, 5 iso, 6 brannoc).
extern bool8 graphics_on;
extern byte tile_set_mode;

// The entry of a group's table for an index, or null where the table has none (so no caller reads
// past a table). Staves and wands pass their spell; a negative one names no flavour.
const flavor_word* flavor_entry(int group, int index);

// Shuffles this game's tables from seed_flavor (always from the same starting order, so a reloaded
// seed gives the same flavours) and sets every named kind's flavor, aware and easy_know. The main
// generator's sequence is untouched.
void init_flavors();
// 0 for a kind without a flavour, else 16 * (8 + group) + the colour of its word.
byte object_flavor(int k_idx);
bool object_easy_know(int k_idx);
// Every current glyph back to its default and the overrides cleared; then the visual preference file,
// then the hook (when set).
void reset_visuals();
// Run at the end of reset_visuals: the front end takes back the pictures it cannot draw.
extern void (*reset_visuals_hook)();
