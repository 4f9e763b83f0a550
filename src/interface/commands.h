// The interface commands: screens, reports, notes and the game's own settings.
#pragma once

void do_cmd_debug();
void do_cmd_feeling();
void do_cmd_last_message();
void do_cmd_messages();
void do_cmd_quest_status();
void do_cmd_redraw();
void do_cmd_save_game();
void do_cmd_time();
void do_cmd_pref();
void do_cmd_macro_record();
void do_cmd_visuals();
void do_cmd_colors();
void do_cmd_note();
void do_cmd_options();
void do_cmd_help();
void do_cmd_macros();
void do_cmd_character();
void do_cmd_suicide();
void do_cmd_version();
void do_cmd_cmovie();
void cmovie_stop();
void do_cmd_knowledge();
