// The timed states, changed only through their setters.
#pragma once

// Sets the stun counter; true when the change was noticed.
bool set_stun(int v);
