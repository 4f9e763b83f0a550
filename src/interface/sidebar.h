// The sidebar and the status line: one printer per field.
#pragma once

void prt_field(const char* info, int row, int col);
void prt_frame_basic();
void prt_frame_extra();
void prt_title();
void prt_level();
void prt_exp();
void prt_stat(int stat);
void prt_ac();
void prt_hp();
void prt_sp();
void prt_piety();
void prt_mh();
void prt_gold();
void prt_depth();
void prt_health();
void prt_cut();
void prt_stun();
void prt_hunger();
void prt_blind();
void prt_confused();
void prt_afraid();
void prt_poisoned();
void prt_dtrap();
void prt_state();
void prt_speed();
void prt_skill_points();
void prt_sanity();

// Raises or lowers a stat value by steps on the 3..18/xxx scale.
int modify_stat_value(int value, int steps);
