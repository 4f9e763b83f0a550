// The symbiotic skill: its info texts and Life Share, the one power that is plain arithmetic.
#pragma once

// Fills the text (80 characters with its end) shown after a row of the symbiotic list.
void symbiotic_info(char* out, int row);
// Moves the player and the worn symbiote to the average of their health percentages; FALSE, with
// nothing changed, when there is no symbiote or a pool has no maximum.
bool symbiotic_life_share();
