// Monster names in messages.
#include "monsters/monster_names.h"

#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/text_helpers.h"
#include "interface/text_line_readers.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"

namespace {

// Words for an unseen monster or a pronoun, by the low three mode bits and gender (neuter, male, female).
const char* const pronouns[8][3] = {
    {"it", "he", "she"},
    {"it", "him", "her"},
    {"its", "his", "her"},
    {"itself", "himself", "herself"},
    {"something", "someone", "someone"},
    {"something", "someone", "someone"},
    {"something's", "someone's", "someone's"},
    {"itself", "himself", "herself"},
};

const char* race_name(int r_idx) {
    return r_name + r_info[r_idx].name;
}

void base_name(char* out, const char* name, int ego) {
    // An ego index of 0, or one outside the table, gives the bare race name, so re_info is not
    // read out of bounds.
    if (ego > 0 && ego < max_re_idx) {
        const monster_ego* e = &re_info[ego];
        const char* ego_name = re_name + e->name;
        if (e->before)
            format_into(out, MONSTER_DESC_SIZE, "%s %s", ego_name, name);
        else
            format_into(out, MONSTER_DESC_SIZE, "%s %s", name, ego_name);
    } else {
        format_into(out, MONSTER_DESC_SIZE, "%s", name);
    }
}

int insanity_percent() {
    // Whole percent of sanity lost, rounded down: msane 200 and csane 150 give 50 * 100 / 200 =
    // 25. No player or an msane of 0 gives 0, which also avoids a division by zero.
    if (!player || player->msane <= 0) return 0;
    return (player->msane - player->csane) * 100 / player->msane;
}

// A random named non-unique race; bounded, so a module of uniques (or of empty slots) keeps the true name.
bool random_race_name(char* out) {
    if (max_r_idx < 3) return false;
    for (int tries = 0; tries < 100; tries++) {
        int r = rand_div_int(max_r_idx - 2) + 1;
        const monster_race* race = &r_info[r];
        if ((race->flags1 & RF1_UNIQUE) || !race->name || !race_name(r)[0]) continue;
        format_into(out, MONSTER_DESC_SIZE, "%s", race_name(r));
        return true;
    }
    // After a hundred misses out is still untouched, so the name the caller had already written
    // there stands.
    return false;
}

void hallucinated_name(char* name) {
    char line[MONSTER_DESC_SIZE + 1];
    if (rand_div_int(2) == 0) {
        // When the file cannot be read the true name stays.
        if (get_rnd_line("silly.txt", line) == 0 && line[0]) format_into(name, MONSTER_DESC_SIZE, "%s", line);
    } else {
        random_race_name(name);
    }
}

// The result is the column in pronouns; a race with both flags counts as female.
int race_gender(const monster_race* r) {
    if (r->flags1 & RF1_FEMALE) return 2;
    if (r->flags1 & RF1_MALE) return 1;
    return 0;
}

} // namespace

void describe_monster(char* desc, const monster_type* m, int mode) {
    // 1.
    const monster_race* r = monster_effective_race(m);
    int r_gender = race_gender(r);
    bool unique = r->flags1 & RF1_UNIQUE;
    char name[MONSTER_DESC_SIZE];
    base_name(name, r_name + r->name, m->ego);

    // 2.
    int image = player ? player->image : 0;
    // Any image value replaces the name outright. Otherwise lost sanity works on a scale of 300,
    // so 25 percent lost gives 25 chances in 300 and total loss one in three.
    if (!(mode & DM_NO_HALLUCINATION) && (image || rand_div_int(300) < insanity_percent()))
        hallucinated_name(name);

    // 3.
    bool seen = (mode & DM_ASSUME_VISIBLE) || (!(mode & DM_ASSUME_HIDDEN) && m->ml);
    bool pronoun = seen ? (mode & DM_PRONOUN_VISIBLE) : (mode & DM_PRONOUN_HIDDEN);

    // 4-5.
    if (!seen || pronoun) {
        // The low bits pick the row: DM_POSSESSIVE with DM_INDEFINITE_HIDDEN is 2 + 4 = 6,
        // "something's". Without a pronoun request the neuter column is used, so an unseen
        // monster's gender is not given away.
        format_into(desc, MONSTER_DESC_SIZE, "%s", pronouns[mode & 7][pronoun ? r_gender : 0]);
        return;
    }
    // Both bits together ask for a reflexive, and row 3 supplies it for a visible monster too.
    if ((mode & DM_POSSESSIVE) && (mode & DM_OBJECTIVE)) {
        format_into(desc, MONSTER_DESC_SIZE, "%s", pronouns[3][r_gender]);
        return;
    }

    // 6.
    const char* article = "";
    // A unique takes no article, except while image is set, when the name may belong to something
    // else.
    if (!unique || image) {
        if (mode & DM_INDEFINITE_VISIBLE)
            article = char_is_vowel(name[0]) ? "an " : "a ";
        else
            article = m->status >= MSTATUS_PET ? "your " : "the ";
    }
    format_into(desc, MONSTER_DESC_SIZE, "%s%s%s", article, name, (mode & DM_POSSESSIVE) ? "'s" : "");
}

void monster_race_name(char* desc, int r_idx, int ego) {
    base_name(desc, race_name(r_idx), ego);
}

void monster_race_desc(char* desc, int r_idx, int ego) {
    char name[MONSTER_DESC_SIZE];
    // The name is joined before the article is chosen, because an ego word in front decides it:
    // "Old" before "kobold" needs "an".
    base_name(name, race_name(r_idx), ego);
    if (r_info[r_idx].flags1 & RF1_UNIQUE)
        format_into(desc, MONSTER_DESC_SIZE, "%s", name);
    else
        format_into(desc, MONSTER_DESC_SIZE, "%s%s", char_is_vowel(name[0]) ? "an " : "a ", name);
}
