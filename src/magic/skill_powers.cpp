// Skill actions. Stand-ins until the magic and monster subsystems build them: each does
// nothing and takes no time.
#include "magic/skill_powers.h"

void do_cmd_antimagic() {}
void do_cmd_rush() {}
void do_cmd_necromancer() {}
void do_cmd_thaumaturgy() {}
void do_cmd_runecraft() {}
void do_cmd_create_ammo() {}
void do_cmd_possessor() {}
void do_cmd_summoner() {}
void show_dodge_chance() {}
void do_cmd_symbiotic() {}
void do_cmd_create_boulder() {}
void do_cmd_toggle_pierce() {}
