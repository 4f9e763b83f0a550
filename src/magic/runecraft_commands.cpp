// The runecraft command: putting spells together from runes, memorising, carving, forgetting, casting.
#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/grid_tests.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/quarks.h"
#include "game/game_state.h"
#include "magic/rune_spell_list.h"
#include "magic/runecraft.h"
#include "magic/skill_power_use.h"
#include "magic/skill_powers.h"
#include "magic/spell_failure.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Runs the runecraft menu: a spell is put together from runes and then cast, memorised or carved
// into a runestone, and a memorised one can be cast or forgotten. do_cmd_runecraft sends the key
// to one action, and make_rune_spell gathers element, shapes and mana for the actions that need a
// new spell. Casts go through cast_runespell, whose returned cost pay_rune_spell then takes. The
// refusal helpers print their reason and return true, so a chain of them stops at the first that
// applies.
constexpr int spell_name_len = 29;
constexpr int stone_name_len = 80;

bool no_mana_refused() {
    if (player->csp > 0) return false;
    msg_print("You have no mana!");
    return true;
}

bool unseeing_refused() {
    if (!player->blind && !no_lite()) return false;
    msg_print("You cannot see!");
    return true;
}

bool confused_refused() {
    if (!player->confused) return false;
    msg_print("You are too confused!");
    return true;
}

void rune_spell_redraw() {
    player->window |= PW_PLAYER;
    player->redraw |= PR_MANA;
}

// The cost of a cast taken from the pool, which never goes below 0.
void pay_rune_spell(s32 cost, int energy) {
    player->csp = s16(std::max<s32>(0, player->csp - cost));
    // cast_runespell has already run by now, as this call's argument, so the energy it set for a
    // failed cast is replaced here.
    energy_use = energy;
    rune_spell_redraw();
}

// Declining the prompt is the normal way to finish, not a cancel: the shapes picked so far stay in
// out, and make_rune_spell checks that there is at least one.
void choose_shape_runes(rune_spell_type* out) {
    int item;
    for (;;) {
        // Set for each prompt; the hook reads rune_shapes_chosen, so a shape taken in one round is
        // not offered in the next.
        item_tester_hook = item_tester_hook_new_rune2;
        if (!get_item_aux(&item, "Use which rune? ", "You have no rune to use.", USE_INVEN | USE_FLOOR))
            return;
        const object_type* o = get_object(item);
        if (!o || o->sval >= RUNE_SHAPE_COUNT) return;
        // Svals 2 and 3 together give 0x04 | 0x08 = 0x0C. The same bit goes into
        // rune_shapes_chosen, and the two must stay in step while the spell is being built.
        out->shapes = s16(out->shapes | (1 << o->sval));
        rune_shapes_chosen |= 1u << o->sval;
    }
}

// One piece of a carried rune (pack first, then the floor under the player), found by kind so that no
// index goes stale as stacks vanish.
void use_up_rune(int tval, int sval) {
    for (int i = 0; i <= INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.k_idx && o.tval == tval && o.sval == sval) {
            use_up(i, 1, true);
            // Leaves at once: one piece is enough, and the slots may have moved after use_up.
            return;
        }
    }
    for (int o_idx = cave_grid[player->py][player->px].o_idx; o_idx; o_idx = o_list[o_idx].next_o_idx) {
        const object_type& o = o_list[o_idx];
        if (o.tval == tval && o.sval == sval) {
            // Floor objects are passed as negative indexes, pack objects as their slot number.
            use_up(-o_idx, 1, true);
            return;
        }
    }
}

// One element rune and one rune for each shape bit set, matching what make_rune_spell let the
// player choose.
void use_up_spell_runes(const rune_spell_type& spell) {
    use_up_rune(TV_RUNE1, spell.effect);
    for (int sval = 0; sval < RUNE_SHAPE_COUNT; sval++)
        if (spell.shapes & (1 << sval)) use_up_rune(TV_RUNE2, sval);
}

// The runes are chosen but not used up; the cast costs mana and energy alone.
void rune_cast_direct() {
    if (no_mana_refused() || unseeing_refused() || confused_refused() || skill_antimagic_refused()) return;
    rune_spell_type spell{};
    if (!make_rune_spell(&spell)) return;
    pay_rune_spell(cast_runespell(&spell, 100), made_spell_energy());
}

void rune_cast_memorised() {
    if (no_mana_refused() || skill_antimagic_refused() || confused_refused()) return;
    int index;
    rune_spell_type* spell = choose_rune_spell(false, &index);
    if (!spell) return;
    // Memorising stores no runes, so they must be in the pack at each cast. Failing this check
    // costs neither mana nor a turn.
    if (!rune_spell_has_runes(spell)) {
        msg_print("You lack some essential rune(s) for this runespell!");
        return;
    }
    pay_rune_spell(cast_runespell(spell, 100), made_spell_energy());
}

void rune_cast_stone() {
    if (no_mana_refused() || unseeing_refused() || confused_refused() || skill_antimagic_refused()) return;
    int item;
    item_tester_hook = item_tester_hook_runestone;
    if (!get_item_aux(&item, "Cast from which runestone? ", "You have no runestone to cast from.",
                      USE_INVEN | USE_FLOOR))
        return;
    const object_type* stone = get_object(item);
    if (!stone) return;
    // Reads the three fields in the layout rune_carve writes; a change to one needs the same
    // change in the other. No runes are needed from here on.
    rune_spell_type spell = {
        .name = "", .effect = s16(stone->pval), .shapes = s16(stone->pval2), .mana = s16(stone->pval3)};
    // At 75 percent a stone of 40 mana costs 30, plus the overhead for its shapes. The energy is a
    // flat 100 instead of made_spell_energy.
    pay_rune_spell(cast_runespell(&spell, 75), 100);
}

