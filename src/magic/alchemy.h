// Turning an item of the pack or the floor into gold.
#pragma once

// Asks for the item and how many; a third of the value in gold for each. TRUE when an item became gold.
bool alchemy();
