// The innate power that calls a pet to the player.
#pragma once

void summon_pet_power();
