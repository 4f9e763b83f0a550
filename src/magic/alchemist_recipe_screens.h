// The alchemist's recipe screens: choosing what to make, one recipe's ingredients, and the recipe book.
#pragma once

#include "foundation/types.h"

// The name of a tval as the recipe screens show it; empty for a tval they do not name.
const char* alchemist_tval_name(int tval);
// Draws one lettered entry of a recipe list; positions past 60 are never drawn.
void recipe_list_item(const char* name, byte colour, int position);
// The key pressed after the ingredients of the kind (or of the ego, when one is given) were shown.
char alchemist_show_recipe(int tval, int sval, int ego);
// ego_mode 0 lists kinds of *tval, -1 any ego, else the ego already on the object. The chosen sval
// (with *tval set to the kind's tval) or ego index, or -1.
int alchemist_choose_recipe(int* tval, int sval, int ego_mode, bool show_only);
void alchemist_recipe_book();
// The letter of a list position, and the position a key names (-1 for none).
char recipe_letter(int position);
int recipe_key_position(char key);
