// Stand-in until floor inscriptions are built: none does anything.
#include "player/inscriptions.h"

inscription_info_type inscription_info[MAX_INSCRIPTIONS];

