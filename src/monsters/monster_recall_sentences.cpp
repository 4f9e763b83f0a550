// The recall's sentences on where and how the race moves, what a kill is worth, how alert it is and
// what it carries.
#include <cstdio>

#include "cave/level_state.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_recall_parts.h"
#include "player/player_type.h"

namespace {

// Writes the movement, worth, alertness and drops blocks from a lore_view, each adding its pieces
// straight to the text output. The last three stay silent until the lore holds enough, such as a
// kill or a seen drop. Movement is one sentence built in steps: a started flag passes from
// recall_movement through recall_depth, so the pronoun opens the sentence once and later parts
// join with commas. Town level is told without a kill, while deeper levels need one.
void recall_depth(const lore_view& v, bool* started) {
    const int level = v.race.level;
    if (level == 0) {
        recall_out(*started ? ", " : "%^s ", v.he);
        recall_out_c(TERM_L_GREEN, "lives in the town or the wilderness");
        *started = true;
        return;
    }
    if (v.lore->r_tkills <= 0) return;
    recall_out(*started ? ", " : "%^s ", v.he);
    // Red marks a race native to a deeper level than the current one.
    const byte colour = level > dun_level ? TERM_L_RED : TERM_L_GREEN;
    if (depth_in_feet) {
        recall_out("is normally found at depths of ");
        // One level is 50 feet, so level 10 reads as 500 feet.
        recall_out_c(colour, "%d", 50 * level);
        recall_out(" feet");
    } else {
        recall_out("is normally found on level ");
        recall_out_c(colour, "%d", level);
    }
    *started = true;
}

void recall_speed(int speed) {
    // Speed 110 is normal and gets its own wording. The bounds are strict: 120 is plain "quickly",
    // 121 to 130 "very quickly", and 131 "incredibly quickly". Downwards, 100 is plain "slowly",
    // 90 "very slowly" and 89 "incredibly slowly".
    if (speed > 110) {
        if (speed > 130)
            recall_out_c(TERM_RED, " incredibly");
        else if (speed > 120)
            recall_out_c(TERM_ORANGE, " very");
        recall_out_c(TERM_L_RED, " quickly");
    } else if (speed < 110) {
        if (speed < 90)
            recall_out_c(TERM_L_GREEN, " incredibly");
        else if (speed < 100)
            recall_out_c(TERM_BLUE, " very");
        recall_out_c(TERM_L_BLUE, " slowly");
    } else {
        recall_out(" at normal speed");
    }
}

// "th", or "st", "nd", "rd" after a last digit 1, 2, 3 outside the teens.
const char* ordinal_suffix(int n) {
    // The teens are tested on the last two digits, before the last digit is looked at: 12 gives
    // "th" but 22 gives "nd".
    if (n % 100 >= 11 && n % 100 <= 13) return "th";
    switch (n % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

const char* kind_word(const lore_view& v) {
    static const lore_phrase kinds[] = {
        {3, RF3_DRAGON, " dragon"}, {3, RF3_DEMON, " demon"},   {3, RF3_GIANT, " giant"},
        {3, RF3_TROLL, " troll"},   {3, RF3_ORC, " orc"},       {3, RF3_THUNDERLORD, " Thunderlord"},
        {7, RF7_SPIDER, " spider"}, {7, RF7_NAZGUL, " Nazgul"},
    };
    // The first known kind in table order wins, so a race with several is named by one. Null tells
    // recall_worth to write " creature" instead.
    for (const lore_phrase& k : kinds)
        if (v.knows(k.word, k.flag)) return k.text;
    return nullptr;
}

const char* sleep_word(int sleep) {
    // Each bound is inclusive and the tests must stay in rising order: 10 is "fairly observant
    // of", 11 already "takes a while to see".
    if (sleep <= 0) return "is ever vigilant for";
    if (sleep <= 1) return "is vigilant for";
    if (sleep <= 3) return "is very observant of";
    if (sleep <= 5) return "is observant of";
    if (sleep <= 10) return "is fairly observant of";
    if (sleep <= 25) return "takes a while to see";
    if (sleep <= 45) return "takes quite a while to see";
    if (sleep <= 75) return "tends to overlook";
    if (sleep <= 95) return "pays little attention to";
    if (sleep <= 200) return "pays very little attention to";
    return "prefers to ignore";
}

} // namespace

void recall_movement(const lore_view& v) {
    bool started = false;
    // Read from the race itself, not from the known flags, so friendliness shows without any lore.
    if (v.race.flags7 & RF7_PET) {
        recall_out("%^s is ", v.he);
        recall_out_c(TERM_L_BLUE, "friendly");
        recall_out(" to you");
        started = true;
    }
    recall_depth(v, &started);
    recall_out(started ? ", and " : "%^s ", v.he);
    recall_out("moves");
    const bool r50 = v.knows(1, RF1_RAND_50), r25 = v.knows(1, RF1_RAND_25);
    if (r50 || r25) {
        recall_out(r50 && r25 ? " extremely" : r50 ? " somewhat" : " a bit");
        recall_out(" erratically");
        // The joining words are needed just when a speed adverb follows: "a bit erratically, and
        // quickly", but "a bit erratically at normal speed".
        if (v.race.speed != 110) recall_out(", and");
    }
    recall_speed(v.race.speed);
    if (v.knows(1, RF1_NEVER_MOVE)) {
        recall_out(", but ");
        recall_out("does not deign to chase intruders");
    }
    recall_out(".  ");
}

void recall_worth(const lore_view& v) {
    if (v.lore->r_tkills <= 0) return;
    recall_out(v.knows(1, RF1_UNIQUE) ? "Killing this" : "A kill of this");
    static const lore_phrase natures[] = {
        {2, RF2_ELDRITCH_HORROR, " sanity-blasting"},
        {3, RF3_ANIMAL, " natural"},
        {3, RF3_EVIL, " evil"},
        {3, RF3_GOOD, " good"},
        {3, RF3_UNDEAD, " undead"},
    };
    // Every known nature is written, in table order, unlike the kind below, where one word is
    // chosen.
    for (const lore_phrase& n : natures)
        if (v.knows(n.word, n.flag)) recall_out_c(TERM_VIOLET, "%s", n.text);
    if (const char* kind = kind_word(v))
        recall_out_c(TERM_VIOLET, "%s", kind);
    else
        recall_out(" creature");

    // Level times experience can pass 32 bits for deep races.
    const long long plev = player->lev >= 1 ? player->lev : 1;
    const long long whole = static_cast<long long>(v.race.level) * v.race.mexp;
    // plev is at least 1, so the divisions cannot fail. The remainder is scaled by 1000 and
    // rounded to hundredths: level 10 with mexp 35 at player level 3 is 350 / 3, so i is 116, the
    // remainder 2 gives 666, and (666 + 5) / 10 makes j 67, shown as 116.67.
    const long long i = whole / plev;
    const long long j = ((whole % plev) * 1000 / plev + 5) / 10;
    char value[48];
    std::snprintf(value, sizeof value, "%lld.%02lld", i, j);
    recall_out(" is worth ");
    recall_out_c(TERM_ORANGE, "%s", value);
    // Singular is used for a worth of exactly 1.00; 1.50 and 0.50 both take "points".
    recall_out(" point%s", i == 1 && j == 0 ? "" : "s");
    const int lev = static_cast<int>(plev);
    recall_out(" for a%s %d%s level character.  ", lev == 8 || lev == 11 || lev == 18 ? "n" : "", lev,
               ordinal_suffix(lev));
}

void recall_alertness(const lore_view& v) {
    const int sleep = v.race.sleep;
    const int wake = v.lore->r_wake;
    // Any one condition is enough. The square makes sleepy races need more observed wakings: with
    // sleep 50, 7 wakings give 49 and fail, 8 give 64 and pass. A sleep of 0 needs one waking or
    // ten kills.
    if (!(sleep < wake * wake || v.lore->r_ignore == 255 || (sleep == 0 && v.lore->r_tkills > 9))) return;
    recall_out("%^s %s intruders, which %s may notice from %d feet.  ", v.he, sleep_word(sleep), v.he,
               10 * v.race.aaf);
}

void recall_drops(const lore_view& v) {
    const int gold = v.lore->r_drop_gold, items = v.lore->r_drop_item;
    if (!gold && !items) return;
    const int n = gold > items ? gold : items;
    recall_out("%^s may carry", v.he);
    // True while an " a" has been written that may still need its "n", as in "an object" or "an
    // exceptional object".
    bool single = false;
    if (n == 1) {
        recall_out(" a");
        single = true;
    } else if (n == 2) {
        recall_out(" one or two");
    } else {
        recall_out(" up to %d", n);
    }
    const char* quality = nullptr;
    if (v.knows(1, RF1_DROP_GREAT)) {
        quality = " exceptional";
    } else if (v.knows(1, RF1_DROP_GOOD)) {
        quality = " good";
        // "good" follows a plain "a", so the "n" must not be added.
        single = false;
    }
    if (items) {
        if (single) recall_out("n");
        single = false;
        if (quality) recall_out_c(TERM_ORANGE, "%s", quality);
        recall_out(" object%s", n == 1 ? "" : "s");
        // The quality word is written once, before objects when there are any, and then covers the
        // treasure too: "a good object or treasure".
        quality = nullptr;
        recall_out(gold ? " or" : "");
    }
    if (gold) {
        // Without a quality word the next word is "treasure", which takes "a"; "exceptional" still
        // needs "an".
        if (!quality) single = false;
        if (single) recall_out("n");
        if (quality) recall_out_c(TERM_ORANGE, "%s", quality);
        recall_out(" treasure%s", n == 1 ? "" : "s");
    }
    recall_out(".  ");
}
