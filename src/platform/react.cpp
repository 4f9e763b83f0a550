// Reacting to changed settings, and playing sounds.
#include "platform/react.h"

// No colours, tiles, fonts or sounds are loaded yet: there is nothing to take over.
int react_to_settings() {
    return 0;
}

// No sound files are known yet: nothing plays.
int play_sound_file(int n) {
    (void)n;
    return 1;
}
