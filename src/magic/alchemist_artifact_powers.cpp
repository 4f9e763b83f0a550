// The power screen of a growing artifact: choosing flags, pval and activation, paying, and naming it.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/quarks.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "magic/alchemist_activation_chooser.h"
#include "magic/alchemist_artifact_needs.h"
#include "magic/alchemist_artifacts.h"
#include "magic/alchemist_power_costs.h"
#include "magic/alchemist_recipes.h"
#include "objects/object_examine.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Lets the player spend a growing artifact's experience on powers, then writes the result to the
// object. The choices live in a power_screen record on the stack and in the shared
// alchemy_flag_state and alchemy_chosen_activation, which are set up afresh for each object before
// the menu opens. The menu edits just these; the object's own fields change in commit_powers,
// after choose_powers has checked the experience and taken the essences. Naming follows, and then
// the offer to let the object grow again, which relies on commit_powers having cleared the growth
// flag.
const char* const group_lines[] = {
    "[a] Stats, sustains, luck, speed, vision, etc.          ",
    "[b] Misc. (Auras, light, see invis, etc)                ",
    "[c] Weapon Branding                                     ",
    "[d] Resistances and Immunities                          ",
    "[e] ESP and Curses                                      ",
    "[f] Activation                                          ",
    "[g] Abilities Gained                                    ",
    "[h] Display Required Essences and items                 ",
    "[i] Done! Finalize and commit changes.                  ",
};

// The object stays unchanged while this is edited. Cost depends on both pvals: old_pval is what
// the object came in with and the floor for new_pval.
struct power_screen {
    object_type* o;
    s32 old_pval, new_pval;
    bool pval_locked;
};

bool show_costs() {
    return wizard || alchemy_artifact_worn();
}

s64 experience_left(const power_screen& p) {
    // Worked out in 64 bits so that an overspent choice shows as a negative number, which the menu
    // tests for, instead of wrapping.
    return s64(p.o->exp) - alchemist_flags_cost(p.new_pval, p.old_pval);
}

// The rows of the group in table order, stopping at a row of no experience.
std::vector<int> group_rows(int group) {
    std::vector<int> rows;
    for (int i = 0; const art_power_type* a = alchemy_power_row(i); i++) {
        // Menu groups count from 0 and table groups from 1: key 'd' arrives as 3 and matches rows
        // of group 4. This test comes before the exp test, so a zero row in another group does not
        // end the list.
        if (a->group != group + 1) continue;
        if (!a->exp) break;
        rows.push_back(i);
    }
    return rows;
}

char row_letter(int i) {
    // Rows 0 to 25 get 'a' to 'z'; row 26 becomes 26 + 22 = 48, which is '0', and row 35 is '9'.
    // letter_row must stay the exact inverse.
    return char(i < 26 ? 'a' + i : i + 22);
}

int letter_row(char key) {
    if (key >= 'a' && key <= 'z') return key - 'a';
    // The range runs on past the digits, so capitals map to rows too: 'D' gives 46 and 'I' gives
    // 51. The group screen therefore tests those two as pval keys first.
    if (key >= '0' && key < 'a') return key - 22;
    return -1;
}

void show_experience(const power_screen& p) {
    s64 left = experience_left(p);
    c_put_str(left > 0 ? 13 : 12, format_shared("Experience left: %ld", long(left)), 2, 0);
}

// Toggles one row of the group; the key was already mapped to a row.
void pick_row(int row) {
    // A reference into the shared table, so the toggle is what commit_powers later reads. Free and
    // chosen rows swap; a too hard row explains itself, and a row in another state rings the bell.
    s32& s = alchemy_flag_state[size_t(row)];
    if (s == ALCHEMY_TOO_HARD)
        msg_printf("You need at least %d skill in alchemy.", int(alchemy_power_row(row)->level));
    else if (s == ALCHEMY_FREE || s == ALCHEMY_CHOSEN)
        s = s == ALCHEMY_FREE ? ALCHEMY_CHOSEN : ALCHEMY_FREE;
    else
        ring_error_bell();
}

// Stepping down stops at old_pval, so a pval the object already has cannot be sold back. The upper
// bound is never below old_pval, because std::clamp needs its bounds in order even for an object
// already above the maximum.
void change_pval(power_screen& p, int step) {
    if (p.pval_locked) {
        msg_print("You cannot do that - you don't know how!");
        return;
    }
    // The pval stays where the cost of squaring it still fits.
    p.new_pval = std::clamp<s32>(p.new_pval + step, p.old_pval, std::max<s32>(p.old_pval, ALCHEMY_PVAL_MAX));
}

