// The recall's sentences on auras and company, armour, abilities, minds, weaknesses, resistances and
// protections, and the blows.
#include "monsters/monster_flags.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_recall_parts.h"

namespace {

// Says nothing at all until lore_knows_armour allows it, so armour and life become known together.
void recall_armour(const lore_view& v) {
    if (!lore_knows_armour(v.r_idx)) return;
    recall_out("%^s has an armor rating of ", v.he);
    recall_out_c(TERM_L_GREEN, "%d", v.race.ac);
    recall_out(" and a life rating of ");
    // With the flag known, the life rating is the fixed product: 10 dice of 20 sides read as
    // "200". Otherwise the dice are shown as they are, "10d20".
    if (v.knows(1, RF1_FORCE_MAXHP))
        recall_out("%d", v.race.hdice * v.race.hside);
    else
        recall_out("%dd%d", v.race.hdice, v.race.hside);
    recall_out(".  ");
}

// Sentences of their own, each for one known flag.
void recall_single_sentences(const lore_view& v) {
    // Each text ends with its own full stop and two spaces, because the sentences follow one
    // another without a separator. Each text also takes exactly one argument, the pronoun.
    static const lore_phrase singles[] = {
        {2, RF2_INVISIBLE, "%^s is invisible.  ", TERM_GREEN},
        {2, RF2_COLD_BLOOD, "%^s is cold blooded.  ", TERM_WHITE},
        {2, RF2_EMPTY_MIND, "%^s is not detected by telepathy.  ", TERM_WHITE},
        {2, RF2_WEIRD_MIND, "%^s is rarely detected by telepathy.  ", TERM_WHITE},
        {4, RF4_MULTIPLY, "%^s breeds explosively.  ", TERM_L_UMBER},
        {2, RF2_REGENERATE, "%^s regenerates quickly.  ", TERM_L_WHITE},
    };
    for (const lore_phrase& s : singles) {
        if (!v.knows(s.word, s.flag)) continue;
        // White stands for plain text here, so those rows go through recall_out and only the
        // others are coloured.
        if (s.colour == TERM_WHITE)
            recall_out(s.text, v.he);
        else
            recall_out_c(s.colour, s.text, v.he);
    }
    // Read straight from the race rather than through v.knows, so one of the two sentences appears
    // for any monster, however little is known of it.
    if (v.race.flags7 & RF7_MORTAL)
        recall_out_c(TERM_RED, "%^s is a mortal being.  ", v.he);
    else
        recall_out_c(TERM_L_BLUE, "%^s is an immortal being.  ", v.he);
}

// Weaknesses, the basic resistances, the rarer resistances and the protections are four separate
// recall_list calls. A new flag belongs in the list whose verb fits it, with the flag word (3 or 9
// here) that its RF prefix names.
void recall_defences(const lore_view& v) {
    recall_list(v, " is hurt by ",
                {{3, RF3_HURT_ROCK, "rock remover", TERM_UMBER},
                 {3, RF3_HURT_LITE, "bright light", TERM_YELLOW},
                 {3, RF3_SUSCEP_FIRE, "fire", TERM_RED},
                 {3, RF3_SUSCEP_COLD, "cold", TERM_L_WHITE},
                 {9, RF9_SUSCEP_ACID, "acid", TERM_GREEN},
                 {9, RF9_SUSCEP_ELEC, "lightning", TERM_L_BLUE},
                 {9, RF9_SUSCEP_POIS, "poison", TERM_L_GREEN}},
                " and ", true);
    recall_list(v, " resists ",
                {{3, RF3_IM_ACID, "acid", TERM_L_GREEN},
                 {3, RF3_IM_ELEC, "lightning", TERM_L_BLUE},
                 {3, RF3_IM_FIRE, "fire", TERM_L_RED},
                 {3, RF3_IM_COLD, "cold", TERM_L_BLUE},
                 {3, RF3_IM_POIS, "poison", TERM_L_GREEN}},
                " and ", true);
    recall_list(v, " resists ",
                {{3, RF3_RES_NETH, "nether", TERM_L_BLUE},
                 {3, RF3_RES_WATE, "water", TERM_L_BLUE},
                 {3, RF3_RES_PLAS, "plasma", TERM_L_BLUE},
                 {3, RF3_RES_NEXU, "nexus", TERM_L_BLUE},
                 {3, RF3_RES_DISE, "disenchantment", TERM_L_BLUE},
                 {3, RF3_RES_TELE, "teleportation", TERM_L_BLUE}},
                " and ", true);
    // These rows give no colour and so take the default of that member. The joining word is "or"
    // because the verb is negative.
    recall_list(v, " cannot be ",
                {{3, RF3_NO_STUN, "stunned"},
                 {3, RF3_NO_FEAR, "frightened"},
                 {3, RF3_NO_CONF, "confused"},
                 {3, RF3_NO_SLEEP, "slept"}},
                " or ", true);
}

// The method number is the index into the table, so the order of the words must follow the
// numbering. Numbers 8 and 20 are gaps and, like 0, give nullptr.
const char* method_word(int method) {
    static const char* const words[] = {
        nullptr,        "hit",    "touch",   "punch", "kick",   "claw",           "bite",
        "sting",        nullptr,  "butt",    "crush", "engulf", "charge",         "crawl on you",
        "drool on you", "spit",   "explode", "gaze",  "wail",   "release spores", nullptr,
        "beg",          "insult", "moan",    "sing",
    };
    // The bound comes from the table's own size, so adding a word at the end extends the range by
    // itself. A number outside it gives nullptr, the same answer as a gap.
    return method >= 0 && method < static_cast<int>(sizeof words / sizeof *words) ? words[method] : nullptr;
}

// Indexed by the effect number in the same way: 11 gives "burn" and 33, the last entry,
// "parasite". The words must read well after " to ", since one_blow puts them there.
const char* effect_word(int effect) {
    static const char* const words[] = {
        nullptr,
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
        "blast sanity",
        "cause hallucinations",
        "parasite",
    };
    return effect >= 0 && effect < static_cast<int>(sizeof words / sizeof *words) ? words[effect] : nullptr;
}

// A blow counts as known when its slot is in use and the lore has a nonzero entry for it. Both
// passes of recall_blows rely on this one test, so their counts agree.
bool blow_known(const lore_view& v, int i) {
    return v.race.blow[i].method && v.lore->r_blows[i];
}

void one_blow(const lore_view& v, int i) {
    const monster_blow& b = v.race.blow[i];
    const char* method = method_word(b.method);
    // A method without a word still has to be named, because the caller has already written "can "
    // or a comma before it.
    recall_out("%s", method ? method : "do something weird");
    const char* effect = effect_word(b.effect);
    // Without an effect word the phrase ends after the method, and the damage is left out too,
    // even if it is known.
    if (!effect) return;
    recall_out(" to ");
    recall_out_c(TERM_YELLOW, "%s", effect);
    // Both numbers must be nonzero, so a blow without damage never reads "0d0". A fully known blow
    // of 3 dice of 6 reads "hit to attack with damage 3d6".
    if (b.d_dice && b.d_side && lore_knows_blow_damage(v.r_idx, i)) {
        recall_out(" with damage");
        recall_out_c(TERM_L_GREEN, " %dd%d", b.d_dice, b.d_side);
    }
}

} // namespace

