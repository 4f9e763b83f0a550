// Entering and leaving the overworld map.
#pragma once

// Enters or leaves the overview map (refused while a recall is pending); sets leaving.
void change_wild_mode();
