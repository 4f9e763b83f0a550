// The recall paragraph of a monster race: its order of blocks, the facts cheat_know fills in, and the
// kills, movement, worth, alertness and drops blocks.
#include "monsters/monster_recall.h"

#include "cave/level_state.h"
#include "gamedata/options.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_recall_parts.h"
#include "player/player_type.h"

namespace {

// Builds the recall paragraph of one race. When cheat_know is on, describe_race_lore first fills
// the race's lore; make_view then gathers race, ego, lore and pronouns into a lore_view, and
// write_paragraph hands that view to the block writers in a fixed order. The view's lore pointer
// leads to the live r_info record, so the filled-in lore must stay there until the last block is
// written. The kills blocks and the description are written here as well.
const u32 always_known1 =
    RF1_UNIQUE | RF1_MALE | RF1_FEMALE | RF1_FRIEND | RF1_FRIENDS | RF1_ESCORT | RF1_ESCORTS;
// Flags that one recorded kill reveals, even when the lore flags don't hold them yet; make_view
// adds them once r_tkills is above 0.
const u32 kill_known1 = RF1_FORCE_DEPTH | RF1_FORCE_MAXHP;
const u32 kill_known3 = RF3_ORC | RF3_TROLL | RF3_GIANT | RF3_DRAGON | RF3_DEMON | RF3_UNDEAD | RF3_EVIL |
                        RF3_GOOD | RF3_ANIMAL | RF3_THUNDERLORD;

// Puts the race record back as it was however the paragraph ends.
struct race_restorer {
    monster_race* record;
    monster_race saved;
    bool active;
    ~race_restorer() {
        // The whole record is copied back, so every lore field fill_in_lore touched returns to its
        // earlier value. When active is false the changes stay.
        if (active) *record = saved;
    }
};

// The largest number of drops the flags allow: each die pair counts at its maximum and each chance
// drop as one. DROP_2D2 with DROP_90 gives 4 + 1 = 5.
int drop_count(const monster_race* r) {
    const u32 f = r->flags1;
    return ((f & RF1_DROP_1D2) ? 2 : 0) + ((f & RF1_DROP_2D2) ? 4 : 0) + ((f & RF1_DROP_3D2) ? 6 : 0) +
           ((f & RF1_DROP_4D2) ? 8 : 0) + ((f & RF1_DROP_60) ? 1 : 0) + ((f & RF1_DROP_90) ? 1 : 0);
}

// What cheat_know tells: every fact of the race as if long studied.
void fill_in_lore(monster_race* lore, const monster_race* race) {
    // High enough to pass every kill test of the blocks, both "above 0" and "above 9".
    lore->r_tkills = 32767;
    // An r_ignore of 255 is by itself enough for recall_alertness to speak.
    lore->r_wake = lore->r_ignore = 255;
    for (int i = 0; i < 4; i++)
        if (race->blow[i].method || race->blow[i].effect) lore->r_blows[i] = 255;
    lore->r_cast_inate = lore->r_cast_spell = 255;
    // The flags come from the race with its ego, because make_view keeps just the bits that race
    // and lore share.
    lore->r_flags1 = race->flags1, lore->r_flags2 = race->flags2, lore->r_flags3 = race->flags3;
    lore->r_flags4 = race->flags4, lore->r_flags5 = race->flags5, lore->r_flags6 = race->flags6;
    lore->r_flags7 = race->flags7, lore->r_flags8 = race->flags8, lore->r_flags9 = race->flags9;
    const int drops = drop_count(race);
    // All six flags together give 22, which fits a byte. Gold and items each get the full count,
    // then the ONLY flags below clear the other kind.
    lore->r_drop_gold = lore->r_drop_item = static_cast<byte>(drops);
    if (race->flags1 & RF1_ONLY_GOLD) lore->r_drop_item = 0;
    if (race->flags1 & RF1_ONLY_ITEM) lore->r_drop_gold = 0;
}

lore_view make_view(int r_idx, int ego) {
    lore_view v;
    v.r_idx = r_idx;
    // The race is copied with its ego applied, while the lore is read from the plain race record,
    // so all egos of a race share one lore.
    v.race = *race_info_idx(r_idx, ego);
    v.lore = &r_info[r_idx];
    const monster_race& r = v.race;
    const monster_race* l = v.lore;
    const u32 flags[10] = {0, r.flags1, r.flags2, r.flags3, r.flags4, r.flags5, r.flags6, r.flags7, r.flags8, r.flags9};
    const u32 lore[10] = {0, l->r_flags1, l->r_flags2, l->r_flags3, l->r_flags4, l->r_flags5, l->r_flags6,
                          l->r_flags7, l->r_flags8, l->r_flags9};
    // A flag is known when the race has it and the lore has recorded it. Word 0 is a filler that
    // lets the index equal the flag word's number.
    for (int w = 0; w < 10; w++) v.known[w] = flags[w] & lore[w];
    v.known[1] |= r.flags1 & always_known1;
    if (l->r_tkills > 0) {
        v.known[1] |= r.flags1 & kill_known1;
        v.known[3] |= r.flags3 & kill_known3;
        v.known[7] |= r.flags7 & RF7_SPIDER;
    }
    const bool female = r.flags1 & RF1_FEMALE, male = r.flags1 & RF1_MALE;
    // Female is tested first, so a race with both flags is "she".
    v.he = female ? "she" : male ? "he" : "it";
    v.his = female ? "her" : male ? "his" : "its";
    return v;
}

void unique_kills(const lore_view& v) {
    const int deaths = v.lore->r_deaths;
    const bool dead = v.lore->max_num == 0;
    if (deaths > 0) {
        recall_out("%^s has slain %d of your ancestors", v.he, deaths);
        if (dead) recall_out(", but you have avenged them!");
        else recall_out(", who %s unavenged.  ", deaths == 1 ? "remains" : "remain");
    } else if (dead) {
        recall_out("You have slain this foe.  ");
    }
}

// The player's own kills (r_pkills) take precedence over r_tkills, which is credited to the
// ancestors when r_pkills is 0.
void race_kills(const lore_view& v) {
    const monster_race* l = v.lore;
    if (l->r_deaths > 0) {
        recall_out("%d of your ancestors %s been killed by this creature, ", l->r_deaths,
                   l->r_deaths == 1 ? "has" : "have");
        if (l->r_pkills > 0) {
            recall_out("and you have exterminated at least ");
            recall_out_c(TERM_L_GREEN, "%d", l->r_pkills);
            recall_out(" of the creatures.  ");
        } else if (l->r_tkills > 0) {
            recall_out("and %s have exterminated at least %d of the creatures.  ", "your ancestors", l->r_tkills);
        } else {
            recall_out("and %s is not ever known to have been defeated.  ", v.he);
        }
    } else if (l->r_pkills > 0) {
        recall_out("You have killed at least ");
        recall_out_c(TERM_L_GREEN, "%d", l->r_pkills);
        recall_out(" of these creatures.  ");
    } else if (l->r_tkills > 0) {
        recall_out("Your ancestors have killed at least %d of these creatures.  ", l->r_tkills);
    } else {
        recall_out("No battles to the death are recalled.  ");
    }
}

void recall_description(const lore_view& v) {
    // race.text is an offset into r_text, so nothing can be read while r_text is null.
    if (r_text) recall_out("%s", r_text + v.race.text);
    recall_out("  ");
}

void write_paragraph(const lore_view& v) {
    if (show_details) {
        recall_kills(v);
        recall_description(v);
    }
    recall_movement(v);
    recall_worth(v);
    recall_auras_and_company(v);
    recall_spells(v);
    recall_traits(v);
    recall_alertness(v);
    recall_drops(v);
    recall_blows(v);
    recall_out("\n");
}

} // namespace

void recall_kills(const lore_view& v) {
    if (v.knows(1, RF1_UNIQUE)) unique_kills(v);
    else race_kills(v);
}

void describe_race_lore(int r_idx, int ego, bool keep) {
    if (r_idx < 0 || r_idx >= max_r_idx) return;
    // The copy must be taken before fill_in_lore runs, or the restorer would put back the
    // filled-in lore. It is destroyed at return, after the paragraph is out.
    race_restorer restore{&r_info[r_idx], r_info[r_idx], cheat_know && !keep};
    if (cheat_know) fill_in_lore(&r_info[r_idx], race_info_idx(r_idx, ego));
    write_paragraph(make_view(r_idx, ego));
}
