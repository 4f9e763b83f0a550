// The inn: a room for the night (or the day, for the undead), food and rumours.
#pragma once

// Codes 17 to 19; TRUE when the service was given (and is to be paid).
bool inn_action(int code);
// Whether the player counts as a vampire at the inn: by race, subrace, class, specialty or form.
bool inn_guest_is_vampire();
