// Bashing doors open, fountains to pieces, and the refusal to bash an altar.
#pragma once

void do_cmd_bash();
// Each returns "more": TRUE when the bash should be tried again.
bool bash_door(int y, int x, int dir);
bool bash_fountain(int y, int x);
bool bash_altar(int y, int x);
