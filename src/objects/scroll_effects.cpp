// The effects of the built-in scroll kinds.
#include <algorithm>

#include "cave/area_mapping.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/monster_info.h"
#include "magic/aimed_spells.h"
#include "magic/detection.h"
#include "magic/earthquake.h"
#include "magic/item_identify.h"
#include "magic/item_magic.h"
#include "magic/item_recharge.h"
#include "magic/touch_spells.h"
#include "magic/monster_area_effects.h"
#include "magic/player_damage.h"
#include "magic/player_grid_effects.h"
#include "magic/recall_dungeon.h"
#include "magic/remove_curse.h"
#include "magic/room_light.h"
#include "magic/teleport.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_summon.h"
#include "objects/black_aura.h"
#include "objects/consumable_svals.h"
#include "objects/item_use.h"
#include "objects/object_make.h"
#include "objects/random_artifacts.h"
#include "objects/scrolls.h"
#include "player/commands.h"
#include "player/fates.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Carries out a built-in scroll by its sval and answers with two flags: ident, whether the reader
// learns the kind, and used, whether the scroll is consumed. scroll_effect passes the sval to one
// of six groups by range, and the group's switch runs the effect. Effects that can be declined
// return used as false, so the read command keeps the scroll.
constexpr int DETECT_RAD = 25;

// Adds to a timed counter without overflow: the sum is made in 64 bits and then held within 30000
// either way. A counter of 29998 raised by 7 gives 30000, not 30005.
int raised(s32 counter, s32 more) {
    return static_cast<int>(std::clamp<s64>(s64(counter) + more, -30000, 30000));
}

// For effects that consume the scroll whatever happens. Passing false as ident means it is spent
// without the reader learning what it was.
scroll_read known(bool ident = true) {
    return {.ident = ident, .used = true};
}
// A scroll that asks for an item is used only when one was chosen.
scroll_read asked(bool chosen) {
    return {.ident = true, .used = chosen};
}

// One attempt at least, and more while the attempts stay below a fresh draw of one to three.
bool summon_around(int type) {
    bool any = false;
    // The limit is drawn again on each pass. A second attempt needs a draw of 2 or 3 and a third
    // needs a 3, so with even draws one attempt happens 3 times in 9, two 4 times and three twice.
    for (int made = 0; made < 1 + rand_div_int(3); made++)
        any |= summon_specific(player->py, player->px, dun_level, type);
    return any;
}

scroll_read reset_recall_scroll() {
    // A refused reset keeps the scroll and teaches nothing.
    if (!reset_recall(true)) return {.ident = false, .used = false};
    int d = player->recall_dungeon;
    // The dungeon number indexes both d_info and max_dlv, so it is checked first. Outside the
    // range the message is skipped, but the scroll is still used.
    if (d >= 0 && d < max_d_idx)
        msg_printf("Recall reset to %s at level %d.", d_name + d_info[d].name, int(max_dlv[d]));
    return known();
}

bool divination() {
    // Picks slots at random rather than scanning them. The cap ends the search when no fate is
    // left to reveal, and the scroll is then used up without being learned.
    for (int tries = 0; tries < 1000; tries++) {
        int i = rand_div_int(MAX_FATES);
        // Passes over empty slots and fates the player already knows.
        if (!fates[i].kind || fates[i].know) continue;
        msg_print("A massage appeared on the scroll. It says:");
        msg_print(nullptr);
        char text[160];
        fate_desc(text, sizeof text, i);
        msg_printf("%s", text);
        msg_print(nullptr);
        msg_print("The scroll disappears in a puff of smoke!");
        // Marking the fate as known makes a later scroll reveal a different one.
        fates[i].know = TRUE;
        return true;
    }
    return false;
}

scroll_read deincarnation() {
    // Refusing here leaves the scroll unread in effect: it is neither learned nor consumed.
    if (!get_check("Do you really want to leave your body? (beware, it'll be destroyed!) "))
        return {.ident = false, .used = false};
    do_cmd_leave_body(false);
    return known();
}

void star_destruction() {
    // On a quest level or at depth 0 the level is left intact and only the message appears. The
    // caller counts the scroll as used either way.
    if (get_level_quest(dun_level) != 0 || dun_level == 0)
        msg_print("The dungeon trembles...");
    else
        destroy_area(player->py, player->px, 15, true, false);
}

void mass_resurrection() {
    msg_print("You feel the souls of the dead coming back from the Halls of Mandos.");
    // Unique races flagged RF9_SPECIAL_GENE keep their present max_num, so the scroll does not
    // bring them back.
    for (int i = 0; i < max_r_idx; i++)
        if ((r_info[i].flags1 & RF1_UNIQUE) && !(r_info[i].flags9 & RF9_SPECIAL_GENE)) r_info[i].max_num = 1;
}

// A ball on the reader's own grid, which hurts the reader too unless protected.
void elemental_scroll(int typ, int dam, bool protected_, int hurt, const char* killer) {
    // dam goes into the ball, while the reader's own loss is the separate hurt amount. The chaos
    // scroll sends out 222 but costs an unprotected reader 112 to 222.
    fire_ball(typ, 0, dam, 4);
    if (!protected_) take_hit(hurt, killer);
}

