// The recall's sentences on innate attacks, breaths and spells, with how often the race uses them, and
// the list writer every listing sentence shares.
#include "monsters/monster_flags.h"
#include "monsters/monster_recall_parts.h"

// Writes the sentences on innate attacks, breaths and spells, and holds the list writer they use.
// recall_list makes two passes: it counts the known phrases, then prints them, since the count
// tells it where the last joiner belongs. recall_spells writes innate attacks as a closed
// sentence, leaves the breath sentence open, and lets the spells and the frequency continue it
// before adding the final stop. The spells sentence has its own item writer, because its opening
// is already written by then.
bool recall_list(const lore_view& v, const char* intro, std::initializer_list<lore_phrase> phrases,
                 const char* last_join, bool full_stop) {
    int count = 0;
    // knows gives a bool, which adds 1 for a known phrase and 0 otherwise.
    for (const lore_phrase& p : phrases)
        count += v.knows(p.word, p.flag);
    // Returning before any output keeps a lone pronoun out of the paragraph, and the false result
    // tells the caller that no sentence was begun.
    if (!count) return false;
    recall_out("%^s", v.he);
    int n = 0;
    for (const lore_phrase& p : phrases) {
        if (!v.knows(p.word, p.flag)) continue;
        // The first phrase gets the intro, the last gets last_join and those between get a comma:
        // three known breaths read "may breathe acid, fire or frost". A single phrase gets just
        // the intro.
        recall_out("%s", n == 0 ? intro : n < count - 1 ? ", " : last_join);
        recall_out_c(p.colour, "%s", p.text);
        n++;
    }
    // Without the stop the sentence stays open, and the caller must finish it.
    if (full_stop) recall_out(".  ");
    return true;
}

namespace {

// The spell items of the spells sentence, without its opening.
bool spell_items(const lore_view& v, std::initializer_list<lore_phrase> phrases, int* count) {
    // The count is added to what the caller passes, so it must start at 0; otherwise the " or "
    // would fall in the wrong place or be missing.
    for (const lore_phrase& p : phrases)
        *count += v.knows(p.word, p.flag);
    // With no listed spell known, the sentence simply stays at "casting spells".
    if (!*count) return false;
    int n = 0;
    for (const lore_phrase& p : phrases) {
        if (!v.knows(p.word, p.flag)) continue;
        // The first item opens with " which ", continuing "casting spells" from spells_sentence.
        recall_out("%s", n == 0 ? " which " : n < *count - 1 ? ", " : " or ");
        recall_out_c(p.colour, "%s", p.text);
        n++;
    }
    return true;
}

bool any_spell(const lore_view& v) {
    // Any known bit in words 5 and 6 counts as a spell. Word 4 also holds the shots and breaths
    // told elsewhere, so just the three flags that the spell list takes from it are tested.
    return (v.known[5] != 0) || (v.known[6] != 0) || v.knows(4, RF4_BA_NUKE | RF4_BA_CHAO | RF4_S_ANIMAL);
}

void spells_sentence(const lore_view& v, bool breath) {
    // After a breath list the sentence is still open and already has its subject, so the spells
    // join it: "It may breathe fire, and is also magical". Otherwise the pronoun starts a new
    // sentence.
    recall_out(breath ? ", and is also" : "%^s is", v.he);
    recall_out(" magical, casting spells");
    if (v.knows(2, RF2_SMART)) recall_out_c(TERM_YELLOW, " intelligently");
    int count = 0;
    // Items appear in the order of this table, whatever their flag word. The number in each entry
    // must match the word its flag belongs to, since knows tests the bit in that word alone.
    spell_items(v,
                {{5, RF5_BA_ACID, "produce acid balls"},
                 {5, RF5_BA_ELEC, "produce lightning balls"},
                 {5, RF5_BA_FIRE, "produce fire balls"},
                 {5, RF5_BA_COLD, "produce frost balls"},
                 {5, RF5_BA_POIS, "produce poison balls"},
                 {5, RF5_BA_NETH, "produce nether balls"},
                 {5, RF5_BA_WATE, "produce water balls"},
                 {4, RF4_BA_NUKE, "produce balls of radiation"},
                 {5, RF5_BA_MANA, "invoke mana storms"},
                 {5, RF5_BA_DARK, "invoke darkness storms"},
                 {4, RF4_BA_CHAO, "invoke raw chaos"},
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
                 {5, RF5_HOLD, "paralyze"},
                 {6, RF6_HASTE, "haste-self"},
                 {6, RF6_HEAL, "heal-self"},
                 {6, RF6_BLINK, "blink-self"},
                 {6, RF6_TPORT, "teleport-self"},
                 {6, RF6_S_BUG, "summon software bugs"},
                 {6, RF6_S_RNG, "summon RNG"},
                 {6, RF6_TELE_TO, "teleport to"},
                 {6, RF6_TELE_AWAY, "teleport away"},
                 {6, RF6_TELE_LEVEL, "teleport level"},
                 {6, RF6_S_THUNDERLORD, "summon a Thunderlord"},
                 {6, RF6_DARKNESS, "create darkness"},
                 {6, RF6_TRAPS, "create traps"},
                 {6, RF6_FORGET, "cause amnesia"},
                 {6, RF6_RAISE_DEAD, "raise dead"},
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
                 {6, RF6_S_HI_UNDEAD, "summon Greater Undead"},
                 {6, RF6_S_HI_DRAGON, "summon Ancient Dragons"},
                 {6, RF6_S_HI_DEMON, "summon Greater Demons"},
                 {6, RF6_S_WRAITH, "summon Ringwraith"},
                 {6, RF6_S_UNIQUE, "summon Unique Monsters"}},
                &count);
}

// "; 1 time in n", or "; about 1 time in n" from few sightings.
void frequency(const lore_view& v) {
    // Innate uses and spells are pooled, so many sightings of one kind make the whole figure count
    // as well known.
    const int seen = v.lore->r_cast_inate + v.lore->r_cast_spell;
    // Integer halving drops the fraction: frequencies 1 and 0 average to 0, and the check below
    // then leaves the clause out. That check also keeps the division by average from failing.
    const int average = (v.race.freq_inate + v.race.freq_spell) / 2;
    if (!average || !seen) return;
    // Above 100 sightings the unrounded average is used: an average of 14 gives 100 / 14, so 1
    // time in 7. Lore filled in by cheat_know holds 255 of each kind, 510 in all, and so takes
    // this path.
    if (seen > 100) {
        recall_out("; ");
        recall_out_c(TERM_L_GREEN, "1");
        recall_out(" time in ");
        recall_out_c(TERM_L_GREEN, "%d", 100 / average);
        return;
    }
    // Rounds up to the next multiple of ten: 14 becomes 23 / 10 * 10 = 20, told as about 1 time in
    // 5, and 20 stays 20. An average of 1 becomes 10, so the divisor below cannot be 0.
    const int rounded = (average + 9) / 10 * 10;
    recall_out("; about ");
    recall_out_c(TERM_L_GREEN, "1");
    recall_out(" time in ");
    recall_out_c(TERM_L_GREEN, "%d", 100 / rounded);
}

} // namespace

