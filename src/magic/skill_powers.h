// The actions of the skills that act: each a complete command that sets energy_use when it takes time.
#pragma once

void do_cmd_mindcraft();
void do_cmd_antimagic();
void do_cmd_rush();
void do_cmd_mimic();
void do_cmd_necromancer();
void do_cmd_thaumaturgy();
void do_cmd_runecraft();
void do_cmd_create_ammo();
void do_cmd_possessor();
void do_cmd_portable_hole();
void do_cmd_summoner();
void do_cmd_set_monster_trap();
void do_cmd_steal();
void show_dodge_chance();
void do_cmd_cast();
void do_cmd_copy_spell();
void do_cmd_symbiotic();
void do_cmd_create_boulder();
void do_cmd_toggle_pierce();
