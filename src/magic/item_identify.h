// Identifying one chosen object, plainly or fully, or every object on the level.
#pragma once

// False when no item was chosen.
bool ident_spell();
bool identify_fully();
// Every object of the level made known; always true.
bool ident_all();
