// The sentences a monster body gives to self-knowledge.
#include "magic/self_knowledge_parts.h"

#include <span>

#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"

namespace {

// One flag of the race: its word (1..9) and bit; the sentence when it is set (or, with absent, when it
// is not), and the sentence for the other case when there is one.
struct race_sentence {
    // Counted from 1 to match the flagsN fields; race_word subtracts 1 without a range check, so a
    // value outside 1 to 9 would read past its array. It must also agree with the RFn prefix of
    // the bit, because the compiler cannot notice a bit looked up in the wrong word.
    int word;
    // May combine several bits of the same word; bits from different words cannot share a row.
    u32 bit;
    // Must not be null, as it is turned into a std::string when the row applies.
    const char* text;
    // Turns the test round, so that the sentence describes a missing flag. The RF7_MORTAL row uses
    // it to call a race without that flag immortal.
    bool absent = false;
    // Null keeps the row silent when it does not apply. This is read by each_of but not by
    // first_of, so setting it in a table meant for first_of has no effect.
    const char* otherwise = nullptr;
};

u32 race_word(const monster_race& r, int word) {
    // The race keeps its words as separate fields; copying them into an array lets a row choose
    // one by number. The order here has to follow the field numbers.
    const u32 words[9] = {r.flags1, r.flags2, r.flags3, r.flags4, r.flags5,
                          r.flags6, r.flags7, r.flags8, r.flags9};
    return words[word - 1];
}

// A row with several bits needs every one of them.
bool holds(const monster_race& r, const race_sentence& s) {
    // Comparing with the whole mask, rather than testing for nonzero, is what makes a combined row
    // strict. For RF1_RAND_25 | RF1_RAND_50, a race with RF1_RAND_50 alone leaves just that bit
    // after the mask, which differs from the full mask, so the row fails.
    bool set = (race_word(r, s.word) & s.bit) == s.bit;
    // With absent, a row of several bits would apply as soon as one of them is missing.
    return s.absent ? !set : set;
}

// Judges the rows independently, so one race can collect many sentences, in table order. Each row
// adds one sentence at most: its text when it holds, or else the other-case sentence if it has
// one.
void each_of(sentence_list& out, const monster_race& r, std::span<const race_sentence> rows) {
    for (const race_sentence& s : rows) {
        if (holds(r, s))
            out.push_back(s.text);
        else if (s.otherwise)
            out.push_back(s.otherwise);
    }
}

// Treats the rows as ranked alternatives: the first that holds gives its sentence and ends the
// search, and when none holds nothing is added. The order of such a table is therefore part of its
// meaning, not just of its layout.
void first_of(sentence_list& out, const monster_race& r, std::span<const race_sentence> rows) {
    for (const race_sentence& s : rows) {
        if (!holds(r, s)) continue;
        out.push_back(s.text);
        return;
    }
}

// These traits do not exclude one another, so the table goes through each_of and a race with all
// three flags gets all three sentences.
const race_sentence looks[] = {
    {.word = 1, .bit = RF1_ATTR_MULTI, .text = "Your color constantly changes."},
    {.word = 1, .bit = RF1_NEVER_BLOW, .text = "You do not have a physical weapon."},
    {.word = 1, .bit = RF1_NEVER_MOVE, .text = "You cannot move."},
};

// The row with both bits must stay first. A race with both flags also satisfies each of the single
// rows, so if the RF1_RAND_50 row came earlier, first_of would stop there and say "somewhat"
// instead of "extremely". With RF1_RAND_25 alone the first two rows fail and the third gives "a
// bit".
const race_sentence erratic[] = {
    {.word = 1, .bit = RF1_RAND_25 | RF1_RAND_50, .text = "You move extremely erratically."},
    {.word = 1, .bit = RF1_RAND_50, .text = "You move somewhat erratically."},
    {.word = 1, .bit = RF1_RAND_25, .text = "You move a bit erratically."},
};

// Speech, opening doors and bashing doors have a sentence for either case, so every body gets
// exactly one line on each of them, even a race with no flags in these words. The remaining rows
// speak up just when their flag is set. The table needs each_of, because first_of would stop at
// the first match and would drop the "cannot" lines.
const race_sentence mind[] = {
    {.word = 2, .bit = RF2_STUPID, .text = "You are very stupid (INT -4)."},
    {.word = 2, .bit = RF2_SMART, .text = "You are very smart (INT +4)."},
    {.word = 2, .bit = RF2_CAN_SPEAK, .text = "You can speak.", .otherwise = "You cannot speak."},
    {.word = 2, .bit = RF2_COLD_BLOOD, .text = "You are cold blooded."},
    {.word = 2, .bit = RF2_EMPTY_MIND, .text = "You have an empty mind."},
    {.word = 2, .bit = RF2_WEIRD_MIND, .text = "You have a weird mind."},
    {.word = 4, .bit = RF4_MULTIPLY, .text = "You can multiply."},
    {.word = 2, .bit = RF2_POWERFUL, .text = "You have strong breath."},
    {.word = 2, .bit = RF2_ELDRITCH_HORROR, .text = "You are an eldritch horror."},
    {.word = 2, .bit = RF2_OPEN_DOOR, .text = "You can open doors.", .otherwise = "You cannot open doors."},
    {.word = 2, .bit = RF2_BASH_DOOR, .text = "You can bash doors.", .otherwise = "You cannot bash doors."},
    {.word = 2, .bit = RF2_PASS_WALL, .text = "You can pass walls."},
    {.word = 2, .bit = RF2_KILL_WALL, .text = "You destroy walls."},
    {.word = 2, .bit = RF2_MOVE_BODY, .text = "You can move monsters."},
};

// Read by first_of, so a body is given one kind at most and earlier rows win. A race flagged as
// both RF3_DEMON and RF3_UNDEAD is described by its demon blood alone, and RF3_THUNDERLORD shows
// just when none of the rows above it matches. A new kind has to be placed by its rank among the
// others.
const race_sentence blood[] = {
    {.word = 3, .bit = RF3_ORC, .text = "You have orc blood in your veins."},
    {.word = 3, .bit = RF3_TROLL, .text = "You have troll blood in your veins."},
    {.word = 3, .bit = RF3_GIANT, .text = "You have giant blood in your veins."},
    {.word = 3, .bit = RF3_DRAGON, .text = "You have dragon blood in your veins."},
    {.word = 3, .bit = RF3_DEMON, .text = "You have demon blood in your veins."},
    {.word = 3, .bit = RF3_UNDEAD, .text = "You are an undead."},
    {.word = 3, .bit = RF3_ANIMAL, .text = "You are an animal."},
    {.word = 3, .bit = RF3_THUNDERLORD, .text = "You have thunderlord blood in your veins."},
};

// Also read by first_of: evil wins if a race has both flags, and a race with neither gets no
// sentence about alignment.
const race_sentence alignment[] = {
    {.word = 3, .bit = RF3_EVIL, .text = "You are inherently evil."},
    {.word = 3, .bit = RF3_GOOD, .text = "You are inherently good."},
};

// Rows are grouped by flag word, from 3 up to 9, and their order is the order the player reads.
// They go through each_of, so every ability, resistance and weakness that applies is listed. To
// add a gift, put one row where its sentence should appear, with the word number taken from the
// prefix of its flag; no other code needs to change.
const race_sentence gifts[] = {
    {.word = 3, .bit = RF3_AURA_COLD, .text = "You are surrounded by a chilly aura."},
    {.word = 3, .bit = RF3_NONLIVING, .text = "You are not living."},
    {.word = 3, .bit = RF3_HURT_LITE, .text = "Your eyes are sensible to bright light."},
    {.word = 3, .bit = RF3_HURT_ROCK, .text = "You can be hurt by rock remover."},
    {.word = 3, .bit = RF3_SUSCEP_FIRE, .text = "You are sensitive to fire."},
    {.word = 3, .bit = RF3_SUSCEP_COLD, .text = "You are sensitive to cold."},
    {.word = 3, .bit = RF3_RES_TELE, .text = "You are resistant to teleportation."},
    {.word = 3, .bit = RF3_RES_NETH, .text = "You are resistant to nether."},
    {.word = 3, .bit = RF3_RES_WATE, .text = "You are resistant to water."},
    {.word = 3, .bit = RF3_RES_PLAS, .text = "You are resistant to plasma."},
    {.word = 3, .bit = RF3_RES_NEXU, .text = "You are resistant to nexus."},
    {.word = 3, .bit = RF3_RES_DISE, .text = "You are resistant to disease."},
    {.word = 3, .bit = RF3_NO_SLEEP, .text = "You cannot be slept."},
    {.word = 3, .bit = RF3_UNIQUE_4, .text = "You are a Nazgul."},
    {.word = 3, .bit = RF3_NO_FEAR, .text = "You are immune to fear."},
    {.word = 3, .bit = RF3_NO_STUN, .text = "You are immune to stun."},
    {.word = 3, .bit = RF3_NO_CONF, .text = "You are immune to confusion."},
    {.word = 3, .bit = RF3_NO_SLEEP, .text = "You are immune to sleep."},
    {.word = 4, .bit = RF4_SHRIEK, .text = "You can aggravate monsters."},
    {.word = 4, .bit = RF4_ROCKET, .text = "You can fire a rocket."},
    {.word = 4, .bit = RF4_ARROW_1, .text = "You can fire a light arrow."},
    {.word = 4, .bit = RF4_ARROW_2, .text = "You can fire a heavy arrow."},
    {.word = 4, .bit = RF4_ARROW_3, .text = "You can fire a light missile."},
    {.word = 4, .bit = RF4_ARROW_4, .text = "You can fire a heavy missile."},
    {.word = 4, .bit = RF4_BR_ACID, .text = "You can breathe acid."},
    {.word = 4, .bit = RF4_BR_ELEC, .text = "You can breathe electricity."},
    {.word = 4, .bit = RF4_BR_FIRE, .text = "You can breathe fire."},
    {.word = 4, .bit = RF4_BR_COLD, .text = "You can breathe cold."},
    {.word = 4, .bit = RF4_BR_POIS, .text = "You can breathe poison."},
    {.word = 4, .bit = RF4_BR_NETH, .text = "You can breathe nether."},
    {.word = 4, .bit = RF4_BR_LITE, .text = "You can breathe light."},
    {.word = 4, .bit = RF4_BR_DARK, .text = "You can breathe darkness."},
    {.word = 4, .bit = RF4_BR_CONF, .text = "You can breathe confusion."},
    {.word = 4, .bit = RF4_BR_SOUN, .text = "You can breathe sound."},
    {.word = 4, .bit = RF4_BR_CHAO, .text = "You can breathe chaos."},
    {.word = 4, .bit = RF4_BR_DISE, .text = "You can breathe disenchantment."},
    {.word = 4, .bit = RF4_BR_NEXU, .text = "You can breathe nexus."},
    {.word = 4, .bit = RF4_BR_TIME, .text = "You can breathe time."},
    {.word = 4, .bit = RF4_BR_INER, .text = "You can breathe inertia."},
    {.word = 4, .bit = RF4_BR_GRAV, .text = "You can breathe gravity."},
    {.word = 4, .bit = RF4_BR_SHAR, .text = "You can breathe shards."},
    {.word = 4, .bit = RF4_BR_PLAS, .text = "You can breathe plasma."},
    {.word = 4, .bit = RF4_BR_WALL, .text = "You can breathe force."},
    {.word = 4, .bit = RF4_BR_MANA, .text = "You can breathe mana."},
    {.word = 4, .bit = RF4_BR_NUKE, .text = "You can breathe nuke."},
    {.word = 4, .bit = RF4_BR_DISI, .text = "You can breathe disintegration."},
    {.word = 5, .bit = RF5_BA_ACID, .text = "You can cast a ball of acid."},
    {.word = 5, .bit = RF5_BA_ELEC, .text = "You can cast a ball of electricity."},
    {.word = 5, .bit = RF5_BA_FIRE, .text = "You can cast a ball of fire."},
    {.word = 5, .bit = RF5_BA_COLD, .text = "You can cast a ball of cold."},
    {.word = 5, .bit = RF5_BA_POIS, .text = "You can cast a ball of poison."},
    {.word = 5, .bit = RF5_BA_NETH, .text = "You can cast a ball of nether."},
    {.word = 5, .bit = RF5_BA_WATE, .text = "You can cast a ball of water."},
    {.word = 5, .bit = RF5_DRAIN_MANA, .text = "You can drain mana."},
    {.word = 5, .bit = RF5_MIND_BLAST, .text = "You can cause mind blasting."},
    {.word = 5, .bit = RF5_BRAIN_SMASH, .text = "You can cause brain smashing."},
    {.word = 5, .bit = RF5_CAUSE_1, .text = "You can cause light wounds."},
    {.word = 5, .bit = RF5_CAUSE_2, .text = "You can cause serious wounds."},
    {.word = 5, .bit = RF5_CAUSE_3, .text = "You can cause critical wounds."},
    {.word = 5, .bit = RF5_CAUSE_4, .text = "You can cause mortal wounds."},
    {.word = 5, .bit = RF5_BO_ACID, .text = "You can cast a bolt of acid."},
    {.word = 5, .bit = RF5_BO_ELEC, .text = "You can cast a bolt of electricity."},
    {.word = 5, .bit = RF5_BO_FIRE, .text = "You can cast a bolt of fire."},
    {.word = 5, .bit = RF5_BO_COLD, .text = "You can cast a bolt of cold."},
    {.word = 5, .bit = RF5_BO_POIS, .text = "You can cast a bolt of poison."},
    {.word = 5, .bit = RF5_BO_NETH, .text = "You can cast a bolt of nether."},
    {.word = 5, .bit = RF5_BO_WATE, .text = "You can cast a bolt of water."},
    {.word = 5, .bit = RF5_BO_MANA, .text = "You can cast a bolt of mana."},
    {.word = 5, .bit = RF5_BO_PLAS, .text = "You can cast a bolt of plasma."},
    {.word = 5, .bit = RF5_BO_ICEE, .text = "You can cast a bolt of ice."},
    {.word = 5, .bit = RF5_MISSILE, .text = "You can cast magic missile."},
    {.word = 5, .bit = RF5_SCARE, .text = "You can terrify."},
    {.word = 5, .bit = RF5_BLIND, .text = "You can blind."},
    {.word = 5, .bit = RF5_CONF, .text = "You can use confusion."},
    {.word = 5, .bit = RF5_SLOW, .text = "You can cast slow."},
    {.word = 5, .bit = RF5_HOLD, .text = "You can touch to paralyze."},
    {.word = 6, .bit = RF6_HASTE, .text = "You can haste yourself."},
    {.word = 6, .bit = RF6_HAND_DOOM, .text = "You can invoke Hand of Doom."},
    {.word = 6, .bit = RF6_HEAL, .text = "You can heal yourself."},
    {.word = 6, .bit = RF6_BLINK, .text = "You can blink."},
    {.word = 6, .bit = RF6_TPORT, .text = "You can teleport."},
    {.word = 6, .bit = RF6_TELE_TO, .text = "You can go between places."},
    {.word = 6, .bit = RF6_TELE_AWAY, .text = "You can teleport away."},
    {.word = 6, .bit = RF6_TELE_LEVEL, .text = "You can teleport level."},
    {.word = 6, .bit = RF6_DARKNESS, .text = "You can create darkness."},
    {.word = 6, .bit = RF6_TRAPS, .text = "You can create traps."},
    {.word = 6, .bit = RF6_FORGET, .text = "You can fade memories."},
    {.word = 6, .bit = RF6_RAISE_DEAD, .text = "You can Raise the Dead."},
    {.word = 6, .bit = RF6_S_BUG, .text = "You can magically summon a Software Bugs."},
    {.word = 6, .bit = RF6_S_RNG, .text = "You can magically summon the RNG."},
    {.word = 6, .bit = RF6_S_THUNDERLORD, .text = "You can magically summon some Thunderlords."},
    {.word = 6, .bit = RF6_S_KIN, .text = "You can magically summon some Kins."},
    {.word = 6, .bit = RF6_S_HI_DEMON, .text = "You can magically summon greater demons."},
    {.word = 6, .bit = RF6_S_MONSTER, .text = "You can magically summon a monster."},
    {.word = 6, .bit = RF6_S_MONSTERS, .text = "You can magically summon monsters."},
    {.word = 6, .bit = RF6_S_ANT, .text = "You can magically summon ants."},
    {.word = 6, .bit = RF6_S_SPIDER, .text = "You can magically summon spiders."},
    {.word = 6, .bit = RF6_S_HOUND, .text = "You can magically summon hounds."},
    {.word = 6, .bit = RF6_S_HYDRA, .text = "You can magically summon hydras."},
    {.word = 6, .bit = RF6_S_ANGEL, .text = "You can magically summon an angel."},
    {.word = 6, .bit = RF6_S_DEMON, .text = "You can magically summon a demon."},
    {.word = 6, .bit = RF6_S_UNDEAD, .text = "You can magically summon an undead."},
    {.word = 6, .bit = RF6_S_DRAGON, .text = "You can magically summon a dragon."},
    {.word = 6, .bit = RF6_S_HI_UNDEAD, .text = "You can magically summon greater undead."},
    {.word = 6, .bit = RF6_S_HI_DRAGON, .text = "You can magically summon greater dragons."},
    {.word = 6, .bit = RF6_S_WRAITH, .text = "You can magically summon a wraith."},
    {.word = 6, .bit = RF6_S_UNIQUE, .text = "You can magically summon an unique monster."},
    {.word = 7, .bit = RF7_AQUATIC, .text = "You are aquatic."},
    {.word = 7, .bit = RF7_CAN_SWIM, .text = "You can swim."},
    {.word = 7, .bit = RF7_CAN_FLY, .text = "You can fly."},
    {.word = 7, .bit = RF7_MORTAL, .text = "You are immortal.", .absent = true},
    {.word = 7, .bit = RF7_NAZGUL, .text = "You are a Nazgul."},
    {.word = 7, .bit = RF7_SPIDER, .text = "You are a spider."},
    {.word = 8, .bit = RF8_WILD_TOWN, .text = "You appear in towns."},
    {.word = 8, .bit = RF8_WILD_SHORE, .text = "You appear on the shore."},
    {.word = 8, .bit = RF8_WILD_OCEAN, .text = "You appear in the ocean."},
    {.word = 8, .bit = RF8_WILD_WASTE, .text = "You appear in the waste."},
    {.word = 8, .bit = RF8_WILD_WOOD, .text = "You appear in woods."},
    {.word = 8, .bit = RF8_WILD_VOLCANO, .text = "You appear in volcanos."},
    {.word = 8, .bit = RF8_WILD_MOUNTAIN, .text = "You appear in the mountains."},
    {.word = 8, .bit = RF8_WILD_GRASS, .text = "You appear in grassy areas."},
    {.word = 9, .bit = RF9_SUSCEP_ACID, .text = "You are sensitive to acid."},
    {.word = 9, .bit = RF9_SUSCEP_ELEC, .text = "You are sensitive to electricity."},
    {.word = 9, .bit = RF9_SUSCEP_POIS, .text = "You are sensitive to poison."},
    {.word = 9, .bit = RF9_KILL_TREES, .text = "You can eat trees."},
    {.word = 9, .bit = RF9_WYRM_PROTECT, .text = "You are protected by great wyrms of power."},
};

} // namespace

// Appends to the list it is given without clearing it, so sentences collected earlier stay in
// front. Two traits are tested by hand because a table row cannot express them; the six tables
// then follow in reading order. Each table must keep its present reader: each_of for traits that
// can occur together, first_of for ranked alternatives.
void knowledge_of_body(sentence_list& out, const monster_race& r) {
    // Either flag is enough here, unlike a table row, where a combined mask asks for both. One
    // sentence is added even when both are set.
    if (r.flags1 & (RF1_CHAR_CLEAR | RF1_ATTR_CLEAR)) out.push_back("You are transparent.");
    // The two flags live in different words, which a single row cannot cover. Two separate rows
    // would print the sentence twice for a race that has both.
    if ((r.flags1 & RF1_CHAR_MULTI) || (r.flags2 & RF2_SHAPECHANGER))
        out.push_back("Your form constantly changes.");
    each_of(out, r, looks);
    // At most one degree of erratic movement is reported; a race with neither flag adds nothing.
    first_of(out, r, erratic);
    each_of(out, r, mind);
    first_of(out, r, blood);
    first_of(out, r, alignment);
    each_of(out, r, gifts);
}
