// The setters of the character's timed states: each clamps, tells the player, and asks for the work the
// state needs; TRUE when the player noticed a change.
#pragma once

bool set_blind(int v);
bool set_confused(int v);
bool set_poisoned(int v);
bool set_afraid(int v);
bool set_paralyzed(int v);
bool set_image(int v);
bool set_stun(int v);
bool set_cut(int v);
bool set_food(int v);
