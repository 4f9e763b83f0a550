// Restoring the player's sanity.
#pragma once

// Adds val to the player's sanity, up to its maximum, with a message by how much; FALSE (and nothing
// changes) when sanity was already full.
bool heal_insanity(int val);
