// The built-in innate powers and gods, and the tables start-up makes from them.
#include "gamedata/startup_tables.h"

#include <cstdio>
#include <cstring>

#include "foundation/memory.h"
#include "foundation/text_helpers.h"
#include "gamedata/init_tables.h"

namespace {
// Stat indexes the use rolls take.
enum { STR, INT, WIS, DEX, CON, CHR };
} // namespace

// name, description, gain text, lose text, level, cost, stat, difficulty
// clang-format off
const power_type builtin_powers[POWER_BUILTIN_COUNT] = {
    {"spit acid", "spit a ball of acid", "You gain the ability to spit acid.", "You lose the ability to spit acid.", 9, 9, DEX, 15},
    {"fire breath", "breathe a ball of fire", "You gain the ability to breathe fire.", "You lose the ability to breathe fire.", 20, 10, CON, 18},
    {"hypnotic gaze", "charm a monster with your eyes", "Your eyes look mesmerising...", "Your eyes look uninteresting.", 12, 12, CHR, 18},
    {"telekinesis", "pull an object to you", "You gain the ability to move objects telekinetically.", "You lose the ability to move objects telekinetically.", 9, 9, WIS, 14},
    {"teleport", "teleport a long way", "You gain the power of teleportation at will.", "You lose the power of teleportation at will.", 7, 7, WIS, 15},
    {"mind blast", "blast a monster's mind", "You gain the power of mind blast.", "You lose the power of mind blast.", 5, 3, WIS, 15},
    {"emit radiation", "send out a ball of radiation", "You start emitting hard radiation.", "You stop emitting hard radiation.", 15, 15, CON, 14},
    {"vampiric drain", "drain life from a monster next to you", "You become vampiric.", "You are no longer vampiric.", 4, 5, CON, 9},
    {"smell metal", "sense nearby treasure", "You smell a metallic odour.", "You no longer smell a metallic odour.", 3, 2, INT, 12},
    {"smell monsters", "sense nearby monsters", "You smell filthy monsters.", "You no longer smell filthy monsters.", 5, 4, INT, 15},
    {"blink", "teleport a short distance", "You feel like a jumping bean.", "You no longer feel like a jumping bean.", 3, 3, WIS, 12},
    {"eat rock", "eat the wall next to you", "The walls look delicious.", "The walls look unappetising.", 8, 12, CON, 18},
    {"swap position", "swap places with a monster", "You feel like walking a mile in someone else's shoes.", "You feel like staying in your own shoes.", 15, 12, DEX, 16},
    {"shriek", "shriek loudly", "Your vocal cords get much tougher.", "Your vocal cords get much weaker.", 4, 4, CON, 6},
    {"illuminate", "light up the area", "You can light up rooms with your presence.", "You can no longer light up rooms with your presence.", 3, 2, INT, 10},
    {"detect curses", "sense cursed items you carry", "You can feel evil magics.", "You can no longer feel evil magics.", 7, 14, WIS, 14},
    {"berserk", "fly into a fighting rage", "You feel a controlled rage.", "You no longer feel a controlled rage.", 8, 8, STR, 14},
    {"polymorph", "change your body at random", "Your body seems mutable.", "Your body seems stable.", 18, 20, CON, 18},
    {"midas touch", "turn an item into gold", "You gain the Midas touch.", "You lose the Midas touch.", 10, 5, INT, 12},
    {"grow mold", "make molds grow around you", "You feel a sudden affinity for mold.", "You feel a sudden dislike for mold.", 1, 6, CON, 14},
    {"resist elements", "resist the elements for a while", "You feel like you can protect yourself.", "You feel like you might be vulnerable.", 10, 12, CON, 12},
    {"earthquake", "shake the ground around you", "You gain the ability to wreck the dungeon.", "You lose the ability to wreck the dungeon.", 12, 12, STR, 16},
    {"eat magic", "drain the charges of a device into mana", "Your magic items look delicious.", "Your magic items no longer look delicious.", 17, 1, WIS, 15},
    {"weigh magic", "sense the magic of an item", "You feel you can better understand the magic around you.", "You no longer sense magic.", 6, 6, INT, 10},
    {"sterilise", "stop monsters breeding", "You can give everything around you a headache.", "You hear a massed sigh of relief.", 20, 40, CHR, 18},
    {"panic hit", "strike a monster and flee", "You suddenly understand how thieves feel.", "You no longer feel jumpy.", 10, 12, DEX, 14},
    {"dazzle", "stun, confuse and scare monsters in sight", "You gain the ability to emit dazzling lights.", "You lose the ability to emit dazzling lights.", 7, 15, CHR, 8},
    {"spear of darkness", "fire a beam", "Your eyes burn for a moment.", "Your eyes rest for a moment.", 7, 10, WIS, 9},
    {"recall", "travel between the town and the depths", "You feel briefly homesick, but it passes.", "You feel briefly homesick.", 17, 50, INT, 16},
    {"banish evil", "send an evil monster away", "You feel a holy wrath fill you.", "You no longer feel a holy wrath.", 25, 25, WIS, 18},
    {"cold touch", "freeze a monster next to you", "Your hands get very cold.", "Your hands warm up.", 2, 2, CON, 11},
    {"throw object", "throw an object hard", "Your throwing arm feels much stronger.", "Your throwing arm feels much weaker.", 1, 1, STR, 10},
    {"find secret passages", "walk through a wall", "You feel you can find a way through walls.", "You no longer feel you can pass through walls.", 15, 15, DEX, 12},
    {"detect doors and traps", "sense nearby doors, traps and stairs", "You become watchful for hidden things.", "You are no longer watchful for hidden things.", 15, 15, WIS, 10},
    {"create food", "cook a meal", "You can cook food.", "You can no longer cook food.", 15, 10, INT, 10},
    {"remove fear", "shake off fear", "You feel brave.", "You no longer feel brave.", 3, 5, WIS, 8},
    {"set explosive rune", "set a rune that explodes", "You know how to set explosive runes.", "You forget how to set explosive runes.", 25, 35, INT, 15},
    {"stone to mud", "turn a wall to mud", "Stone softens under your gaze.", "Stone no longer softens under your gaze.", 20, 10, STR, 12},
    {"poison dart", "throw a poisoned dart", "You learn to throw poisoned darts.", "You forget how to throw poisoned darts.", 12, 8, DEX, 14},
    {"magic missile", "fire a magic missile", "You learn to cast magic missiles.", "You forget how to cast magic missiles.", 2, 2, INT, 9},
    {"grow trees", "make trees grow around you", "You feel the growth of the forest in you.", "The forest no longer grows for you.", 10, 20, CHR, 12},
    {"cold breath", "breathe a ball of frost", "You gain the ability to breathe frost.", "You lose the ability to breathe frost.", 20, 10, CON, 18},
    {"chaos breath", "breathe a ball of chaos", "You gain the ability to breathe chaos.", "You lose the ability to breathe chaos.", 20, 10, CON, 20},
    {"elemental breath", "breathe the elements", "You gain the ability to breathe the elements.", "You lose the ability to breathe the elements.", 20, 10, CON, 20},
    {"change the world", "make a new level", "You feel the world bend to you.", "The world no longer bends to you.", 1, 50, CHR, 10},
    {"scare monster", "howl to frighten a monster", "You can howl to frighten monsters.", "You can no longer howl.", 1, 4, INT, 3},
    {"restore life", "restore lost experience", "You can restore your lost energies.", "You can no longer restore your lost energies.", 30, 30, CON, 20},
    {"summon monsters", "call monsters to serve you", "You can summon monsters.", "You can no longer summon monsters.", 1, 0, CHR, 0},
    {"necromantic powers", "use the arts of the dead", "You feel death around you.", "Death leaves you.", 1, 0, CON, 0},
    {"Rohan Knight's Powers", "flash an aura or jump at light speed", "You feel the horse lords' strength.", "The horse lords leave you.", 1, 0, CHR, 0},
    {"Thunderlord's Powers", "call on the thunder", "You feel the power of thunder.", "The thunder falls silent.", 1, 0, CON, 0},
    {"Death Mold's Powers", "use the powers of a death mold", "You feel rooted to the ground.", "You feel free to move.", 1, 0, CON, 0},
    {"Hypnotise Pet", "turn a pet that cannot move into an object", "You can hypnotise pets.", "You can no longer hypnotise pets.", 1, 0, CHR, 0},
    {"Awaken Hypnotised Pet", "wake a hypnotised pet", "You can awaken hypnotised pets.", "You can no longer awaken hypnotised pets.", 1, 0, CHR, 0},
    {"Incarnate", "take a body", "You can take a body.", "You can no longer take a body.", 1, 0, CON, 0},
    {"magic map", "sense the lie of the land", "You sense the world around you.", "You lose your sense of the world.", 1, 15, WIS, 15},
    {"lay trap", "set a monster trap", "You know how to lay traps.", "You forget how to lay traps.", 1, 0, DEX, 0},
    {"Merchant abilities", "appraise, warp or identify items", "You feel the merchant's eye.", "You lose the merchant's eye.", 1, 0, INT, 0},
    {"turn pet into companion", "make a pet a companion", "You can make companions of pets.", "You can no longer make companions.", 1, 0, CHR, 0},
    {"turn into a bear", "take the form of a bear", "You feel a bear within you.", "The bear within you sleeps.", 1, 5, CON, 5},
    {"sense dodge success", "sense how well you dodge", "You feel nimble.", "You feel clumsy.", 1, 0, DEX, 0},
    {"turn into a Balrog", "take the form of a balrog", "You feel a fire within you.", "The fire within you dies.", 1, 70, CON, 30},
};
// clang-format on

