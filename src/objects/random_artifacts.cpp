// The pre-named random-artifact records and their activations.
#include "objects/random_artifacts.h"

random_artifact_type random_artifacts[MAX_RANDARTS];

const randart_activation randart_activations[RANDART_ACTIVATIONS] = {
    {.recharge = 0, .activation = 127},     // 0 death
    {.recharge = 0, .activation = 128},     // 1 ruination
    {.recharge = 1000, .activation = 129},  // 2 destruction
    {.recharge = 0, .activation = 130},     // 3 stupidity
    {.recharge = 0, .activation = 131},     // 4 weakness
    {.recharge = 0, .activation = 132},     // 5 unhealth
    {.recharge = 0, .activation = 133},     // 6 ugliness
    {.recharge = 0, .activation = 134},     // 7 clumsiness
    {.recharge = 0, .activation = 135},     // 8 naivety
    {.recharge = 0, .activation = 136},     // 9 stat loss
    {.recharge = 0, .activation = 137},     // 10 huge stat loss
    {.recharge = 0, .activation = 138},     // 11 experience loss
    {.recharge = 0, .activation = 139},     // 12 huge experience loss
    {.recharge = 1000, .activation = 125},  // 13 teleportation
    {.recharge = 5, .activation = 140},     // 14 monster summoning
    {.recharge = 0, .activation = 141},     // 15 paralyzation
    {.recharge = 100, .activation = 142},   // 16 hallucination
    {.recharge = 0, .activation = 143},     // 17 poisoning
    {.recharge = 0, .activation = 144},     // 18 hunger
    {.recharge = 0, .activation = 145},     // 19 stun
    {.recharge = 0, .activation = 146},     // 20 cuts
    {.recharge = 0, .activation = 147},     // 21 paranoia
    {.recharge = 0, .activation = 148},     // 22 confusion
    {.recharge = 0, .activation = 149},     // 23 blindness
    {.recharge = 1010, .activation = 150},  // 24 pet summoning
    {.recharge = 5000, .activation = 151},  // 25 cure paralyzation
    {.recharge = 1000, .activation = 152},  // 26 cure hallucination
    {.recharge = 1000, .activation = 83},   // 27 cure poison
    {.recharge = 1000, .activation = 154},  // 28 cure hunger
    {.recharge = 1000, .activation = 155},  // 29 cure stun
    {.recharge = 1000, .activation = 156},  // 30 cure cut
    {.recharge = 1000, .activation = 157},  // 31 cure fear
    {.recharge = 1000, .activation = 158},  // 32 cure confusion
    {.recharge = 1000, .activation = 159},  // 33 cure blindness
    {.recharge = 500, .activation = 81},    // 34 cure light wounds
    {.recharge = 750, .activation = 82},    // 35 cure serious wounds
    {.recharge = 1000, .activation = 86},   // 36 cure critical wounds
    {.recharge = 1100, .activation = 160},  // 37 curing
    {.recharge = 5000, .activation = 57},   // 38 genocide
    {.recharge = 10000, .activation = 58},  // 39 mass genocide
    {.recharge = 2000, .activation = 85},   // 40 restoration
    {.recharge = 1000, .activation = 111},  // 41 light
    {.recharge = 0, .activation = 161},     // 42 darkness
    {.recharge = 1000, .activation = 125},  // 43 teleportation
    {.recharge = 500, .activation = 162},   // 44 level teleportation
    {.recharge = 30000, .activation = 163}, // 45 acquirement
    {.recharge = 50, .activation = 164},    // 46 something weird
    {.recharge = 0, .activation = 165},     // 47 aggravation
    {.recharge = 100, .activation = 166},   // 48 corruption
    {.recharge = 2000, .activation = 167},  // 49 cure insanity
    {.recharge = 800, .activation = 169},   // 50 light absorption
};

s16 randart_activation_index(int row) {
    return (row >= 0 && row < RANDART_ACTIVATIONS) ? randart_activations[row].activation : 0;
}

u32 randart_activation_recharge(int row) {
    return (row >= 0 && row < RANDART_ACTIVATIONS) ? randart_activations[row].recharge : 0;
}

random_artifact_type* random_artifact_at(int sval) {
    return (sval >= 0 && sval < MAX_RANDARTS) ? &random_artifacts[sval] : nullptr;
}