void rumour() {
    msg_print("There is message on the scroll. It says:");
    msg_print(nullptr);
    item_use_saying();
    msg_print(nullptr);
    msg_print("The scroll disappears in a puff of smoke!");
}

scroll_read harmful_scroll(int sval) {
    player_type& p = *player;
    switch (sval) {
    case SV_SCROLL_DARKNESS:
        // Either resistance is enough to prevent the blindness. Otherwise 4 to 8 is added to what
        // is already running.
        if (!p.resist_blind && !p.resist_dark) set_blind(raised(p.blind, rand_div_int(5) + 4));
        // Only the darkening decides whether the scroll is learned; blindness alone does not
        // count.
        return known(unlite_area(10, 3));
    case SV_SCROLL_AGGRAVATE_MONSTER:
        msg_print("There is a high pitched humming noise.");
        aggravate_monsters(1);
        return known();
    case SV_SCROLL_CURSE_ARMOR:
        return known(curse_armour());
    case SV_SCROLL_CURSE_WEAPON:
        return known(curse_weapon());
    case SV_SCROLL_SUMMON_MONSTER:
        return known(summon_around(0));
    case SV_SCROLL_SUMMON_UNDEAD:
        return known(summon_around(SUMMON_UNDEAD));
    case SV_SCROLL_SUMMON_MINE:
        return known(summon_specific_friendly(p.py, p.px, dun_level, SUMMON_MINE, false));
    case SV_SCROLL_TRAP_CREATION:
        return known(trap_creation());
    }
    // Reached by an sval in this group's range that has no case. The scroll is used up with no
    // effect and is not learned, as in the other groups.
    return {.ident = false, .used = true};
}

scroll_read travel_scroll(int sval) {
    switch (sval) {
    case SV_SCROLL_PHASE_DOOR:
        teleport_player(10);
        return known();
    case SV_SCROLL_TELEPORT:
        teleport_player(100);
        return known();
    case SV_SCROLL_TELEPORT_LEVEL:
        teleport_player_level();
        return known();
    case SV_SCROLL_WORD_OF_RECALL:
        recall_player(21, 15);
        return known();
    case SV_SCROLL_RESET_RECALL:
        return reset_recall_scroll();
    }
    return {.ident = false, .used = true};
}

scroll_read item_scroll(int sval) {
    switch (sval) {
    case SV_SCROLL_IDENTIFY:
        return asked(ident_spell());
    case SV_SCROLL_STAR_IDENTIFY:
        return asked(identify_fully());
    case SV_SCROLL_REMOVE_CURSE:
        // No item is asked for here, so a reading that lifts no curse still spends the scroll, but
        // without teaching it.
        if (!remove_curse()) return known(false);
        msg_print("You feel as if someone is watching over you.");
        return known();
    case SV_SCROLL_STAR_REMOVE_CURSE:
        remove_all_curse();
        return known();
    case SV_SCROLL_ENCHANT_ARMOR:
        // The four amounts are to-hit, to-damage, armour and pval, in that order, as the cases
        // below show.
        return asked(enchant_spell(0, 0, 1, 0));
    case SV_SCROLL_ENCHANT_WEAPON_TO_HIT:
        return asked(enchant_spell(1, 0, 0, 0));
    case SV_SCROLL_ENCHANT_WEAPON_TO_DAM:
        return asked(enchant_spell(0, 1, 0, 0));
    case SV_SCROLL_ENCHANT_WEAPON_PVAL:
        return asked(enchant_spell(0, 0, 0, 1));
    case SV_SCROLL_STAR_ENCHANT_ARMOR:
        // Three to five points of armour in one reading, against one for the plain scroll.
        return asked(enchant_spell(0, 0, 3 + rand_div_int(3), 0));
    case SV_SCROLL_STAR_ENCHANT_WEAPON: {
        // Drawn in a statement of its own because C++ does not fix the order in which arguments
        // are evaluated. With both draws inside the call, the same random sequence could give
        // swapped bonuses. Each is 1 to 3.
        int to_h = 1 + rand_div_int(3);
        return asked(enchant_spell(to_h, 1 + rand_div_int(3), 0, 0));
    }
    case SV_SCROLL_RECHARGING:
        return asked(recharge(60));
    case SV_SCROLL_ARTIFACT:
        artifact_scroll();
        return known();
    }
    return {.ident = false, .used = true};
}

scroll_read detection_scroll(int sval) {
    switch (sval) {
    case SV_SCROLL_LIGHT:
        return known(lite_area(damroll(2, 8), 2));
    case SV_SCROLL_MAPPING:
        map_area();
        return known();
    case SV_SCROLL_DETECT_GOLD: {
        bool found = detect_treasure(DETECT_RAD);
        // The new detection stands to the left of || so that it always runs. With found first,
        // detected treasure would skip the search for gold objects. The door scroll does the same
        // with stairs.
        return known(detect_objects_gold(DETECT_RAD) || found);
    }
    case SV_SCROLL_DETECT_ITEM:
        return known(detect_objects_normal(DETECT_RAD));
    case SV_SCROLL_DETECT_TRAP:
        return known(detect_traps(DETECT_RAD));
    case SV_SCROLL_DETECT_DOOR: {
        bool found = detect_doors(DETECT_RAD);
        return known(detect_stairs(DETECT_RAD) || found);
    }
    case SV_SCROLL_DETECT_INVIS:
        return known(detect_monsters_invis(DETECT_RAD));
    case SV_SCROLL_DIVINATION:
        return known(divination());
    }
    return {.ident = false, .used = true};
}