power_type* power_table = nullptr;
// Number of rows in power_table. It bounds the search and is the size handed back when the table
// is released, so it must change together with the array.
s16 power_max = 0;

// Builds a fresh writable copy of the constant rows. The old array is replaced, so a pointer into
// the table does not survive this call, while the index of a built-in power stays the same.
void init_power_table() {
    // The first call finds a null table and skips this. Later calls must release with the old
    // power_max, which is why the count is overwritten only at the end.
    if (power_table) mem_release_array(power_table, power_max);
    power_table = mem_acquire_array<power_type>(POWER_BUILTIN_COUNT);
    // Copies whole rows, but the texts are only pointers: the copied rows share their strings with
    // builtin_powers, so those strings must never be freed through this table.
    std::memcpy(power_table, builtin_powers, sizeof(builtin_powers));
    power_max = POWER_BUILTIN_COUNT;
}

// Scans from row 0 and returns the first match, so when two rows share a name the lower index wins
// and a built-in power hides a later one of the same name. "BLINK" gives 10, the row of "blink".
int find_power(const char* name) {
    // Before init_power_table has run, power_max is 0, so the loop ends at once and the null table
    // is never read.
    for (int i = 0; i < power_max; i++) {
        // A row whose name is null is passed over, not compared.
        if (power_table[i].name && !string_icmp(power_table[i].name, name)) return i;
    }
    return -1;
}

