// Draining a stat with the sustains and the messages.
#pragma once

// Stand-in until stat drain is built: nothing is drained (false).
bool do_dec_stat(int stat, int mode);
