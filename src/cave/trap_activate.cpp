// A trap going off: the trap index chooses one of the fixed effects on the player and the level.
#include "cave/trap_activate.h"

#include "cave/cave_grid.h"
#include "cave/trap_effects.h"
#include "cave/view_plane.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "cave/level_state.h"
#include "magic/earthquake.h"
#include "magic/effect_types.h"
#include "magic/item_curses.h"
#include "objects/black_aura.h"
#include "magic/monster_area_effects.h"
#include "magic/player_side_effects.h"
#include "magic/player_damage.h"
#include "magic/stat_change.h"
#include "magic/teleport.h"
#include "monsters/monster_summon.h"
#include "objects/object_make.h"
#include "player/experience.h"
#include "player/gods.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Handed by company to summon_loop as the summon type; the other callers of that loop pass 0 or
// one of the SUMMON_ constants.
constexpr int summon_quylthulg = 57;

// The order is the mapping. Entry i is the element of trap 60 + i at radius 1 and of trap 82 + i
// at radius 3, so traps 60 and 82 both give GF_ELEC and 81 and 103 both give GF_GRAVITY. The 22
// entries match the 22 indexes of each run; inserting or moving one changes the element of the
// traps behind it in both runs.
const int ball_types[22] = {GF_ELEC,       GF_POIS,    GF_ACID, GF_COLD,   GF_FIRE,  GF_PLASMA,
                            GF_WATER,      GF_LITE,    GF_DARK, GF_SHARDS, GF_SOUND, GF_CONFUSION,
                            GF_FORCE,      GF_INERTIA, GF_MANA, GF_ICE,    GF_CHAOS, GF_NETHER,
                            GF_DISENCHANT, GF_NEXUS,   GF_TIME, GF_GRAVITY};

// Makes one to three summons at the grid and returns true if at least one of them brought
// something. The first is certain, since the bound is at least 1. The second needs a fresh draw of
// 1 or 2 (two chances in three), the third a fresh draw of 2 (one in three), and a fourth cannot
// happen because the bound stops at 3.
bool summon_loop(int y, int x, int type) {
    bool id = false;
    // The bound is drawn afresh before every summon.
    for (int i = 0; i < 1 + rand_div_int(3); i++)
        id |= summon_specific(y, x, trap_deepest_level(), type);
    return id;
}

// Permanent and temporary resistance count alike; either one turns the needle into a harmless
// prick.
bool poison_resisted() {
    return player->resist_pois || player->oppose_pois;
}

// Falls back to an empty string while the class tables are not loaded, so the messages built from
// it can still be printed.
const char* specialty_name() {
    return spec_ptr && c_name ? c_name + spec_ptr->title : "";
}

// Returns true only when the poison took hold, so a resistant player does not identify the trap.
bool poison_needle() {
    if (poison_resisted()) {
        msg_print("You prick yourself on a needle.");
        return false;
    }
    msg_print("You prick yourself on a poisoned needle.");
    // The setter takes the new total, not an increment, so the current value is added in: a player
    // at 5 ends between 15 and 29.
    set_poisoned(player->poisoned + 10 + rand_div_int(15));
    return true;
}

// Works like poison_needle, with free action as the protection and paralysis as the effect.
bool paralysis_needle() {
    if (player->free_act) {
        msg_print("You prick yourself on a needle.");
        return false;
    }
    msg_print("You touch a poisoned part and can't move.");
    set_paralyzed(player->paralyzed + 10 + rand_div_int(10));
    return true;
}

// The quarter of the experience goes in every case, but it does not count towards identification.
// Only a lowered stat or new confusion sets id, and id also picks which of the two messages is
// shown, which is why the message comes last.
bool mind_probe() {
    lose_exp(player->exp / 4);
    bool id = dec_stat(A_WIS, 10 + rand_div_int(20), 2);
    // The |= evaluates its right side even when id is already true, so intelligence is attacked
    // whether or not wisdom fell. A logical || would skip it.
    id |= dec_stat(A_INT, 10 + rand_div_int(20), 2);
    if (!player->resist_conf) id |= set_confused(player->confused + 50 + rand_div_int(100));
    msg_print(id ? "You suddenly don't remember what you were doing."
                 : "You feel an alien force probing your mind.");
    return id;
}

// Tries to lower all six stats, each with the same arguments, and is identified if at least one of
// them dropped.
bool ancient_spell() {
    msg_print("An age-old and hideous sounding spell reverbs of the walls.");
    bool id = false;
    for (int s : {A_DEX, A_WIS, A_CON, A_STR, A_CHR, A_INT})
        id |= dec_stat(s, 25, 1);
    return id;
}

