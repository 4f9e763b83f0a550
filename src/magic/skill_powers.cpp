// Skill actions. Stand-ins until the magic and monster subsystems build them: each does
// nothing and takes no time.
#include "magic/skill_powers.h"

void do_cmd_alchemist() {}
