// What an alchemist knows how to make: learning from objects and egos, and the lessons of each skill level.
#include "magic/alchemist_knowledge.h"

#include <cstring>

#include "foundation/messages.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "magic/alchemist_recipes.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/skills.h"

// Keeps what the alchemist can make in two bitmaps, one for egos and one for artifact flags, and
// marks known kinds on the kind records themselves. Knowledge comes from objects met and from
// lessons tied to skill levels, and both routes end in the same learning functions. Outside the
// reset, bits are only added. alchemist_gained makes sure that each lesson is given once.
u32 alchemist_known_egos[ALCHEMIST_EGO_WORDS];
u32 alchemist_known_flags[ALCHEMIST_FLAG_WORDS];
s32 alchemist_gained;

namespace {

// The kind every alchemist can make from the start.
constexpr int ALCHEMIST_FIRST_KIND = 417;

// The elemental infusings an old master taught at level 5.
constexpr int ELEMENTAL_EGOS[] = {7, 18, 74, 75, 76, 77, 78, 115, 116, 122, 123, 137};
constexpr int VAULT_EGO = 101;

// Index 0 means no ego. The bitmap has 32 * 32 = 1024 bits, so 1023 is the highest index it can
// hold whatever max_e_idx says.
bool ego_index_ok(int e_idx) {
    return e_idx > 0 && e_idx < max_e_idx && e_idx < ALCHEMIST_EGO_WORDS * 32;
}

bool ego_has_recipe(int e_idx) {
    // A recipe row with tval 1 is for an ego, and its sval is then the ego index.
    for (int i = 0; i < max_al_idx; i++)
        if (al_info[i].tval == 1 && al_info[i].sval == e_idx) return true;
    return false;
}

// Does no range check, so callers test the index first. Ego 75 is word 2, bit 11.
void know_ego(int e_idx) {
    alchemist_known_egos[e_idx / 32] |= 1U << (e_idx % 32);
}

void learn_artifact_flags(object_type* o_ptr) {
    u32 f[ALCHEMIST_FLAG_WORDS];
    // The words arrive in the order of alchemist_known_flags, ESP last, and are merged in so that
    // earlier artifacts stay learned.
    object_flags(o_ptr, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
    for (int i = 0; i < ALCHEMIST_FLAG_WORDS; i++)
        alchemist_known_flags[i] |= f[i];
    char name[160];
    object_desc_buf(name, o_ptr, 1, 0);
    msg_printf("You learn all about the abilities of %s!", name);
}

void learn_elemental_egos() {
    for (int e : ELEMENTAL_EGOS) {
        // A wiped object carrying nothing but the ego lets the lesson go through the usual
        // learning path, related egos included.
        object_type blank;
        object_wipe(&blank);
        blank.name2 = s16(e);
        alchemist_learn_object(&blank);
    }
    msg_print("You recall your old master teaching you about elemental item infusing");
}

void learn_first_kind() {
    if (object_kind* k = kind_at(ALCHEMIST_FIRST_KIND)) k->know = 1;
}

} // namespace

bool alchemist_knows_ego(int e_idx) {
    return ego_index_ok(e_idx) && (alchemist_known_egos[e_idx / 32] & (1U << (e_idx % 32)));
}

void alchemist_knowledge_reset() {
    std::memset(alchemist_known_egos, 0, sizeof alchemist_known_egos);
    std::memset(alchemist_known_flags, 0, sizeof alchemist_known_flags);
    alchemist_gained = 0;
}

bool alchemist_learn_object(object_type* o_ptr) {
    if (object_kind* k = kind_at(o_ptr->k_idx)) k->know = 1;
    if (!get_skill(SKILL_ALCHEMY)) return false;
    if (object_is_artifact(o_ptr)) learn_artifact_flags(o_ptr);
    // Both ego fields can be passed unchecked, as 0 is turned away by the range test.
    alchemist_learn_ego(o_ptr->name2);
    alchemist_learn_ego(o_ptr->name2b);
    return true;
}

void alchemist_learn_ego(int e_idx) {
    if (!ego_index_ok(e_idx) || !ego_has_recipe(e_idx)) return;
    know_ego(e_idx);
    const char* name = e_name + e_info[e_idx].name;
    const char* space = std::strrchr(name, ' ');
    const char* word = space ? space + 1 : name;
    // A name ending in a space leaves an empty word, which strstr would find in every name and so
    // teach every ego with a recipe.
    if (!*word) return;
    for (int e = 1; e < max_e_idx && e < ALCHEMIST_EGO_WORDS * 32; e++)
        if (ego_has_recipe(e) && std::strstr(e_name + e_info[e].name, word)) know_ego(e);
}

void alchemist_learn_level_recipes(int level) {
    if (!get_skill(SKILL_ALCHEMY)) return;
    for (int i = 1; i < max_k_idx; i++) {
        object_kind& k = k_info[i];
        if (k.level <= level && alchemist_recipe_exists(k.tval, k.sval, 0, false)) k.know = 1;
    }
}

void alchemist_gain_level(int level) {
    switch (level) {
    case 0:
        learn_first_kind();
        break;
    case 5:
        learn_elemental_egos();
        break;
    case 10:
        // Leaves just the switch; the test after it still runs for this level.
        if (!ironman_rooms) break;
        msg_print("There's gotta be an easier way to get into all these vaults!");
        alchemist_learn_ego(VAULT_EGO);
        break;
    case 25:
        msg_print("You recall your old master reminiscing about legendary infusings");
        msg_print("and the Philosophers' stone");
        msg_print("You wonder about shocking daggers of slay evil");
        break;
    case 50:
        alchemist_known_flags[4] |= TR5_TEMPORARY;
        msg_print("It suddenly occurs to you that artifacts don't *HAVE* to be permanent...");
        break;
    default:
        break;
    }
    // Every fourth level teaches kinds up to a quarter of it plus one: level 0 gives 1 and level 8
    // gives 3.
    if (level % 4 == 0) alchemist_learn_level_recipes(level / 4 + 1);
}

void alchemist_check_levels() {
    int s = get_skill(SKILL_ALCHEMY);
    if (s <= 0) return;
    // Starts at the first lesson not given and includes the current skill: from 0 with skill 5 it
    // gives 0 to 5 and leaves 6. If skill drops and rises again, nothing repeats.
    for (; alchemist_gained <= s; alchemist_gained++)
        alchemist_gain_level(alchemist_gained);
}
