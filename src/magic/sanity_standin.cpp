// Stand-in until sanity healing is built: the mind stays as it is.
#include "magic/sanity.h"

bool heal_insanity(int) { return false; }
