// Stand-ins until symbiotes are built: a plain name, and no attack.
#include "monsters/symbiote.h"

void symbiote_attack_host() {}
