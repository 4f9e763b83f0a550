// The sentences self-knowledge takes from the player record: states, telepathy, luck and defences.
#include <span>

#include "magic/self_knowledge_parts.h"
#include "objects/object_flags.h"
#include "player/player_type.h"

namespace {

// A field of the record read as a number, with the sentence it gives when not 0.
struct field_sentence {
    // Holds counters, flags and masked bits alike. Only 0 means unset, so a negative value gives
    // its sentence too.
    long value;
    const char* text;
};

// Appends in row order after what the list already holds, so the order of a table is the order of
// its sentences. The span carries the length, so a row can be added without changing a count.
void each_set(sentence_list& out, std::span<const field_sentence> rows) {
    for (const field_sentence& f : rows)
        if (f.value) out.push_back(f.text);
}

void states(sentence_list& out, const player_type& p) {
    // Built anew on each call because the rows copy the player's values as they stand now; a
    // static table would keep those of the first call.
    const field_sentence rows[] = {
        {p.allow_one_death, "The Blood of Life flows through your veins."},
        {p.blind, "You cannot see."},
        {p.confused, "You are confused."},
        {p.afraid, "You are terrified."},
        {p.cut, "You are bleeding."},
        {p.stun, "You are stunned."},
        {p.poisoned, "You are poisoned."},
        {p.image, "You are hallucinating."},
        {p.aggravate, "You aggravate monsters."},
        {p.teleport, "Your position is very uncertain."},
        {p.blessed, "You feel righteous."},
        {p.hero, "You feel heroic."},
        {p.shero, "You are in a battle rage."},
        {p.protevil, "You are protected from evil."},
        {p.protgood, "You are protected from good."},
        {p.shield, "You are protected by a mystic shield."},
        {p.invuln, "You are temporarily invulnerable."},
        {p.confusing, "Your hands are glowing dull red."},
        {p.searching, "You are looking around very carefully."},
        {p.new_spells, "You can learn some spells/prayers."},
        {p.word_recall, "You will soon be recalled."},
        {p.see_infra, "Your eyes are sensitive to infrared light."},
        {p.see_inv, "You can see invisible creatures."},
    };
    each_set(out, rows);
    // Breathing stands outside the tables because one sentence excludes the other: with both
    // fields set, only the wider gift, breathing without air, is told.
    if (p.magical_breath)
        out.push_back("You can breathe without air.");
    else if (p.water_breath)
        out.push_back("You can breathe underwater.");
    // A second table, so that the breathing sentence keeps its place between seeing invisible
    // creatures and levitating.
    const field_sentence more[] = {
        {p.ffall, "You levitate just over the ground."}, {p.climb, "You can climb high mountains."},
        {p.free_act, "You have free action."},           {p.regenerate, "You regenerate quickly."},
        {p.slow_digest, "Your appetite is small."},
    };
    each_set(out, more);
}

// Reads the bits of one mask instead of separate fields. The finer senses add up: with the orc and
// troll bits set, two sentences are given.
void telepathy(sentence_list& out, u32 esp) {
    if (!esp) return;
    // Must come before the rows: a mask with both ESP_ALL and ESP_ORC gives the one general
    // sentence, not two.
    if (esp & ESP_ALL) {
        out.push_back("You have ESP.");
        return;
    }
    // Braces refuse an implicit narrowing, and u32 to long narrows where long has 32 bits, so each
    // masked value is cast. A top bit may turn negative there but still counts as set.
    const field_sentence rows[] = {
        {long(esp & ESP_ORC), "You can sense the presence of orcs."},
        {long(esp & ESP_TROLL), "You can sense the presence of trolls."},
        {long(esp & ESP_DRAGON), "You can sense the presence of dragons."},
        {long(esp & ESP_SPIDER), "You can sense the presence of spiders."},
        {long(esp & ESP_GIANT), "You can sense the presence of giants."},
        {long(esp & ESP_DEMON), "You can sense the presence of demons."},
        {long(esp & ESP_UNDEAD), "You can sense presence of undead."},
        {long(esp & ESP_EVIL), "You can sense the presence of evil beings."},
        {long(esp & ESP_ANIMAL), "You can sense the presence of animals."},
        {long(esp & ESP_THUNDERLORD), "You can sense the presence of thunderlords."},
        {long(esp & ESP_GOOD), "You can sense the presence of good beings."},
        {long(esp & ESP_NONLIVING), "You can sense the presence of non-living things."},
        {long(esp & ESP_UNIQUE), "You can sense the presence of unique beings."},
    };
    each_set(out, rows);
}

// Both sides use the same strict limits, 30, 60 and 90, tested from the far end inward: -95 stops
// at the first negative test, -30 fails three of them and is plain unlucky, and 31 is very lucky.
const char* luck_sentence(int luck) {
    if (luck == 0) return "You have normal luck.";
    if (luck < -90) return "You are incredibly unlucky.";
    if (luck < -60) return "You are extremely unlucky.";
    if (luck < -30) return "You are very unlucky.";
    if (luck < 0) return "You are unlucky.";
    if (luck > 90) return "You are incredibly lucky.";
    if (luck > 60) return "You are extremely lucky.";
    if (luck > 30) return "You are very lucky.";
    return "You are lucky.";
}

void lasting_fields(sentence_list& out, const player_type& p) {
    // antimagic and anti_magic are two fields with a sentence each, so a player may get both; take
    // care not to swap or merge them.
    const field_sentence rows[] = {
        {p.auto_id, "You know everything."},
        {p.hold_life, "You have a firm hold on your life force."},
        {p.reflect, "You reflect arrows and bolts."},
        {p.sh_fire, "You are surrounded with a fiery aura."},
        {p.sh_elec, "You are surrounded with electricity."},
        {p.antimagic, "You are surrounded by an anti-magic field."},
        {p.anti_magic, "You are surrounded by an anti-magic shell."},
        {p.wraith_form, "You are incorporeal."},
        {p.anti_tele, "You cannot teleport."},
        {p.lite, "You are carrying a permanent light."},
    };
    each_set(out, rows);
}

// One element's grades: immunity, both resistances, either of them.
struct element_sentences {
    // The callers fill lasting from the resist_ fields and timed from the oppose_ fields.
    bool immune, lasting, timed;
    // Null for an element that has no immunity sentence, as poison; the resistances are then still
    // judged.
    const char* immune_text;
    const char* both_text;
    const char* either_text;
};

// True when any sentence was given.
bool element(sentence_list& out, const element_sentences& e) {
    // The first grade that holds wins, so immunity hides both resistances. Without immunity,
    // resist_cold 1 and oppose_cold 20 choose both_text; once oppose_cold is back at 0,
    // either_text.
    const char* text = e.immune && e.immune_text ? e.immune_text
                       : e.lasting && e.timed    ? e.both_text
                       : e.lasting || e.timed    ? e.either_text
                                                 : nullptr;
    if (text) out.push_back(text);
    // The pointer becomes the result: null, when no grade held, reads as false. The fire test in
    // elements depends on this.
    return text;
}

void elements(sentence_list& out, const player_type& p) {
    element(out,
            {p.immune_acid != 0, p.resist_acid != 0, p.oppose_acid != 0, "You are completely immune to acid.",
             "You resist acid exceptionally well.", "You are resistant to acid."});
    element(out, {p.immune_elec != 0, p.resist_elec != 0, p.oppose_elec != 0,
                  "You are completely immune to lightning.", "You resist lightning exceptionally well.",
                  "You are resistant to lightning."});
    // The call adds its own sentence and must stay left of the &&: sensibility is told only when
    // fire gave none, so immunity or any resistance hides it.
    if (!element(out, {p.immune_fire != 0, p.resist_fire != 0, p.oppose_fire != 0,
                       "You are completely immune to fire.", "You resist fire exceptionally well.",
                       "You are resistant to fire."}) &&
        p.sensible_fire)
        out.push_back("You are very sensible to fire.");
    element(out,
            {p.immune_cold != 0, p.resist_cold != 0, p.oppose_cold != 0, "You are completely immune to cold.",
             "You resist cold exceptionally well.", "You are resistant to cold."});
    element(out, {false, p.resist_pois != 0, p.oppose_pois != 0, nullptr,
                  "You resist poison exceptionally well.", "You are resistant to poison."});
}

void resistances(sentence_list& out, const player_type& p) {
    const field_sentence rows[] = {
        {p.resist_lite, "You are resistant to bright light."},
        {p.resist_dark, "You are resistant to darkness."},
        {p.resist_conf, "You are resistant to confusion."},
        {p.resist_sound, "You are resistant to sonic attacks."},
        {p.resist_disen, "You are resistant to disenchantment."},
        {p.resist_chaos, "You are resistant to chaos."},
        {p.resist_shard, "You are resistant to blasts of shards."},
        {p.resist_nexus, "You are resistant to nexus attacks."},
    };
    each_set(out, rows);
    // Immunity hides the resistance here as in element, but nether has no timed field to combine.
    if (p.immune_neth)
        out.push_back("You are immune to nether forces.");
    else if (p.resist_neth)
        out.push_back("You are resistant to nether forces.");
    const field_sentence more[] = {
        {p.resist_fear, "You are completely fearless."},
        {p.resist_blind, "Your eyes are resistant to blindness."},
        {p.resist_continuum, "The space-time continuum cannot be disrupted near you."},
        {p.sustain_str, "Your strength is sustained."},
        {p.sustain_int, "Your intelligence is sustained."},
        {p.sustain_wis, "Your wisdom is sustained."},
        {p.sustain_con, "Your constitution is sustained."},
        {p.sustain_dex, "Your dexterity is sustained."},
        {p.sustain_chr, "Your charisma is sustained."},
        {p.black_breath, "You suffer from Black Breath."},
    };
    each_set(out, more);
}

} // namespace

// Appends to the caller's list without clearing it. The luck sentence has no condition, so at
// least one sentence is added even for a player with every other field at 0.
void knowledge_of_states(sentence_list& out) {
    const player_type& p = *player;
    states(out, p);
    telepathy(out, p.telepathy);
    out.push_back(luck_sentence(p.luck_cur));
    lasting_fields(out, p);
    elements(out, p);
    resistances(out, p);
}
