// Which quest the current level belongs to.
#pragma once

// The quest index of the current level (the depth argument is not consulted): the quest the player is
// inside, else the random-quest index when one is here, else 0.
int get_level_quest(int depth);
// The current depth when a random quest (not of the stolen-sword kind) lives on this principal level,
// else 0.
int random_quest_here();
