// The blow vocabulary: what each method says and marks, and each effect's hit power.
#include "monsters/blow_effects.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_melee_tables.h"

// One row per method code: text against the player, touch, cut, stun, sound, text against a monster,
// whether that text wakes the defender.
const blow_method_info blow_methods[RBM_COUNT] = {
    {nullptr, false, false, false, 0, nullptr, false},
    {"hits you.", true, true, true, 1, "hits %s.", false},
    {"touches you.", true, false, false, 44, "touches %s.", false},
    {"punches you.", true, false, true, 1, "punches %s.", false},
    {"kicks you.", true, false, true, 1, "kicks %s.", false},
    {"claws you.", true, true, false, 36, "claws %s.", false},
    {"bites you.", true, true, false, 35, "bites %s.", false},
    {"stings you.", true, false, false, 45, "stings %s.", false},
    {"XXX1's you.", false, false, false, 0, "XXX1's %s.", false},
    {"butts you.", true, false, true, 1, "butts %s.", false},
    {"crushes you.", true, false, true, 46, "crushes %s.", false},
    {"engulfs you.", true, false, false, 46, "engulfs %s.", false},
    {"charges you.", true, false, false, 26, "charges %s.", false},
    {"crawls on you.", true, false, false, 47, "crawls on %s.", false},
    {"drools on you.", false, false, false, 47, "drools on %s.", false},
    {"spits on you.", false, false, false, 47, "spits on %s.", false},
    {"explodes.", false, false, false, 0, "explodes.", false},
    {"gazes at you.", false, false, false, 0, "gazes at %s.", false},
    {"wails at you.", false, false, false, 48, "wails at %s.", false},
    {"releases spores at you.", false, false, false, 47, "releases spores at %s.", false},
    {"projects XXX4's at you.", false, false, false, 0, "projects XXX4's at %s.", false},
    {"begs you for money.", false, false, false, 61, "begs %s for money.", true},
    {nullptr, false, false, false, 61, "insults %s.", true},
    {nullptr, false, false, false, 61, "moans at %s.", true},
    {nullptr, false, false, false, 62, "sings to %s.", true},
};

// The draw for an insult uses a fixed 8, so entries and draw must change together.
const char* const blow_insults[8] = {
    "insults you!",    "insults your mother!", "gives you the finger!",   "humiliates you!",
    "defiles you!",    "dances around you!",   "makes obscene gestures!", "moons you!!!",
};

// Drawn evenly with a fixed 4; symbiotes always use this list for RBM_MOAN.
const char* const blow_moans[4] = {
    "seems sad about something.",
    "asks if you have seen his dogs.",
    "tells you to get off his land.",
    "mumbles something about mushrooms.",
};

// Replaces the moans for a single race, which player_blow_text recognises by its name.
const char* const blow_giggles[3] = {
    "giggles at you.",
    "asks you if you want to giggle with her.",
    "says she is always happy.",
};

// The odds are uneven: the first line comes up one time in three, the second two times in three.
const char* const blow_songs[2] = {
    "sings 'We are a happy family.'",
    "sings 'I love you, you love me.'",
};

// Indexed by effect code, so the order must follow the RBE codes; an entry put in the middle
// shifts the powers after it. The power is added to three times the attacker's level: at level 10,
// power 60 rolls a die of 90 and power 5 one of 35, before luck.
static const byte effect_power[RBE_COUNT] = {
    0,  60, 5, 20, 15, 5,  5, 5,  5, 0, 10, 10, 10, 2, 10, 10, 2,  0,
    0,  0,  0, 0,  0,  2, 60, 5,  5, 5, 5,  5,  5, 60, 10, 5,  20,
};

int blow_effect_power(int effect, bool symbiote) {
    // An unknown effect has power 0 and does not read past the table, so its chance to hit rests
    // on level alone.
    if (effect < 0 || effect >= RBE_COUNT) return 0;
    // Only a symbiote's blow gets this value; for other monsters the same effect uses its table
    // entry.
    if (effect == RBE_ABOMINATION && symbiote) return 30;
    return effect_power[effect];
}
