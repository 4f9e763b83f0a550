// Wishes: a typed text becomes an object or a monster of a chosen side.
#pragma once

// The wish prompt: an object by description, or a monster with an enemy, neutral, friendly, pet or
// companion prefix.
void make_wish();
