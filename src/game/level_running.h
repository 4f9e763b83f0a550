// Whether the current level's turns are running.
#pragma once

// Stand-in until the game driver is built: FALSE while a level is prepared, TRUE once it is played.
extern bool level_running;
