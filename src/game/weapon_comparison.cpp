// The weapon comparison: what two of the player's weapons would do, each tried in the weapon slot with
// the wielded one kept in the overflow slot meanwhile.
#include "game/building_services.h"

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/screen_text.h"
#include "game/building_helpers.h"
#include "objects/equipment_slots.h"
#include "objects/inventory_lists.h"
#include "objects/item_prompt.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "player/bonus_calc.h"
#include "player/player_type.h"

namespace {

// Shows two weapons side by side by really wielding each in turn, so that the blows and bonuses
// come from the game's own calculation. compare_weapons parks the wielded weapon in the overflow
// slot, takes copies of the two choices, and has try_weapon put each copy in the weapon slot,
// recalculate and print. Afterwards the wielded weapon and the overflow slot's own object go back
// and the bonuses are worked out once more. The display functions read the player's current number
// of blows, so they must follow that recalculation.
struct slay_line {
    u32 flag;
    const char* label;
    int mult;
    byte colour;
};

// The order here is the order on screen. A weapon with both dragon flags gets two lines with the
// same label, one for each multiplier.
const slay_line slay_lines[] = {
    {.flag = TR1_SLAY_ANIMAL, .label = "Animals:", .mult = 2, .colour = TERM_YELLOW},
    {.flag = TR1_SLAY_EVIL, .label = "Evil:", .mult = 2, .colour = TERM_YELLOW},
    {.flag = TR1_SLAY_UNDEAD, .label = "Undead:", .mult = 3, .colour = TERM_YELLOW},
    {.flag = TR1_SLAY_DEMON, .label = "Demons:", .mult = 3, .colour = TERM_YELLOW},
    {.flag = TR1_SLAY_ORC, .label = "Orcs:", .mult = 3, .colour = TERM_YELLOW},
    {.flag = TR1_SLAY_TROLL, .label = "Trolls:", .mult = 3, .colour = TERM_YELLOW},
    {.flag = TR1_SLAY_GIANT, .label = "Giants:", .mult = 3, .colour = TERM_YELLOW},
    {.flag = TR1_SLAY_DRAGON, .label = "Dragons:", .mult = 3, .colour = TERM_YELLOW},
    {.flag = TR1_KILL_DRAGON, .label = "Dragons:", .mult = 5, .colour = TERM_YELLOW},
    {.flag = TR1_BRAND_ACID, .label = "Acid:", .mult = 3, .colour = TERM_RED},
    {.flag = TR1_BRAND_ELEC, .label = "Elec:", .mult = 3, .colour = TERM_RED},
    {.flag = TR1_BRAND_FIRE, .label = "Fire:", .mult = 3, .colour = TERM_RED},
    {.flag = TR1_BRAND_COLD, .label = "Cold:", .mult = 3, .colour = TERM_RED},
    {.flag = TR1_BRAND_POIS, .label = "Poison:", .mult = 3, .colour = TERM_RED},
};

object_type* slot(int i) {
    return &player->inventory_real[i];
}

// A copy of the chosen weapon; the wielded one is read from its backup, which the slot no longer holds.
bool choose_weapon(const char* prompt, object_type* out) {
    int item = 0;
    if (!choose_item_object(is_main_weapon, &item, prompt, "You have nothing to compare.",
                            USE_EQUIP | USE_INVEN))
        return false;
    *out = item == INVEN_WIELD ? *slot(INVEN_PACK) : *slot(item);
    return true;
}

// The bonuses must be recalculated between the swap and the display; otherwise the damage would be
// shown with the blows of the weapon tried before. The slot is left holding the copy, and
// compare_weapons undoes that.
void try_weapon(const object_type* o, int column) {
    *slot(INVEN_WIELD) = *o;
    calc_bonus(true);
    show_weapon_damage(slot(INVEN_WIELD), 6, column);
    show_weapon_slays(slot(INVEN_WIELD), column, 14);
}

} // namespace

// Asks which slot the object would go to, so it accepts weapons in the pack as well as the one in
// hand. The cast is there because wield_slot takes a pointer to a non-const object.
bool is_main_weapon(const object_type* o) {
    return wield_slot(const_cast<object_type*>(o)) == INVEN_WIELD;
}

bool compare_weapons() {
    clear_rows(6, 18);
    // The overflow slot may hold an object of its own: it is kept aside and put back.
    const object_type overflow = *slot(INVEN_PACK);
    *slot(INVEN_PACK) = *slot(INVEN_WIELD);
    object_type first{}, second{};
    // A cancelled first choice skips the second prompt. No weapon has been swapped at that point,
    // so only the overflow slot needs restoring, and the caller gets false.
    const bool chosen = choose_weapon("What is your first melee weapon? ", &first) &&
                        choose_weapon("What is your second melee weapon? ", &second);
    if (chosen) {
        put_str_white("Based on your current abilities, here is what your weapons will do", 4, 2);
        try_weapon(&first, 2);
        try_weapon(&second, 40);
        *slot(INVEN_WIELD) = *slot(INVEN_PACK);
        // The last calculation was for the second weapon, so the player's figures must be brought
        // back into line with the weapon really wielded.
        calc_bonus(true);
        put_str_white("(Only highest damage applies per monster. Special damage not cumulative)", 20, 0);
    }
    *slot(INVEN_PACK) = overflow;
    return chosen;
}

// The strike range is the lowest and highest dice total plus the damage bonus, and the attack
// range multiplies that by the blows. With 2d5, +3 and 2 blows, a strike does 5 to 13 and an
// attack 10 to 26.
void show_weapon_damage(const object_type* o, int r, int c) {
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, const_cast<object_type*>(o), 1, 0);
    c_put_str(TERM_YELLOW, name, r, c);
    const int dd = o->dd, ds = o->ds, to_d = o->to_d, b = player->num_blow;
    put_str_white(format_shared("To Hit: %d   To Damage: %d", o->to_h, to_d), r + 1, c);
    put_str_white(format_shared("Dice: %d   Sides: %d", dd, ds), r + 2, c);
    put_str_white(format_shared("Number of Blows: %d", b), r + 3, c);
    c_put_str(TERM_YELLOW, "Possible Damage:", r + 5, c);
    put_str_white(format_shared("One Strike: %d-%d damage", dd + to_d, dd * ds + to_d), r + 6, c + 1);
    put_str_white(format_shared("One Attack: %d-%d damage", (dd + to_d) * b, (dd * ds + to_d) * b), r + 7,
                  c + 1);
}

void show_weapon_slays(const object_type* o, int c, int r) {
    u32 f1, f2, f3, f4, f5, esp;
    object_flags(o, &f1, &f2, &f3, &f4, &f5, &esp);
    // The row moves down only when a line is printed, so the weapon's slays and brands stand
    // together without gaps.
    for (const slay_line& s : slay_lines)
        if (f1 & s.flag) show_slay_damage(o, player->num_blow, r++, c, s.mult, s.label, s.colour);
}

void show_slay_damage(const object_type* o, int blows, int r, int c, int mult, const char* label,
                      byte colour) {
    c_put_str(colour, label, r, c);
    const int dd = o->dd, ds = o->ds, to_d = o->to_d;
    put_str_white(
        format_shared("Attack: %d-%d damage", blows * (mult * dd + to_d), blows * (mult * dd * ds + to_d)), r,
        c + 8);
}
