// Timed states of the player's mind: confusion, hallucination, paralysis, with the other timed effects.
#pragma once

#include "player/timed_effects.h"