// Sets food to the fixed value 99 whatever it was before and ends any poisoning. Free action
// prevents only the paralysis, so the trap is identified either way.
bool stomach_gas() {
    msg_print("A wretched smelling gas cloud upsets your stomach.");
    set_food(99);
    set_poisoned(0);
    if (!player->free_act) set_paralyzed(player->paralyzed + 10 + rand_div_int(10));
    return true;
}

// Blindness and confusion are guarded by separate resistances. A player with both sees the message
// alone and does not identify the trap.
bool protecting_magic() {
    msg_print("A powerful magic protected this.");
    bool id = false;
    if (!player->resist_blind) id |= set_blind(player->blind + 100 + rand_div_int(100));
    if (!player->resist_conf) id |= set_confused(player->confused + 15 + rand_div_int(20));
    return id;
}

// Identified only when there was mana to lose. With none left, a maximum of 0 gives the remark
// about the player's class, and a spent but existing pool gives the dizziness message.
bool mana_drain() {
    if (player->csp > 0) {
        player->csp = 0;
        // The fraction is cleared with the whole points, or a remainder would survive the drain.
        player->csp_frac = 0;
        player->redraw |= PR_MANA;
        msg_print("You sense a great loss.");
        return true;
    }
    if (player->msp == 0)
        msg_printf("Suddenly you feel glad you're only a %s", specialty_name());
    else
        msg_print("Your head feels dizzy for a moment.");
    return false;
}

// A monster pulled next to the player ends the effect at once and identifies the trap. Otherwise
// it is only a bad dream: fear resistance is tested first, then the saving throw, and only then is
// fear added. None of these identifies the trap.
bool nightmare() {
    if (pull_strongest_monster()) return true;
    if (player->resist_fear)
        msg_print("You feel as if you had a nightmare!");
    else if (rand_div_int(100) < player->skill_sav)
        msg_print("You remember having a nightmare!");
    else if (set_afraid(player->afraid + 4 + rand_div_int(40)))
        msg_print("You have a vision of a powerful enemy.");
    return false;
}

// Lowers the player's standing with the god being followed; a pgod of 0 means there is none, and
// nothing is lost. The supreme form scales with level, so level 20 costs 10000 piety, while the
// plain form costs a flat 3000. Returns false in each case, so the trap stays unidentified.
bool angered_god(bool supremely) {
    if (!player->pgod) {
        msg_printf("Suddenly you feel glad you're only a %s", specialty_name());
        return false;
    }
    const char* god = deity_info ? deity_info[player->pgod].name : "";
    if (supremely) {
        msg_printf("%s quakes in rage: ``Thou art supremely insolent, mortal!!''", god);
        inc_piety(player->pgod, -500 * player->lev);
    } else {
        msg_printf("You feel you have angered %s.", god);
        inc_piety(player->pgod, -3000);
    }
    return false;
}

// The base values of the race and subrace for the player's build.
int base_height() {
    // Without race data there is no height to work from, and the result is 0.
    if (!race_ptr || !race_mod_ptr) return 0;
    // Only psex 0 reads the f_ fields; the other values share the m_ fields.
    if (player->psex == 0) return race_ptr->f_b_ht + race_mod_ptr->f_b_ht;
    return race_ptr->m_b_ht + race_mod_ptr->m_b_ht;
}

// Handles indexes 150 to 155, the range ranged_effect lets through. 150 to 152 set the sex, 153
// ages the player, 154 adds height and 155 takes it away. Each of them then also deals the damage
// of the trap kind's own dice.
bool transmutation(int t_idx) {
    if (t_idx <= 152) {
        msg_print("Gas sprouts out... you feel you transmute.");
        // Index 150 gives 0, 151 gives 1 and 152 gives 2. sex_ptr points into sex_info by this
        // value and has to be moved along with it.
        player->psex = static_cast<byte>(t_idx - 150);
        sex_ptr = &sex_info[player->psex];
    } else if (t_idx == 153) {
        msg_print("Colors are scintillating around you, you see your past running before your eyes.");
        // Half the summed base ages of race and subrace limits the ageing: with a sum of 40 the
        // base is 20, and the player grows 1 to 20 years older.
        int base = race_ptr && race_mod_ptr ? (race_ptr->b_age + race_mod_ptr->b_age) / 2 : 0;
        player->age = static_cast<s16>(player->age + 1 + rand_div_int(base));
    } else {
        msg_print("Heavy fumes sprout out... you feel you transmute.");
        int h = base_height();
        // A base height of 72 gives a step of 1 to 18. The same quarter, 18, is the floor when
        // shrinking, so repeated traps cannot bring the height down to zero or below.
        int step = 1 + rand_div_int(h / 4);
        if (t_idx == 154)
            player->ht = static_cast<s16>(player->ht + step);
        else
            player->ht = static_cast<s16>(std::max(player->ht - step, h / 4));
    }
    trap_hit(t_idx);
    return true;
}

