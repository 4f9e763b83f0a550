// Preparing the monster allocation table for where the player is. Stand-in until monster allocation is
// built: there is no filter to choose and no working probability to recompute.
#pragma once

void choose_mon_num_filter();
void get_mon_num_prep();
