// What the game driver clears each time the game waits for a key: the character-saved flag and the
// interrupt counter.
#pragma once

// Stand-in: the game driver keeps neither the flag nor the counter yet, so there is nothing to clear;
// the driver's issue gives this its body.
void game_clear_key_wait_marks();