scroll_read blessing_scroll(int sval) {
    player_type& p = *player;
    switch (sval) {
    case SV_SCROLL_SATISFY_HUNGER:
        return known(set_food(14999));
    case SV_SCROLL_BLESSING:
        // The three blessing scrolls add to the same counter and differ only in amount: 7 to 18
        // here, 13 to 36 for the chant and 25 to 72 for the prayer.
        return known(set_blessed(raised(p.blessed, rand_div_int(12) + 7)));
    case SV_SCROLL_HOLY_CHANT:
        return known(set_blessed(raised(p.blessed, rand_div_int(24) + 13)));
    case SV_SCROLL_HOLY_PRAYER:
        return known(set_blessed(raised(p.blessed, rand_div_int(48) + 25)));
    case SV_SCROLL_MONSTER_CONFUSION:
        // Glowing hands do not stack: a second scroll is spent with no effect and is not learned.
        if (p.confusing) return known(false);
        msg_print("Your hands begin to glow.");
        p.confusing = TRUE;
        return known();
    case SV_SCROLL_PROTECTION_FROM_EVIL:
        // The gain grows with player level: at level 10 it is 31 to 55.
        return known(set_protevil(raised(p.protevil, rand_div_int(25) + 3 * p.lev + 1)));
    case SV_SCROLL_RUNE_OF_PROTECTION:
        warding_glyph();
        return known();
    case SV_SCROLL_TRAP_DOOR_DESTRUCTION:
        return known(destroy_doors_touch());
    case SV_SCROLL_DEINCARNATION:
        return deincarnation();
    }
    return {.ident = false, .used = true};
}

scroll_read mighty_scroll(int sval) {
    player_type& p = *player;
    switch (sval) {
    case SV_SCROLL_STAR_DESTRUCTION:
        star_destruction();
        return known();
    case SV_SCROLL_DISPEL_UNDEAD:
        return known(dispel_undead(60));
    case SV_SCROLL_MASS_RESURECTION:
        mass_resurrection();
        return known();
    case SV_SCROLL_GENOCIDE:
        genocide(true);
        return known();
    case SV_SCROLL_MASS_GENOCIDE:
        mass_genocide(true);
        return known();
    case SV_SCROLL_ACQUIREMENT:
        acquirement(p.py, p.px, 1, true, false);
        return known();
    case SV_SCROLL_STAR_ACQUIREMENT:
        // Two or three items, against one from the plain scroll.
        acquirement(p.py, p.px, 2 + rand_div_int(2), true, false);
        return known();
    case SV_SCROLL_FIRE:
        // One form of fire protection is enough to spare the reader. Without it the loss is 51 to
        // 100, or 71 to 120 for a reader marked sensible_fire.
        elemental_scroll(GF_FIRE, 150, p.oppose_fire || p.resist_fire || p.immune_fire,
                         51 + rand_div_int(50) + (p.sensible_fire ? 20 : 0), "a Scroll of Fire");
        return known();
    case SV_SCROLL_ICE:
        elemental_scroll(GF_ICE, 175, p.oppose_cold || p.resist_cold || p.immune_cold,
                         101 + rand_div_int(100), "a Scroll of Ice");
        return known();
    case SV_SCROLL_CHAOS:
        elemental_scroll(GF_CHAOS, 222, p.resist_chaos, 112 + rand_div_int(111), "a Scroll of Chaos");
        return known();
    case SV_SCROLL_RUMOR:
        rumour();
        return known();
    }
    return {.ident = false, .used = true};
}

} // namespace

// The tests run in rising order of sval, and each relies on the ones before it having failed, so
// they cannot be rearranged freely. A new sval needs its case in the group its number falls into.
scroll_read scroll_effect(int sval) {
    if (sval <= SV_SCROLL_TRAP_CREATION) return harmful_scroll(sval);
    // The reset scroll is matched by its exact sval, as is the artifact scroll below. Without
    // that, an sval above the range would pass to a later group that has no case for it, and the
    // scroll would be wasted.
    if (sval <= SV_SCROLL_WORD_OF_RECALL || sval == SV_SCROLL_RESET_RECALL) return travel_scroll(sval);
    if (sval <= SV_SCROLL_RECHARGING || sval == SV_SCROLL_ARTIFACT) return item_scroll(sval);
    if (sval <= SV_SCROLL_DIVINATION) return detection_scroll(sval);
    if (sval <= SV_SCROLL_DEINCARNATION) return blessing_scroll(sval);
    // Takes everything above the last range, so an unknown high sval ends in this group's
    // fallback.
    return mighty_scroll(sval);
}