void rune_memorise() {
    if (confused_refused()) return;
    // Checked before the runes are asked for, and it also keeps the write to rune_spells below
    // inside the array.
    if (rune_spell_num >= MAX_RUNESPELLS) {
        msg_print("You have already learn the maximun number of runespells!");
        return;
    }
    rune_spell_type spell{};
    if (!make_rune_spell(&spell)) return;
    format_into(spell.name, sizeof spell.name, "%s", "Unnamed Runespell");
    char buffer[spell_name_len + 1];
    format_into(buffer, sizeof buffer, "%s", spell.name);
    // Declining the name does not cancel anything: the spell is memorised under the default one.
    if (get_string("Name this runespell: ", buffer, spell_name_len))
        format_into(spell.name, sizeof spell.name, "%s", buffer);
    rune_spells[rune_spell_num++] = spell;
    energy_use = 100;
    rune_spell_redraw();
}

void name_runestone(object_type* stone) {
    char buffer[stone_name_len + 1] = "";
    // A stone without a note starts the prompt empty. Backing out keeps the old note, and the
    // carving stands either way.
    if (stone->note) format_into(buffer, sizeof buffer, "%s", quark_str(stone->note));
    if (!get_string("Name this runestone: ", buffer, stone_name_len)) return;
    stone->note = u16(quark_add(buffer));
    player->notice |= PN_COMBINE;
    player->window |= PW_INVEN | PW_EQUIP;
}

void rune_carve() {
    if (confused_refused() || unseeing_refused()) return;
    if (!get_check("Beware, this will destroy the involved runes, continue?")) return;
    rune_spell_type spell{};
    // Up to the point where the stone is written, each way out leaves the runes and the stone as
    // they were.
    if (!make_rune_spell(&spell)) return;
    int item;
    item_tester_hook = item_tester_hook_empty_runestone;
    if (!get_item_aux(&item, "Use which runestone? ", "You have no runestone to use.", USE_INVEN | USE_FLOOR))
        return;
    object_type* stone = get_object(item);
    if (!stone) return;
    stone->pval = spell.effect;
    stone->pval2 = spell.shapes;
    stone->pval3 = spell.mana;
    name_runestone(stone);
    // Comes after the last use of stone: using up runes can shift the pack, and the pointer might
    // then refer to a different object.
    use_up_spell_runes(spell);
    energy_use = 400;
    rune_spell_redraw();
}

void rune_forget() {
    if (confused_refused()) return;
    int index;
    if (!choose_rune_spell(false, &index)) return;
    // Closes the gap and keeps the order. Forgetting index 2 of 5 moves rows 3 and 4 to 2 and 3;
    // the count then drops to 4 and the stale row 4 is blanked. The pointer returned by the
    // chooser is not kept, since its row now holds another spell.
    std::copy(rune_spells + index + 1, rune_spells + rune_spell_num, rune_spells + index);
    rune_spell_num--;
    rune_spells[rune_spell_num] = rune_spell_type{};
    energy_use = 100;
    rune_spell_redraw();
}

void rune_create() {
    switch (skill_choice_key("Add to [M]emory(need runes to cast) or Carve a [R]unestone(less mana to cast)",
                             "mr")) {
    case 'm':
        rune_memorise();
        break;
    case 'r':
        rune_carve();
        break;
    default:
        break;
    }
}

} // namespace

// Fills out step by step, so after a false return it may be half written and callers must drop it.
// The name is left alone.
bool make_rune_spell(rune_spell_type* out) {
    // Bits left from an earlier spell would hide those shapes from the prompt.
    rune_shapes_chosen = 0;
    int item;
    item_tester_hook = item_tester_hook_rune1;
    if (!get_item_aux(&item, "Use which rune? ", "You have no rune to use.", USE_INVEN | USE_FLOOR))
        return false;
    const object_type* element = get_object(item);
    if (!element) return false;
    out->effect = element->sval;
    out->shapes = 0;
    choose_shape_runes(out);
    if (!out->shapes) {
        msg_print("You have not selected a second rune!");
        return false;
    }
    // The same overhead as in cast_runespell, so the two must change together. With 50 mana, skill
    // 20 and weight 3 it is 4 * 3 = 12, leaving 38 as the most the player may put in.
    const int overhead = get_skill(SKILL_RUNECRAFT) / 5 * rune_spell_weight(out->shapes);
    // An answer of 0 still makes a spell, with the minimum mana of 1.
    out->mana = s16(std::max(1, get_quantity("Which amount of Mana?", player->csp - overhead)));
    return true;
}

void do_cmd_runecraft() {
    const char key = skill_choice_key(
        "Rune Spell:[C]reate, [D]elete, C[a]st, D[i]rectly Cast or Use [R]unestone", "cdair");
    switch (key) {
    case 'c':
        rune_create();
        break;
    case 'd':
        rune_forget();
        break;
    case 'a':
        rune_cast_memorised();
        break;
    case 'i':
        rune_cast_direct();
        break;
    case 'r':
        rune_cast_stone();
        break;
    default:
        break;
    }
}
