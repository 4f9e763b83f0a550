// Restoring the player's sanity.
#pragma once

// Adds val to the player's sanity, up to its maximum; FALSE when sanity was already full.
bool heal_insanity(int val);
