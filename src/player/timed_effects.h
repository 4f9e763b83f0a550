// The timed states, changed only through their setters.
#pragma once

// Sets the stun counter; true when the change was noticed.
bool set_stun(int v);
// Sets the invulnerability and the disruption shield counters.
bool set_invuln(int v);
bool set_disrupt_shield(int v);

// Stand-ins until the timed states are built: each sets its counter (0..10000) and reports a change.
bool set_cut(int v);
bool set_poisoned(int v);
bool set_blind(int v);
bool set_confused(int v);
bool set_afraid(int v);
bool set_paralyzed(int v);
bool set_image(int v);
bool set_parasite(int v, int race);
bool set_mimic(int v, int form, int level);
bool set_tim_deadly(int v);
