// The timed states, changed only through their setters.
#pragma once

// Sets the stun counter; true when the change was noticed.
bool set_stun(int v);
// Sets the invulnerability and the disruption shield counters.
bool set_invuln(int v);
bool set_disrupt_shield(int v);
bool set_tim_deadly(int v);