void recall_auras_and_company(const lore_view& v) {
    const bool fire = v.knows(2, RF2_AURA_FIRE), elec = v.knows(2, RF2_AURA_ELEC);
    if (fire || elec) {
        recall_out("%^s is surrounded by ", v.he);
        // Both auras share one sentence and get a colour of their own, so this case has to be
        // tested before the single ones.
        if (fire && elec)
            recall_out_c(TERM_VIOLET, "flames and electricity");
        else if (fire)
            recall_out_c(TERM_ORANGE, "flames");
        else
            recall_out_c(TERM_L_BLUE, "electricity");
        recall_out(".  ");
    }
    if (v.knows(2, RF2_REFLECTING)) {
        recall_out("%^s ", v.he);
        recall_out_c(TERM_L_UMBER, "reflects");
        recall_out(" bolt spells.  ");
    }
    // Escorts take precedence: a monster known for both escorts and groups gets only the sentence
    // on escorts.
    if (v.knows(1, RF1_ESCORT | RF1_ESCORTS))
        recall_out("%^s usually appears with escorts.  ", v.he);
    else if (v.knows(1, RF1_FRIEND | RF1_FRIENDS))
        recall_out("%^s usually appears in groups.  ", v.he);
}

// The order of these calls is the order of the sentences on the screen. Each part writes complete
// sentences, so parts can be moved without mending the text around them.
void recall_traits(const lore_view& v) {
    recall_armour(v);
    recall_list(v, " can ",
                {{2, RF2_OPEN_DOOR, "open doors"},
                 {2, RF2_BASH_DOOR, "bash down doors"},
                 {2, RF2_PASS_WALL, "pass through walls"},
                 {2, RF2_KILL_WALL, "bore through walls"},
                 {2, RF2_MOVE_BODY, "push past weaker monsters"},
                 {2, RF2_KILL_BODY, "destroy weaker monsters"},
                 {2, RF2_TAKE_ITEM, "pick up objects"},
                 {2, RF2_KILL_ITEM, "destroy objects"},
                 {9, RF9_HAS_LITE, "illuminate the dungeon"}},
                " and ", true);
    recall_single_sentences(v);
    recall_defences(v);
}

void recall_blows(const lore_view& v) {
    // The known blows are counted in a pass of their own, because the second pass must know which
    // one is the last in order to put "and" before it.
    int known = 0;
    for (int i = 0; i < 4; i++)
        known += blow_known(v, i);
    int n = 0;
    for (int i = 0; i < 4; i++) {
        if (!blow_known(v, i)) continue;
        // n counts the blows already written, not the slots, so gaps between known blows do no
        // harm. With three known, n = 1 gives ", " and n = 2 gives ", and "; with two known, n = 1
        // already gives ", and ".
        if (n == 0)
            recall_out("%^s can ", v.he);
        else
            recall_out(n < known - 1 ? ", " : ", and ");
        one_blow(v, i);
        n++;
    }
    // The full stop is written only if a sentence was begun. With no blow known, the monster is
    // said to have none only when that flag itself is known; otherwise the text admits ignorance.
    if (n)
        recall_out(".  ");
    else if (v.knows(1, RF1_NEVER_BLOW))
        recall_out("%^s has no physical attacks.  ", v.he);
    else
        recall_out("Nothing is known about %s attack.  ", v.his);
}
