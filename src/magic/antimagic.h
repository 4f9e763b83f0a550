// The anti-magic skill's own operations beside its command.
#pragma once

// Flips the disruption of the magic continuum, from skill 20 on.
void antimagic_disrupt_toggle();
