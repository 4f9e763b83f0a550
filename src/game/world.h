// The world's phase of a game turn.
#pragma once

// What happens to the player and the level every tenth game turn.
void process_world();