void flag_group_screen(power_screen& p, int group) {
    for (;;) {
        // Redrawn after every key, so a toggled row or a new pval shows at once.
        int shown = alchemist_show_flag_group(group, p.new_pval);
        show_experience(p);
        c_put_str(14, format_shared("Power(I/D to increase/decrease): %d", p.new_pval), 3, 0);
        char prompt[80];
        // An empty group gives shown = 0; the max keeps the range at "a-a" instead of a character
        // before 'a'.
        std::snprintf(prompt, sizeof prompt, "(Flags %c-%c, I,D to change power level) Add/Remove which flag? ",
                      'a', row_letter(std::max(shown - 1, 0)));
        char key;
        // Leaving the group keeps what was toggled; aborting the whole screen is done from the
        // group menu.
        if (!prompt_for_key(prompt, &key) || key == '\r' || key == '\n' || key == ' ') break;
        std::vector<int> rows = group_rows(group);
        int i = letter_row(key);
        // Capitals only: small 'i' and 'd' are the letters of rows 8 and 3.
        if (key == 'I') change_pval(p, 1);
        else if (key == 'D') change_pval(p, -1);
        else if (i >= 0 && i < int(rows.size())) pick_row(rows[size_t(i)]);
        else ring_error_bell();
    }
    Term_clear();
}

void activation_choice(power_screen& p) {
    // Asks only when the object has an activation and none has been picked in this session, so
    // changing one's mind again needs no second confirmation.
    if (p.o->xtra2 && !alchemy_chosen_activation &&
        !get_check("This item already activates! Choose a different activation?"))
        return;
    alchemist_choose_activation();
    Term_clear();
}

// One key of the group menu; FALSE when the player aborted or finished (done says which).
bool menu_key(power_screen& p, char key, bool& done) {
    switch (key) {
    case 'a': case 'b': case 'c': case 'd': case 'e':
        flag_group_screen(p, key - 'a');
        return true;
    case 'f':
        activation_choice(p);
        return true;
    case 'g':
        msg_print("This option is not available");
        return true;
    case 'h':
        // Passing false lists the needs without taking them.
        alchemist_artifact_essences(p.new_pval, p.old_pval, false);
        Term_clear();
        return true;
    case 'i':
        // Refusing here keeps the menu open, so flags can be dropped again until the cost fits.
        if (experience_left(p) < 0) {
            msg_print("Not enough experience for the flags you've selected.");
            return true;
        }
        done = true;
        return false;
    default:
        ring_error_bell();
        return true;
    }
}

// TRUE when the player finished with choices that are paid for.
bool choose_powers(power_screen& p) {
    bool done = false;
    char last = 0;
    for (;;) {
        show_experience(p);
        // The menu lines are redrawn only after keys that may have cleared them. 'g' just prints a
        // message, while the starting 0 is below 'i' and so draws the first time.
        if (last != 'g' && last < 'i')
            for (int i = 0; i < 9; i++)
                c_put_str(i == 6 ? 0 : 1, group_lines[i], 3 + i, 10);
        c_put_str(1, "Enter to accept, Escape to abort", 1, 0);
        char key;
        if (!prompt_for_key("Play around with which group of powers?[a-g]", &key)) return false;
        last = char(std::tolower(static_cast<unsigned char>(key)));
        if (!menu_key(p, last, done)) break;
    }
    // A total cost of 0 counts as nothing chosen and ends here, before any essence is taken.
    if (!done || experience_left(p) < 0 || alchemist_flags_cost(p.new_pval, p.old_pval) == 0) return false;
    // Taking comes last, after every other reason to give up; if something is missing the result
    // is FALSE and the object stays as it was.
    return alchemist_artifact_essences(p.new_pval, p.old_pval, true);
}

// Flags are numbered across the six words in this order: 37 is word 1, bit 5, in art_flags2.
// Numbers outside the limit are ignored, since they would index past the array or name no object
// bit.
void set_row_bit(object_type* o, s32 flag) {
    u32* words[6] = {&o->art_flags1, &o->art_flags2, &o->art_flags3,
                     &o->art_flags4, &o->art_flags5, &o->art_esp};
    if (flag >= 0 && flag < ALCHEMY_OBJECT_FLAG_LIMIT) *words[flag / 32] |= 1u << (flag % 32);
}