// Returns false, so the player feels the effect without learning which trap caused it.
bool hallucination() {
    msg_print("Scintillating colors hypnotise you for a moment.");
    set_image(80);
    return false;
}

// The item is created before trap_renewal puts a new trap on the grid. who is passed on only so
// that trap_renewal can decide whether to redraw the grid.
bool falling_treasure(int y, int x, int who) {
    msg_print("You notice something falling off the trap.");
    acquirement(y, x, 1, true, false);
    trap_renewal(y, x, who);
    return false;
}

bool earthquake_trap(int y, int x) {
    msg_print("As you touch the trap, the ground starts to shake.");
    earthquake(y, x, 10);
    return true;
}

bool spell_in_the_air(int y, int x, const char* text, int type) {
    msg_print(text);
    return summon_loop(y, x, type);
}

// The slowness is tied to the summons: if nothing arrived there is neither message nor slowing,
// and the trap stays unidentified.
bool company(int y, int x) {
    bool id = summon_loop(y, x, summon_quylthulg);
    if (id) {
        msg_print("You suddenly have company.");
        set_slow(player->slow + 16 + rand_div_int(25));
    }
    return id;
}

bool whirling_world() {
    msg_print("The world whirls around you.");
    teleport_player(201);
    return true;
}

bool explosion() {
    msg_print("A hidden explosive device explodes in your face.");
    take_hit(damroll(5, 8), "an explosion");
    return true;
}

// Alerts the monsters but returns false, so the trap is not identified by it.
bool hollow_noise() {
    msg_print("You hear a hollow noise echoing through the dungeons.");
    aggravate_monsters(1);
    return false;
}

// Radius-1 balls of the extra kinds, each with the trap's own dice.
int extra_small_ball(int t_idx) {
    // The result doubles as a test in ranged_effect, where 0 means that the index has no ball
    // here. Indexes 163, 168 and 169 are absent from the list: 168 and 169 are handled by the
    // caller because their radius is 3.
    switch (t_idx) {
    case 161:
        return GF_ROCKET;
    case 162:
        return GF_NUKE;
    case 164:
        return GF_HOLY_FIRE;
    case 165:
        return GF_HELL_FIRE;
    case 166:
        return GF_PSI;
    case 167:
        return GF_PSI_DRAIN;
    case 171:
        return GF_ELEC;
    case 172:
        return GF_POIS;
    case 173:
        return GF_ACID;
    case 174:
        return GF_COLD;
    case 175:
        return GF_FIRE;
    default:
        return 0;
    }
}

// The indexes that come in runs; false when the index is in none.
bool ranged_effect(int t_idx, bool* id) {
    // Three traps for each of six stats: the quotient selects the stat and the remainder the
    // strength, 1 to 3. Index 8 gives 7 / 3 = 2 and 7 % 3 + 1 = 2, so stat 2 at strength 2. The
    // second volley run, 122 to 133, reuses the rows of 110 to 121 by subtracting 12, with more
    // missiles on deeper levels: a deepest level of 30 gives 30 / 15 + 2 = 4.
    if (t_idx >= 1 && t_idx <= 18) {
        *id = do_dec_stat((t_idx - 1) / 3, (t_idx - 1) % 3 + 1);
    } else if (t_idx >= 60 && t_idx <= 81) {
        *id = trap_ball(1, ball_types[t_idx - 60], t_idx);
    } else if (t_idx >= 82 && t_idx <= 103) {
        *id = trap_ball(3, ball_types[t_idx - 82], t_idx);
    } else if (t_idx >= 110 && t_idx <= 121) {
        *id = trap_missiles(t_idx, 1);
    } else if (t_idx >= 122 && t_idx <= 133) {
        *id = trap_missiles(t_idx - 12, trap_deepest_level() / 15 + 2);
    } else if (t_idx >= 150 && t_idx <= 155) {
        *id = transmutation(t_idx);
    } else if (int typ = extra_small_ball(t_idx)) {
        *id = trap_ball(1, typ, t_idx);
    } else if (t_idx == 168 || t_idx == 169) {
        *id = trap_ball(3, t_idx == 168 ? GF_NUKE : GF_PSI, t_idx);
    } else {
        // *id is left untouched here, so the caller must not read it as a result.
        return false;
    }
    return true;
}

