// Stand-ins until symbiotes are built: a plain name, and no attack.
#include "monsters/symbiote.h"

const char* symbiote_name(bool cap) { return cap ? "Your symbiote" : "your symbiote"; }
void symbiote_attack_host() {}
