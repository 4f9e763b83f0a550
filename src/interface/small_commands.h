// The small interface commands: redraw, the last message, notes, version, level feeling, the screen's
// text picture, the tactic and movement steps, and the time of day.
#pragma once

void do_cmd_redraw();
void do_cmd_last_message();
void do_cmd_note();
void do_cmd_version();
void do_cmd_feeling();
void do_cmd_save_screen();
void do_cmd_load_screen();
void do_cmd_time();
// step +1 or -1 (255 also means -1); the nine levels 0..8 wrap around.
void change_tactic(int step);
void change_movement(int step);

// The eleven level feelings, by level_feeling.
extern const char* const level_feeling_text[11];
