// The flavours of unknown objects.
#pragma once

// A new game's flavours, shuffled from seed_flavor.
void init_flavors();