const deity_type builtin_gods[GOD_BUILTIN_COUNT] = {
    {"Nobody", {"Atheist"}},
    {"Eru Iluvatar",
     {"The maker of the world, who asks for peace and knowledge.", "Followers may not wield",
      "bloodied blades."}},
    {"Manwe Sulimo", {"Lord of the winds and the sky, swift and watchful."}},
    {"Tulkas", {"The champion who laughs in battle and loves a fair fight."}},
    {"Melkor Bauglir", {"The dark lord, who gives power and asks for sacrifices."}},
    {"Yavanna Kementari", {"Giver of fruits, who keeps the trees and all that grows."}},
};

// Null until init_god_table runs and again after release_god_table. Growing or rebuilding the
// table can move it, so keep a god's index and not a pointer to its row.
deity_type* deity_info = nullptr;
// Stays 0 while there is no table, which lets desc_god and find_god do without a null test of
// their own.
s32 max_gods = 0;

// Gods past the built-in ones own their names.
void release_god_table() {
    // Makes a second release harmless and lets init_god_table call this on the very first start,
    // when there is nothing to give back.
    if (!deity_info) return;
    // Must run before the array goes, since the names are reached through it. With 8 gods it frees
    // the names of 6 and 7; with only the built-in 6 it does nothing, as their names are string
    // literals.
    for (int i = GOD_BUILTIN_COUNT; i < max_gods; i++)
        string_release(deity_info[i].name);
    // The size given back is at least 1, even for a table that holds no gods.
    mem_release_array(deity_info, max_gods ? size_t(max_gods) : 1);
    // Pointer and count are cleared together, so the look-ups see an empty table and not released
    // memory.
    deity_info = nullptr;
    max_gods = 0;
}