void commit_powers(power_screen& p, int skill) {
    object_type* o = p.o;
    // Must run once only: experience_left starts from o->exp, so a second call after this line
    // would charge the cost twice. The result is not negative, as choose_powers checked.
    o->exp = s32(experience_left(p));
    // Growth stops here; renew_growth sets the flag again if the player pays for it, so it has to
    // run later.
    o->art_flags4 &= ~TR4_ART_EXP;
    o->pval = p.new_pval;
    o->art_flags3 |= TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD | TR3_SHOW_MODS;
    for (int i = 0; const art_power_type* a = alchemy_power_row(i); i++)
        if (a->group != ALCHEMY_GROUP_ACTIVATION && alchemy_flag_state[size_t(i)] == ALCHEMY_CHOSEN)
            set_row_bit(o, a->flag);
    if (alchemy_chosen_activation) {
        o->art_flags3 |= TR3_ACTIVATE;
        o->xtra2 = s16(alchemy_chosen_activation);
    }
    // Tested after the chosen rows are set, so a flag bought just now counts. Skill 20 gives 3 *
    // 20 * 20 = 1200 turns; from skill 105 the product (33075) would overflow s16 and is capped.
    if (o->art_flags5 & TR5_TEMPORARY) o->timeout = s16(std::min(3 * skill * skill, 32767));
}

void name_artifact(object_type* o) {
    char typed[81] = "of an Alchemist";
    // The buffer holds 80 characters and the terminator, and its starting text is the default
    // answer. A cancelled prompt uses the plain default.
    std::string name = get_string("What do you want to call the artifact? ", typed, 80)
                           ? alchemist_artifact_name(typed)
                           : std::string("of an Alchemist");
    object_aware(o);
    object_known(o);
    o->ident |= IDENT_MENTAL | IDENT_STOREB;
    o->art_name = u16(quark_add(name.c_str()));
    o->found = OBJ_FOUND_SELFMADE;
}

void renew_growth(object_type* o, int skill) {
    char key = 0;
    // Repeats until a small 'y' or 'n'; a cancelled prompt also leaves the loop. Without either
    // answer the unspent experience stays but growth remains off.
    while (key != 'y' && key != 'n')
        if (!prompt_for_key("Do you want to let this item continue to gain experience?", &key)) break;
    if (key == 'n') o->exp = 0;
    if (key != 'y') return;
    // The price is one magic essence per point of skill. When too few are carried none are taken,
    // and the artifact keeps its experience without growing.
    if (alchemist_use_magic_essences(skill))
        o->art_flags4 |= TR4_ART_EXP;
    else
        msg_printf("Oh, NO! You don't have enough magic essences. You needed %d.", skill);
}

} // namespace

int alchemist_show_flag_group(int group, s32) {
    Term_clear();
    std::vector<int> rows = group_rows(group);
    for (int i = 0; i < int(rows.size()); i++) {
        const art_power_type* a = alchemy_power_row(rows[size_t(i)]);
        const char* name = al_name && a->desc ? al_name + a->desc : "";
        const char* text = show_costs() ? format_shared("%c) %s (exp %ld)", row_letter(i), name, long(a->exp))
                                        : format_shared("%c) %s", row_letter(i), name);
        byte colour = alchemy_state_colour(alchemy_flag_state[size_t(rows[size_t(i)])], show_costs());
        c_put_str(colour, text, i < 16 ? i + 5 : i - 11, i < 16 ? 5 : 45);
    }
    return int(rows.size());
}

void alchemist_artifact_powers(object_type* o_ptr) {
    // Set before the menu opens, so even an aborted visit costs the turn.
    energy_use = 100;
    int skill = get_skill(SKILL_ALCHEMY);
    power_screen p{o_ptr, o_ptr->pval, std::max<s32>(o_ptr->pval, 1), false};
    // Cleared for every object; a value left from an earlier one would be written to this one by
    // commit_powers.
    alchemy_chosen_activation = 0;
    p.pval_locked = alchemist_setup_flag_states(o_ptr, skill);
    screen_overlaid = 1;
    Term_save();
    Term_clear();
    bool paid = choose_powers(p);
    // The saved screen returns on both outcomes, before the messages and prompts that follow a
    // payment.
    Term_load();
    screen_overlaid = 0;
    if (!paid) return;
    commit_powers(p, skill);
    object_out_desc(o_ptr, nullptr, false, true);
    name_artifact(o_ptr);
    renew_growth(o_ptr, skill);
    // Runs from the top slot down, because removing an emptied slot moves the ones after it; those
    // below are still in place.
    for (int i = INVEN_PACK; i >= 0; i--)
        inven_item_optimize(i);
    player->window |= PW_INVEN | PW_EQUIP;
}
