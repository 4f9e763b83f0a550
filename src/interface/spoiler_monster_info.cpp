// The full monster spoiler: one wrapped paragraph per race, its sentences built from flag tables in the
// order the list reads.
#include <string>
#include <vector>

#include "interface/spoiler_monsters.h"
#include "interface/spoilers.h"
#include "monsters/monster_flags.h"

namespace {

// Turns a monster race into a paragraph of English for the full monster spoiler. Most sentences
// come from tables of these records: phrases_of collects the texts whose flags the race has, in
// table order, and out_list joins them. Everything goes through out into the wrapped text, so
// sentences are built from fragments that carry their own spaces, and each finished sentence ends
// in a full stop and two spaces. spoiler_race_paragraph fixes the order of the sentences and
// closes the wrapped text; spoil_mon_info calls it for each named race.
struct race_phrase {
    // The number of the flag word, 1 to 9, as spoiler_race_flags counts them; any other number
    // reads as no flags, and the phrase would never appear.
    int word;
    // One set bit is enough when the mask holds several.
    u32 mask;
    const char* text;
};

typedef std::vector<const char*> phrase_list;

// The result holds pointers to the tables' own texts, in table order, so moving a row moves its
// phrase in the sentence.
phrase_list phrases_of(const monster_race* r, const race_phrase* table, size_t n) {
    phrase_list out;
    for (size_t i = 0; i < n; i++)
        if (spoiler_race_flags(r, table[i].word) & table[i].mask) out.push_back(table[i].text);
    return out;
}

// Takes the length from the array's type, so a table can grow without a count to keep in step.
template <size_t N> phrase_list phrases_of(const monster_race* r, const race_phrase (&table)[N]) {
    return phrases_of(r, table, N);
}

void out(const std::string& text) {
    spoiler_wrap_text(text.c_str());
}

// First item, ", " between items, the last joiner before the last item.
void out_list(const phrase_list& items, const char* last_joiner) {
    for (size_t i = 0; i < items.size(); i++) {
        // With " or " as the last joiner, three items read "a, b or c", two read "a or b", and a
        // single item gets no joiner at all.
        if (i > 0) out(i + 1 == items.size() ? last_joiner : ", ");
        out(items[i]);
    }
}

struct pronouns {
    const char* upper;
    const char* lower;
};

// The female flag is tested first and wins if a race has both; a race with neither is "It".
pronouns pronouns_of(const monster_race* r) {
    if (r->flags1 & RF1_FEMALE) return {"She", "she"};
    if (r->flags1 & RF1_MALE) return {"He", "he"};
    return {"It", "it"};
}

// Gives the name with colour and symbol on one line and the figures on the next, then the
// description, as in "Lev:5  Rar:1  Spd:+10".
void out_heading(int idx, const monster_race* r) {
    out(r->flags1 & RF1_UNIQUE ? "[U] " : "The ");
    out(spoiler_fmt("%s  (", r_name + r->name));
    out(spoiler_colour_name(r->d_attr));
    out(spoiler_fmt(" '%c')\n", r->d_char));
    out("=== ");
    out(spoiler_fmt("Num:%d  ", idx));
    out(spoiler_fmt("Lev:%d  ", int(r->level)));
    out(spoiler_fmt("Rar:%d  ", int(r->rarity)));
    out("Spd:" + spoiler_race_speed(r) + "  ");
    out("Hp:" + spoiler_race_hp(r) + "  ");
    out(spoiler_fmt("Ac:%d  ", int(r->ac)));
    out(spoiler_fmt("Exp:%ld\n", long(r->mexp)));
    // The description block may be absent as a whole, in which case the paragraph goes on with the
    // sentences alone.
    out(r_text ? r_text + r->text : "");
    out(" ");
}

// All that apply are printed, each with its leading space, so an evil undead race starts "This
// evil undead".
const race_phrase kind_adjectives[] = {
    {2, RF2_ELDRITCH_HORROR, " sanity-blasting"},
    {3, RF3_ANIMAL, " natural"},
    {3, RF3_EVIL, " evil"},
    {3, RF3_GOOD, " good"},
    {3, RF3_UNDEAD, " undead"},
};
// Only the first match is used, so the order here is a ranking: a race flagged both dragon and
// demon is called a dragon.
const race_phrase kind_nouns[] = {
    {3, RF3_DRAGON, " dragon"}, {3, RF3_DEMON, " demon"}, {3, RF3_GIANT, " giant"},
    {3, RF3_TROLL, " troll"},   {3, RF3_ORC, " orc"},     {3, RF3_THUNDERLORD, " Thunderlord"},
};

void out_kind(const monster_race* r) {
    out("This");
    for (const char* a : phrases_of(r, kind_adjectives))
        out(a);
    // Without a matching noun the sentence falls back to "creature", which keeps it whole for a
    // race with no kind flags.
    phrase_list nouns = phrases_of(r, kind_nouns);
    out(nouns.empty() ? " creature" : nouns[0]);
    out(" moves");
    // The two flags add up: both together give the strongest wording, so that case has to be
    // tested before either one alone.
    bool r50 = r->flags1 & RF1_RAND_50, r25 = r->flags1 & RF1_RAND_25;
    out(r50 && r25 ? " extremely erratically"
        : r50      ? " somewhat erratically"
        : r25      ? " a bit erratically"
                   : " normally");
    if (r->flags1 & RF1_NEVER_MOVE) out(", but does not deign to chase intruders");
    out(".  ");
}

void out_habits(const monster_race* r, const pronouns& p) {
    // Level 0 counts like the forced-depth flag here, even when that flag is not set.
    if (r->level == 0 || (r->flags1 & RF1_FORCE_DEPTH))
        out(spoiler_fmt("%s is never found out of depth.  ", p.upper));
    if (r->flags1 & RF1_FORCE_SLEEP) out(spoiler_fmt("%s is always created sluggish.  ", p.upper));
    if (r->flags2 & RF2_AURA_FIRE) out(spoiler_fmt("%s is surrounded by flames.  ", p.upper));
    if (r->flags2 & RF2_AURA_ELEC) out(spoiler_fmt("%s is surrounded by electricity.  ", p.upper));
    if (r->flags2 & RF2_REFLECTING) out(spoiler_fmt("%s reflects bolt spells.  ", p.upper));
    if (r->flags1 & (RF1_ESCORT | RF1_ESCORTS)) {
        out(spoiler_fmt("%s usually appears with ", p.upper));
        // The plural flag decides the wording, so a race with both escort flags gets "escorts"
        // once and not two sentences.
        out(r->flags1 & RF1_ESCORTS ? "escorts.  " : "an escort.  ");
    }
    if (r->flags1 & (RF1_FRIEND | RF1_FRIENDS)) out(spoiler_fmt("%s usually appears in groups.  ", p.upper));
}

// Two arrow flags share each of the last two rows, so a race with both RF4_ARROW_1 and RF4_ARROW_2
// still reads "fire arrows" only once.
const race_phrase ranged_attacks[] = {
    {4, RF4_SHRIEK, "shriek for help"},
    {4, RF4_ROCKET, "shoot a rocket"},
    {4, RF4_ARROW_1 | RF4_ARROW_2, "fire arrows"},
    {4, RF4_ARROW_3 | RF4_ARROW_4, "fire missiles"},
};

const race_phrase breaths[] = {
    {4, RF4_BR_ACID, "acid"},           {4, RF4_BR_ELEC, "lightning"}, {4, RF4_BR_FIRE, "fire"},
    {4, RF4_BR_COLD, "frost"},          {4, RF4_BR_POIS, "poison"},    {4, RF4_BR_NETH, "nether"},
    {4, RF4_BR_LITE, "light"},          {4, RF4_BR_DARK, "darkness"},  {4, RF4_BR_CONF, "confusion"},
    {4, RF4_BR_SOUN, "sound"},          {4, RF4_BR_CHAO, "chaos"},     {4, RF4_BR_DISE, "disenchantment"},
    {4, RF4_BR_NEXU, "nexus"},          {4, RF4_BR_TIME, "time"},      {4, RF4_BR_INER, "inertia"},
    {4, RF4_BR_GRAV, "gravity"},        {4, RF4_BR_SHAR, "shards"},    {4, RF4_BR_PLAS, "plasma"},
    {4, RF4_BR_WALL, "force"},          {4, RF4_BR_MANA, "mana"},      {4, RF4_BR_NUKE, "toxic waste"},
    {4, RF4_BR_DISI, "disintegration"},
};

// Each text has to follow "casting spells which" as a verb phrase. Rows mix flag words 4, 5 and 6
// because they are ordered for reading, not by flag.
const race_phrase spells[] = {
    {5, RF5_BA_ACID, "produce acid balls"},
    {5, RF5_BA_ELEC, "produce lightning balls"},
    {5, RF5_BA_FIRE, "produce fire balls"},
    {5, RF5_BA_COLD, "produce frost balls"},
    {5, RF5_BA_POIS, "produce poison balls"},
    {5, RF5_BA_NETH, "produce nether balls"},
    {5, RF5_BA_WATE, "produce water balls"},
    {4, RF4_BA_NUKE, "produce balls of radiation"},
    {5, RF5_BA_MANA, "produce mana storms"},
    {5, RF5_BA_DARK, "produce darkness storms"},
    {4, RF4_BA_CHAO, "invoke raw Chaos"},
    {6, RF6_HAND_DOOM, "invoke the Hand of Doom"},
    {5, RF5_DRAIN_MANA, "drain mana"},
    {5, RF5_MIND_BLAST, "cause mind blasting"},
    {5, RF5_BRAIN_SMASH, "cause brain smashing"},
    {5, RF5_CAUSE_1, "cause light wounds and cursing"},
    {5, RF5_CAUSE_2, "cause serious wounds and cursing"},
    {5, RF5_CAUSE_3, "cause critical wounds and cursing"},
    {5, RF5_CAUSE_4, "cause mortal wounds"},
    {5, RF5_BO_ACID, "produce acid bolts"},
    {5, RF5_BO_ELEC, "produce lightning bolts"},
    {5, RF5_BO_FIRE, "produce fire bolts"},
    {5, RF5_BO_COLD, "produce frost bolts"},
    {5, RF5_BO_POIS, "produce poison bolts"},
    {5, RF5_BO_NETH, "produce nether bolts"},
    {5, RF5_BO_WATE, "produce water bolts"},
    {5, RF5_BO_MANA, "produce mana bolts"},
    {5, RF5_BO_PLAS, "produce plasma bolts"},
    {5, RF5_BO_ICEE, "produce ice bolts"},
    {5, RF5_MISSILE, "produce magic missiles"},
    {5, RF5_SCARE, "terrify"},
    {5, RF5_BLIND, "blind"},
    {5, RF5_CONF, "confuse"},
    {5, RF5_SLOW, "slow"},
    {5, RF5_HOLD, "paralyse"},
    {6, RF6_HASTE, "haste-self"},
    {6, RF6_HEAL, "heal-self"},
    {6, RF6_BLINK, "blink-self"},
    {6, RF6_TPORT, "teleport-self"},
    {6, RF6_S_BUG, "summon software bugs"},
    {6, RF6_S_RNG, "summon RNGs"},
    {6, RF6_TELE_TO, "teleport to"},
    {6, RF6_TELE_AWAY, "teleport away"},
    {6, RF6_TELE_LEVEL, "teleport level"},
    {6, RF6_DARKNESS, "create darkness"},
    {6, RF6_TRAPS, "create traps"},
    {6, RF6_FORGET, "cause amnesia"},
    {6, RF6_RAISE_DEAD, "raise dead"},
    {6, RF6_S_THUNDERLORD, "summon a thunderlord"},
    {6, RF6_S_MONSTER, "summon a monster"},
    {6, RF6_S_MONSTERS, "summon monsters"},
    {6, RF6_S_KIN, "summon aid"},
    {6, RF6_S_ANT, "summon ants"},
    {6, RF6_S_SPIDER, "summon spiders"},
    {6, RF6_S_HOUND, "summon hounds"},
    {6, RF6_S_HYDRA, "summon hydras"},
    {6, RF6_S_ANGEL, "summon an angel"},
    {6, RF6_S_DEMON, "summon a demon"},
    {6, RF6_S_UNDEAD, "summon an undead"},
    {6, RF6_S_DRAGON, "summon a dragon"},
    {4, RF4_S_ANIMAL, "summon animal"},
    {6, RF6_S_ANIMALS, "summon animals"},
    {6, RF6_S_HI_UNDEAD, "summon greater undead"},
    {6, RF6_S_HI_DRAGON, "summon ancient dragons"},
    {6, RF6_S_HI_DEMON, "summon greater demons"},
    {6, RF6_S_WRAITH, "summon Ringwraith"},
    {6, RF6_S_UNIQUE, "summon unique monsters"},
};

// Ranged attacks form a sentence of their own without a frequency. Breaths and spells share a
// second sentence, whose opening depends on which of the two lists is empty, and its full stop
// comes only after the frequency.
void out_magic(const monster_race* r, const pronouns& p) {
    phrase_list ranged = phrases_of(r, ranged_attacks);
    if (!ranged.empty()) {
        out(p.upper);
        out(" may ");
        out_list(ranged, " or ");
        out(".  ");
    }
    phrase_list breath = phrases_of(r, breaths);
    if (!breath.empty()) {
        out(p.upper);
        out(" may breathe ");
        out_list(breath, " or ");
        // Stands after the whole breath list, so "powerfully" covers all the breaths named.
        if (r->flags2 & RF2_POWERFUL) out(" powerfully");
    }
    phrase_list spell = phrases_of(r, spells);
    if (!spell.empty()) {
        // With breaths already printed the sentence is still open and goes on with ", and is
        // also"; otherwise it needs its own subject.
        if (breath.empty()) {
            out(p.upper);
            out(" is");
        } else {
            out(", and is also");
        }
        out(" magical, casting spells");
        if (r->flags2 & RF2_SMART) out(" intelligently");
        out(" which ");
        out_list(spell, " or ");
    }
    // No breath-and-spell sentence was opened, so there is none to finish with a frequency.
    if (breath.empty() && spell.empty()) return;
    int freq = int(r->freq_inate) + int(r->freq_spell);
    // The two rates are percentages to be averaged, and 100 / (sum / 2) is 200 / sum: rates of 20
    // and 20 give 200 / 40, or 1 time in 5. A sum of zero is replaced by 1 to avoid dividing by
    // zero.
    out(spoiler_fmt("; 1 time in %d.  ", 200 / (freq ? freq : 1)));
}

// These follow "can" and are joined in one list, so they carry neither spaces nor a full stop.
const race_phrase abilities[] = {
    {2, RF2_OPEN_DOOR, "open doors"},
    {2, RF2_BASH_DOOR, "bash down doors"},
    {2, RF2_PASS_WALL, "pass through walls"},
    {2, RF2_KILL_WALL, "bore through walls"},
    {2, RF2_MOVE_BODY, "push past weaker monsters"},
    {2, RF2_KILL_BODY, "destroy weaker monsters"},
    {2, RF2_TAKE_ITEM, "pick up objects"},
    {2, RF2_KILL_ITEM, "destroy objects"},
    {9, RF9_HAS_LITE, "illuminate the dungeon"},
};
// Here each text is a sentence without its subject, so it brings its own leading space, full stop
// and trailing spaces; out_abilities only puts the pronoun before it.
const race_phrase natures[] = {
    {2, RF2_INVISIBLE, " is invisible.  "},
    {2, RF2_COLD_BLOOD, " is cold blooded.  "},
    {2, RF2_EMPTY_MIND, " is not detected by telepathy.  "},
    {2, RF2_WEIRD_MIND, " is rarely detected by telepathy.  "},
    {4, RF4_MULTIPLY, " breeds explosively.  "},
    {2, RF2_REGENERATE, " regenerates quickly.  "},
};
const race_phrase hurts[] = {
    {3, RF3_HURT_ROCK, "rock remover"},
    {3, RF3_HURT_LITE, "bright light"},
    {3, RF3_SUSCEP_FIRE, "fire"},
    {3, RF3_SUSCEP_COLD, "cold"},
};
const race_phrase immunities[] = {
    {3, RF3_IM_ACID, "acid"}, {3, RF3_IM_ELEC, "lightning"}, {3, RF3_IM_FIRE, "fire"},
    {3, RF3_IM_COLD, "cold"}, {3, RF3_IM_POIS, "poison"},
};
const race_phrase resistances[] = {
    {3, RF3_RES_NETH, "nether"}, {3, RF3_RES_WATE, "water"},          {3, RF3_RES_PLAS, "plasma"},
    {3, RF3_RES_NEXU, "nexus"},  {3, RF3_RES_DISE, "disenchantment"}, {3, RF3_RES_TELE, "teleportation"},
};
const race_phrase immune_states[] = {
    {3, RF3_NO_STUN, "stunned"},
    {3, RF3_NO_FEAR, "frightened"},
    {3, RF3_NO_CONF, "confused"},
    {3, RF3_NO_SLEEP, "slept"},
};

// "P<intro>a, b<joiner>c.  " when the race has any of the table's flags.
template <size_t N>
void out_sentence(const monster_race* r, const pronouns& p, const char* intro, const race_phrase (&table)[N],
                  const char* joiner) {
    phrase_list items = phrases_of(r, table);
    // Returning before the pronoun is written keeps a race without these flags from getting a
    // sentence that has no end.
    if (items.empty()) return;
    out(p.upper);
    out(intro);
    out_list(items, joiner);
    out(".  ");
}

void out_abilities(const monster_race* r, const pronouns& p) {
    out_sentence(r, p, " can ", abilities, " and ");
    for (const char* n : phrases_of(r, natures))
        out(std::string(p.upper) + n);
    out_sentence(r, p, " is hurt by ", hurts, " and ");
    // Immunities and resistances use the same wording but stay two sentences, so a race with both
    // kinds of flag reads "It resists acid.  It resists nether.".
    out_sentence(r, p, " resists ", immunities, " and ");
    out_sentence(r, p, " resists ", resistances, " and ");
    out_sentence(r, p, " cannot be ", immune_states, " or ");
}

// The limits fall from high to low and are strict, so the first one exceeded decides: 200 is not
// above 200 and gives "pays very little attention to", and 0 falls through to "is ever vigilant
// for".
const char* alertness(int sleep) {
    if (sleep > 200) return " prefers to ignore";
    if (sleep > 95) return " pays very little attention to";
    if (sleep > 75) return " pays little attention to";
    if (sleep > 45) return " tends to overlook";
    if (sleep > 25) return " takes quite a while to see";
    if (sleep > 10) return " takes a while to see";
    if (sleep > 5) return " is fairly observant of";
    if (sleep > 3) return " is observant of";
    if (sleep > 1) return " is very observant of";
    if (sleep > 0) return " is vigilant for";
    return " is ever vigilant for";
}

void out_alertness(const monster_race* r, const pronouns& p) {
    out(p.upper);
    out(alertness(r->sleep));
    // The range is multiplied by ten to give feet: an aaf of 20 is printed as 200 feet.
    out(spoiler_fmt(" intruders, which %s may notice from %d feet.  ", p.lower, int(r->aaf) * 10));
}

void out_drops(const monster_race* r, const pronouns& p) {
    u32 f = r->flags1;
    // Adds up the most each flag can drop: the two chance flags count 1 and 2, and the dice flags
    // their maximum, 4 for RF1_DROP_2D2. RF1_DROP_60 with RF1_DROP_1D2 gives 1 + 2 = 3, printed as
    // "up to 3".
    unsigned n = (f & RF1_DROP_60 ? 1 : 0) + (f & RF1_DROP_90 ? 2 : 0) + (f & RF1_DROP_1D2 ? 2 : 0) +
                 (f & RF1_DROP_2D2 ? 4 : 0) + (f & RF1_DROP_3D2 ? 6 : 0) + (f & RF1_DROP_4D2 ? 8 : 0);
    if (!n) return;
    out(p.upper);
    out(" will carry");
    // For a single item the article is left as "a", and the branches below add the "n" where the
    // next word begins with a vowel.
    out(n == 1 ? " a" : n == 2 ? " one or two" : spoiler_fmt(" up to %u", n));
    // Only the first flag that applies is named, from the best quality downwards, so a drop both
    // great and good is called exceptional.
    if (f & RF1_DROP_GREAT)
        out(n == 1 ? "n exceptional object" : " exceptional object");
    else if (f & RF1_DROP_GOOD)
        out(" good object");
    else if (f & RF1_DROP_USEFUL)
        out(" useful object");
    else if (f & RF1_ONLY_ITEM)
        out(" object");
    else if (f & RF1_ONLY_GOLD)
        out(" treasure");
    else {
        // With no flag to narrow it, both nouns need their plural: the "s" for "object" is added
        // here and the one for "treasure" by the shared test below, giving "objects or treasures".
        out(n == 1 ? "n object" : " object");
        if (n > 1) out("s");
        out(" or treasure");
    }
    if (n > 1) out("s");
    if (f & RF1_DROP_CHOSEN) out(", in addition to chosen objects");
    out(".  ");
}

const char* blow_method(int m) {
    static const char* const methods[25] = {"???",   "hit",     "touch",  "punch",        "kick",
                                            "claw",  "bite",    "sting",  "???",          "butt",
                                            "crush", "engulf",  "charge", "crawl on you", "drool on you",
                                            "spit",  "explode", "gaze",   "wail",         "release spores",
                                            "???",   "beg",     "insult", "moan",         "sing"};
    // A method outside 1 to 24 must not reach the table, whose last index is 24.
    return m >= 1 && m <= 24 ? methods[m] : "???";
}

// Indexed by effect number like blow_method's table and guarded the same way for 1 to 33. Each
// text has to read well after "to".
const char* blow_effect(int e) {
    static const char* const effects[34] = {"???",
                                            "attack",
                                            "poison",
                                            "disenchant",
                                            "drain charges",
                                            "steal gold",
                                            "steal items",
                                            "eat your food",
                                            "absorb light",
                                            "shoot acid",
                                            "electrocute",
                                            "burn",
                                            "freeze",
                                            "blind",
                                            "confuse",
                                            "terrify",
                                            "paralyze",
                                            "reduce strength",
                                            "reduce intelligence",
                                            "reduce wisdom",
                                            "reduce dexterity",
                                            "reduce constitution",
                                            "reduce charisma",
                                            "reduce all stats",
                                            "shatter",
                                            "lower experience (by 10d6+)",
                                            "lower experience (by 20d6+)",
                                            "lower experience (by 40d6+)",
                                            "lower experience (by 80d6+)",
                                            "disease",
                                            "time",
                                            "make insane",
                                            "cause hallucinations",
                                            "parasite"};
    return e >= 1 && e <= 33 ? effects[e] : "???";
}

// Only blows with a method count; the joiners run over those alone.
void out_blows(const monster_race* r, const pronouns& p) {
    // The blows with a method are gathered first because the last one must be known before the
    // joiners are chosen.
    std::vector<const monster_blow*> listed;
    for (const monster_blow& b : r->blow)
        if (b.method) listed.push_back(&b);
    for (size_t i = 0; i < listed.size(); i++) {
        const monster_blow& b = *listed[i];
        if (i == 0)
            out(std::string(p.upper) + " can ");
        else
            out(i + 1 == listed.size() ? ", and " : ", ");
        out(blow_method(b.method));
        // Effect 0 means the blow has nothing to add, so only its method is named.
        if (b.effect) out(std::string(" to ") + blow_effect(b.effect));
        // Damage is left out unless both dice and sides are set, so no "0d0" is printed.
        if (b.d_dice && b.d_side) {
            out(" with damage");
            // One-sided dice always roll their number, so 5d1 is printed as 5, while 3d6 stays
            // 3d6.
            out(b.d_side == 1 ? spoiler_fmt(" %d", int(b.d_dice))
                              : spoiler_fmt(" %dd%d", int(b.d_dice), int(b.d_side)));
        }
    }
    if (!listed.empty())
        out(".  ");
    else if (r->flags1 & RF1_NEVER_BLOW)
        out(spoiler_fmt("%s has no physical attacks.  ", p.upper));
}

} // namespace

// One race's paragraph, sentence by sentence.
void spoiler_race_paragraph(int idx, const monster_race* r) {
    // The pronouns are chosen once and handed to each sentence that needs a subject, which keeps
    // them alike through the paragraph.
    pronouns p = pronouns_of(r);
    out_heading(idx, r);
    out_kind(r);
    out_habits(r, p);
    out_magic(r, p);
    out_abilities(r, p);
    out_alertness(r, p);
    out_drops(r, p);
    out_blows(r, p);
    // Ends the wrapped text, so that the next race starts from a fresh paragraph.
    spoiler_wrap_text(nullptr);
}

// Returns without writing when the file cannot be started. Races are counted from 1, and unnamed
// records are passed over.
void spoil_mon_info(const char* name) {
    if (!spoiler_start(name)) return;
    spoiler_underline(spoiler_title("Monster Spoilers for %s").c_str());
    spoiler_blank_lines(2);
    // A record the module leaves unused has no name and no race to describe.
    for (int i = 1; i < max_r_idx; i++)
        if (r_info[i].name) spoiler_race_paragraph(i, &r_info[i]);
    spoiler_finish();
}