void recall_spells(const lore_view& v) {
    // This list closes its own sentence and its result is not used, so a race known just for these
    // attacks gets no frequency clause.
    recall_list(v, " may ",
                {{4, RF4_SHRIEK, "shriek for help"},
                 {4, RF4_ROCKET, "shoot a rocket"},
                 {4, RF4_ARROW_1, "fire an arrow"},
                 {4, RF4_ARROW_2, "fire arrows"},
                 {4, RF4_ARROW_3, "fire a missile"},
                 {4, RF4_ARROW_4, "fire missiles"}},
                " or ", true);
    // The list is left without a stop, and its result decides how the spells sentence begins.
    const bool breath = recall_list(
        v, " may breathe ",
        {{4, RF4_BR_ACID, "acid"},          {4, RF4_BR_ELEC, "lightning"}, {4, RF4_BR_FIRE, "fire"},
         {4, RF4_BR_COLD, "frost"},         {4, RF4_BR_POIS, "poison"},    {4, RF4_BR_NETH, "nether"},
         {4, RF4_BR_LITE, "light"},         {4, RF4_BR_DARK, "darkness"},  {4, RF4_BR_CONF, "confusion"},
         {4, RF4_BR_SOUN, "sound"},         {4, RF4_BR_CHAO, "chaos"},     {4, RF4_BR_DISE, "disenchantment"},
         {4, RF4_BR_NEXU, "nexus"},         {4, RF4_BR_TIME, "time"},      {4, RF4_BR_INER, "inertia"},
         {4, RF4_BR_GRAV, "gravity"},       {4, RF4_BR_SHAR, "shards"},    {4, RF4_BR_PLAS, "plasma"},
         {4, RF4_BR_WALL, "force"},         {4, RF4_BR_MANA, "mana"},      {4, RF4_BR_NUKE, "toxic waste"},
         {4, RF4_BR_DISI, "disintegration"}},
        " or ", false);
    const bool spells = any_spell(v);
    if (spells) spells_sentence(v, breath);
    // With neither breath nor spells no sentence is open, so a frequency or a stop here would
    // stand alone.
    if (!breath && !spells) return;
    // Must come before the stop, because its "; 1 time in n" continues the open sentence. It may
    // add nothing, and the stop is still needed.
    frequency(v);
    recall_out(".  ");
}
