// The entrance to a quest's own level, taken from the grid the player stands on.
#pragma once

// Takes the player into the quest whose entrance is underfoot; says so when there is none.
void enter_quest();
