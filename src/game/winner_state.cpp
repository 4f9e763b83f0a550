// Whether the character has won. Only the value exists so far; winning comes with the main quests.
#include "game/winner_state.h"

s16 total_winner;
