// The random artifacts. The records exist; naming them at creation comes with the object subsystem.
#include "objects/random_artifacts.h"

random_artifact_type random_artifacts[MAX_RANDARTS];

const randart_activation randart_activations[RANDART_ACTIVATIONS] = {
    {0, 127},     // 0 death
    {0, 128},     // 1 ruination
    {1000, 129},  // 2 destruction
    {0, 130},     // 3 stupidity
    {0, 131},     // 4 weakness
    {0, 132},     // 5 unhealth
    {0, 133},     // 6 ugliness
    {0, 134},     // 7 clumsiness
    {0, 135},     // 8 naivety
    {0, 136},     // 9 stat loss
    {0, 137},     // 10 huge stat loss
    {0, 138},     // 11 experience loss
    {0, 139},     // 12 huge experience loss
    {1000, 125},  // 13 teleportation
    {5, 140},     // 14 monster summoning
    {0, 141},     // 15 paralyzation
    {100, 142},   // 16 hallucination
    {0, 143},     // 17 poisoning
    {0, 144},     // 18 hunger
    {0, 145},     // 19 stun
    {0, 146},     // 20 cuts
    {0, 147},     // 21 paranoia
    {0, 148},     // 22 confusion
    {0, 149},     // 23 blindness
    {1010, 150},  // 24 pet summoning
    {5000, 151},  // 25 cure paralyzation
    {1000, 152},  // 26 cure hallucination
    {1000, 83},   // 27 cure poison
    {1000, 154},  // 28 cure hunger
    {1000, 155},  // 29 cure stun
    {1000, 156},  // 30 cure cut
    {1000, 157},  // 31 cure fear
    {1000, 158},  // 32 cure confusion
    {1000, 159},  // 33 cure blindness
    {500, 81},    // 34 cure light wounds
    {750, 82},    // 35 cure serious wounds
    {1000, 86},   // 36 cure critical wounds
    {1100, 160},  // 37 curing
    {5000, 57},   // 38 genocide
    {10000, 58},  // 39 mass genocide
    {2000, 85},   // 40 restoration
    {1000, 111},  // 41 light
    {0, 161},     // 42 darkness
    {1000, 125},  // 43 teleportation
    {500, 162},   // 44 level teleportation
    {30000, 163}, // 45 acquirement
    {50, 164},    // 46 something weird
    {0, 165},     // 47 aggravation
    {100, 166},   // 48 corruption
    {2000, 167},  // 49 cure insanity
    {800, 169},   // 50 light absorption
};

s16 randart_activation_index(int row) {
    return (row >= 0 && row < RANDART_ACTIVATIONS) ? randart_activations[row].activation : 0;
}

// Stand-in until random artifacts are made: the object stays as it is.
bool create_artifact(object_type*, bool, bool) {
    return false;
}
