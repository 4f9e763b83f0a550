// Chaos changing the character itself.
#pragma once

// A cascade of random changes to the character's sex, race, body, corruptions and stats.
void polymorph_self();
// Cuts turned into lighter ones, or a new wound opened.
void polymorph_wounds();
