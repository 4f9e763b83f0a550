// Invoking chaos: a random effect as beams all round, a great ball on the player or one aimed shot.
#pragma once

void invoke_chaos();