// The single indexes; false when the index has no effect of its own.
bool single_effect(int t_idx, int y, int x, int who, bool* id) {
    // The return value says whether the index was handled, while *id says whether the player
    // identified the trap. Cases that do not write *id keep the false that activate_trap started
    // it with.
    switch (t_idx) {
    case 20:
        *id = curse_weapon();
        break;
    case 21:
        *id = curse_armour();
        break;
    case 22:
        *id = earthquake_trap(y, x);
        break;
    case 23:
        *id = poison_needle();
        break;
    case 24:
        *id = spell_in_the_air(y, x, "A spell hangs in the air.", 0);
        break;
    case 25:
        *id = spell_in_the_air(y, x, "A mighty spell hangs in the air.", SUMMON_UNDEAD);
        break;
    case 26:
        *id = spell_in_the_air(y, x, "An old and evil spell hangs in the air.", SUMMON_HI_UNDEAD);
        break;
    case 27:
        *id = whirling_world();
        break;
    case 28:
        *id = paralysis_needle();
        break;
    case 29:
        *id = explosion();
        break;
    case 30:
        *id = trap_teleport_pile(y, x);
        break;
    case 31:
        *id = mind_probe();
        break;
    case 32:
        *id = ancient_spell();
        break;
    case 33:
        *id = stomach_gas();
        break;
    case 34:
        *id = protecting_magic();
        break;
    case 35:
        *id = hollow_noise();
        break;
    case 36:
        // These helpers return nothing, so identification is decided here: the click counts as
        // identified, whereas the trap door, the renewal and the field of new traps do not.
        trap_loud_click();
        *id = true;
        break;
    case 37:
        *id = trap_pickpocket(y, x);
        break;
    case 38:
        *id = company(y, x);
        break;
    case 39:
        trap_door();
        break;
    case 40:
        *id = mana_drain();
        break;
    case 41:
        *id = trap_gold_theft();
        break;
    case 42:
        *id = trap_recall_disruption();
        break;
    case 43:
        *id = trap_equipment_swap();
        break;
    case 44:
        *id = shift_cave();
        break;
    case 45:
        *id = nightmare();
        break;
    // Nothing happens for these two, but they need their own cases: falling to the default would
    // report them as unknown traps.
    case 46:
    case 51:
        break;
    case 47:
        *id = trap_charge_drain();
        break;
    case 48:
        *id = trap_moving_stairs();
        break;
    case 49:
        trap_renewal(y, x, who);
        break;
    case 50:
        *id = trap_pack_scatter(y, x);
        break;
    case 52:
        *id = trap_device_blanking();
        break;
    case 53:
        trap_field(y, x);
        break;
    case 54:
        *id = trap_speed_drain();
        break;
    // The threshold is the lowest roll of 1 to 100 that makes an item fall, so a smaller number
    // means more losses: 80 drops an item 21 times in 100, 10 drops it 91 times and 30 drops it 71
    // times. Cases 140 and 141 end at the pack; 142 runs to INVEN_TOTAL - 1 and so takes worn
    // equipment too.
    case 140:
        *id = trap_item_dropping(y, x, INVEN_PACK - 1, 80, "You are startled by a sudden sound.");
        break;
    case 141:
        *id = trap_item_dropping(y, x, INVEN_PACK - 1, 10, "You are startled a lot by a sudden sound.");
        break;
    case 142:
        *id = trap_item_dropping(y, x, INVEN_TOTAL - 1, 30, "You are completely startled by a sudden sound.");
        break;
    case 158:
        *id = angered_god(false);
        break;
    case 159:
        *id = angered_god(true);
        break;
    case 160:
        *id = hallucination();
        break;
    case 170:
        *id = falling_treasure(y, x, who);
        break;
    default:
        return false;
    }
    return true;
}

} // namespace

// Used for scaling damage, summons and chances. Without the table, or with a dungeon index outside
// it, the current level stands in.
int trap_deepest_level() {
    if (!max_dlv || current_dungeon_idx < 0 || current_dungeon_idx >= max_d_idx) return dun_level;
    return max_dlv[current_dungeon_idx];
}

// The bounds test has to come first, since the view test is made only for grids that exist.
bool trap_grid_in_view(int y, int x) {
    return in_bounds(y, x) && cave_in_view(y, x);
}

// A chest carries its trap index in pval; otherwise the grid's own index is used, and a grid
// outside the level counts as 0, which ends as unknown. The kind is checked before either
// dispatcher runs because the ball and hit effects read tr_info by this index.
bool activate_trap(int y, int x, object_type* chest, int who) {
    int t_idx = chest ? chest->pval : (in_bounds(y, x) ? cave_grid[y][x].t_idx : 0);
    bool id = false;
    // An index past the module's kinds has no dice or name to read, so it goes off as an unknown one.
    bool known_kind = tr_info && t_idx > 0 && t_idx < max_t_idx;
    // No index appears in both dispatchers, so at most one effect runs. An index that neither
    // claims, such as 19, ends in the unknown message and is not identified.
    if (!known_kind || (!single_effect(t_idx, y, x, who, &id) && !ranged_effect(t_idx, &id))) {
        msg_printf("Executing unknown trap %d", t_idx);
        return false;
    }
    return id;
}