// Can be called again for a new start: gods added since the last call are dropped with their
// names, and the next one added gets index 6 again.
void init_god_table() {
    // Has to come first, while deity_info and max_gods still describe the old table; otherwise its
    // array and the added names would be lost.
    release_god_table();
    deity_info = mem_acquire_array<deity_type>(GOD_BUILTIN_COUNT);
    // The description lines are arrays inside the row, so they are truly copied and desc_god can
    // rewrite them without touching builtin_gods. The name is only a pointer and still leads to
    // the literal.
    std::memcpy(deity_info, builtin_gods, sizeof(builtin_gods));
    max_gods = GOD_BUILTIN_COUNT;
}

// Does not look for an existing god of that name. A second one gets its own row, but find_god
// keeps returning the first.
s16 add_new_gods(const char* name) {
    // The old count is the new god's index, so it is taken before the table grows: with 6 gods the
    // new one is 6 and the table is resized to 7.
    const int god = max_gods;
    // Takes the new number of gods, not an index. deity_info is read only after this call, because
    // resizing may replace the array. Nothing else here raises max_gods, which desc_god and
    // find_god go by.
    resize_gods(god + 1);
    // The table needs a copy of its own, as release_god_table later frees the name of each god
    // past the built-in ones.
    deity_info[god].name = string_dup(name);
    // Empties all ten lines, so the god has no description until desc_god fills them.
    std::memset(deity_info[god].desc, 0, sizeof(deity_info[god].desc));
    return s16(god);
}

// Replaces the whole line; nothing is appended to what was there. An empty line ends the
// description, so lines should be filled from 0 without gaps.
void desc_god(int god, int line, const char* text) {
    // Drops GOD_ALL and the -1 of a failed find_god as well. With no table max_gods is 0, so every
    // god is refused before deity_info is used.
    if (line < 0 || line >= DEITY_DESC_LINES || god < 0 || god >= max_gods) return;
    // The text goes through "%s", so a percent sign in it is printed as it stands. The size counts
    // the closing zero: a text of 100 characters keeps its first 79. A null text empties the line.
    std::snprintf(deity_info[god].desc[line], DEITY_DESC_SIZE, "%s", text ? text : "");
}

// Unlike find_power this minds the case: "Tulkas" gives 3 and "tulkas" gives -1.
int find_god(const char* name) {
    for (int i = 0; i < max_gods; i++) {
        // The lowest index wins among equal names. A row with a null name never matches.
        if (deity_info[i].name && !std::strcmp(deity_info[i].name, name)) return i;
    }
    // GOD_ALL has this same value, so a caller must test for a failed search before using the
    // result as a god.
    return -1;
}
