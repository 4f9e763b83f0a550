// The item prompt.
#include "objects/item_prompt.h"

#include <climits>
#include <cstring>
#include <string>

#include "cave/tracking.h"
#include "foundation/command_reader.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/quarks.h"
#include "foundation/repeat_buffer.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/options.h"
#include "interface/window_flags.h"
#include "objects/item_labels.h"
#include "objects/object_desc.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

// Asks the player for one item and hands back its number, a slot from zero up or a negated floor
// index. item_prompt first tries a repeated choice, then collects what passes the tester into a
// prompt_state and loops over keys until something is chosen or given up. command_list_mode and
// command_list_shown are shared with the listing commands, which can leave a list for the prompt
// to open on. The tester hook and tval must be set before each prompt, because both ways out of
// item_prompt clear them.
s16 command_list_shown = 0;
s16 command_list_mode = 0;
// Reset by get_item_aux, flipped by the $ key and read by the caller afterwards.
byte make_quick_rule = 0;
// Answers the @ key: it stores the item itself and returns true to accept it.
bool (*get_item_extra_hook)(int* item) = nullptr;
const char* get_item_extra_prompt = nullptr;

namespace {

// No item: floor object 1 is item -1, so that cannot mean none.
constexpr int NO_ITEM = INT_MIN;

// Null when there is no object or no note, so callers test the pointer before searching.
const char* inscription_of(int item) {
    const object_type* o = get_object(item);
    return (o && o->note) ? quark_str(o->note) : nullptr;
}

// The state of one prompt.
struct prompt_state {
    int mode;
    // The starting values form empty ranges, so a list the mode leaves out counts as having
    // nothing.
    int i1 = 0, i2 = -1, e1 = 0, e2 = -1;
    // Only the first floor_count entries are filled.
    int floor[FLOOR_LIST_MAX];
    int floor_count = 0;
    bool inven() const { return i1 <= i2; }
    bool equip() const { return e1 <= e2; }
    bool floors() const { return floor_count > 0; }
};

// Trims the ends only. If just slots 2 and 5 pass, the range becomes 2 to 5 with 3 and 4 still
// inside, which is why item_of_label tests the slot again. If none passes, lo ends one above hi,
// an empty range.
void narrow(int* lo, int* hi) {
    while (*lo <= *hi && !item_slot_allowed(*lo))
        (*lo)++;
    while (*hi >= *lo && !item_slot_allowed(*hi))
        (*hi)--;
}

void show_current() {
    if (command_list_mode == USE_INVEN)
        show_inven(false);
    else if (command_list_mode == USE_EQUIP)
        show_equip(false);
    else
        show_floor(player->py, player->px);
}

// Builds the top line from what is available. With pack slots 2 to 5, the list hidden and nothing
// else on offer, it begins "(Inven: c-f, * to see, ESC)".
void prompt_line(const prompt_state& st, const char* prompt) {
    std::string hints;
    char range[16];
    if (command_list_mode == USE_INVEN) {
        format_into(range, sizeof range, " %c-%c,", index_to_label(st.i1), index_to_label(st.i2));
        hints = std::string("Inven:") + range;
    } else if (command_list_mode == USE_EQUIP) {
        format_into(range, sizeof range, " %c-%c,", index_to_label(st.e1), index_to_label(st.e2));
        hints = std::string("Equip:") + range;
    } else {
        // The list holds at most 23 objects, so the last label is 'w' at the furthest.
        format_into(range, sizeof range, " %c-%c,", 'a', 'a' + st.floor_count - 1);
        hints = std::string("Floor:") + range;
    }
    if (!command_list_shown) hints += " * to see,";
    if (command_list_mode == USE_INVEN) {
        if (st.equip()) hints += " / for Equip,";
        if (st.floors()) hints += " - for floor,";
    } else if (command_list_mode == USE_EQUIP) {
        if (st.inven()) hints += " / for Inven,";
        if (st.floors()) hints += " - for floor,";
    } else {
        hints += st.inven() ? " / for Inven," : " / for Equip,";
    }
    if (st.mode & USE_EXTRA) hints += " @ for extra selection,";
    if (st.mode & USE_QUICK_RULE)
        hints += make_quick_rule ? " $ new automatizer rule(ON)," : " $ new automatizer rule(OFF),";
    hints += " ESC";
    char line[256];
    format_into(line, sizeof line, "(%s) %s", hints.c_str(), prompt);
    prt(line, 0, 0);
}

// Sub-windows showing the other list are switched while the prompt runs.
bool windows_show_only_other_list() {
    int inven = 0, equip = 0;
    for (int w = 0; w < WINDOW_FLAG_WINDOWS; w++) {
        // Windows without a terminal are not counted.
        if (!term_windows[w]) continue;
        if (window_flag[w] & PW_INVEN) inven++;
        if (window_flag[w] & PW_EQUIP) equip++;
    }
    return (command_list_mode == USE_EQUIP && inven && !equip) ||
           (command_list_mode == USE_INVEN && equip && !inven);
}

void refresh_windows() {
    player->window |= PW_INVEN | PW_EQUIP;
    process_window_flags();
}

void switch_list(int to) {
    // Restoring wipes the old list, and saving again keeps one saved screen for as long as a list
    // is shown.
    if (command_list_shown) {
        screen_load();
        screen_save();
    }
    command_list_mode = static_cast<s16>(to);
}

// A label letter on the current list: the item, or NO_ITEM.
int item_of_label(const prompt_state& st, int c) {
    if (command_list_mode == USE_INVEN) {
        int slot = label_to_inven(c);
        return (slot >= 0 && item_slot_allowed(slot)) ? slot : NO_ITEM;
    }
    if (command_list_mode == USE_EQUIP) {
        int slot = label_to_equip(c);
        return (slot >= 0 && item_slot_allowed(slot)) ? slot : NO_ITEM;
    }
    int k = c - 'a';
    // Floor entries passed the tester when the list was gathered, so the index check is enough;
    // the minus sign turns the index into an item number.
    return (k >= 0 && k < st.floor_count) ? -st.floor[k] : NO_ITEM;
}

} // namespace

// A missing object counts as a refusal.
bool confirm_item(const char* verb, int item) {
    object_type* o = get_object(item);
    if (!o) return false;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, 1, 3);
    char question[160];
    format_into(question, sizeof question, "%s %s? ", verb, name);
    return get_check(question);
}

// Each '!' followed by the command key or '*' asks once, so "!*!d" asks twice under command d. The
// first refusal ends the search and rejects the item.
bool verify_item_inscription(int item) {
    const char* s = inscription_of(item);
    for (; s && (s = std::strchr(s, '!')) != nullptr; s++) {
        if ((s[1] == command_key || s[1] == '*') && !confirm_item("Really try", item)) return false;
    }
    return true;
}

// The range check comes first because the slot is used as an index.
bool item_slot_allowed(int slot) {
    if (slot < 0 || slot >= INVEN_TOTAL) return false;
    return item_tester_okay(&player->inventory_real[slot]);
}

// Searches from slot 0 up, so a pack item wins over an equipped one with the same tag. The tester
// is left to the caller.
bool find_item_tag(int* slot, int tag) {
    for (int i = 0; i < INVEN_TOTAL; i++) {
        const char* s = inscription_of(i);
        for (; s && (s = std::strchr(s, '@')) != nullptr; s++) {
            // "@5" matches tag 5 under any command, "@w5" only under w. Checking that s[1] is not
            // the terminator keeps s[2] from being read past the end when command_key is 0.
            if (s[1] == tag || (s[1] == command_key && s[1] && s[2] == tag)) {
                *slot = i;
                return true;
            }
        }
    }
    return false;
}

bool get_item_aux(int* item, const char* prompt, const char* none, int mode) {
    make_quick_rule = 0;
    return item_prompt(item, prompt, none, mode);
}

// Null means that nothing was chosen, in which case item may be left unset.
object_type* choose_item_object(bool (*tester)(const object_type*), int* item, const char* prompt,
                                const char* none, int mode) {
    item_tester_hook = tester;
    if (!get_item_aux(item, prompt, none, mode)) return nullptr;
    return get_object(*item);
}

bool item_prompt(int* item, const char* prompt, const char* none, int mode) {
    int repeated;
    if (repeat_pull(&repeated)) {
        // A repeated floor item must still lie under the player and pass the tester.
        const object_type* o = repeated < 0 ? get_object(repeated) : nullptr;
        bool floor_ok = o && o->k_idx && !o->held_m_idx && o->iy == player->py && o->ix == player->px &&
                        item_tester_okay(o);
        // A repeated choice that no longer holds falls through to the ordinary prompt.
        if (repeated < 0 ? floor_ok : item_slot_allowed(repeated)) {
            *item = repeated;
            item_tester_hook = nullptr, item_tester_tval = 0;
            return true;
        }
    }
    msg_print(nullptr);
    prompt_state st;
    st.mode = mode;
    if (mode & USE_INVEN) st.i1 = 0, st.i2 = INVEN_PACK - 1, narrow(&st.i1, &st.i2);
    if (mode & USE_EQUIP) st.e1 = INVEN_WIELD, st.e2 = INVEN_TOTAL - 1, narrow(&st.e1, &st.e2);
    if (mode & USE_FLOOR) floor_items_at(st.floor, &st.floor_count, player->py, player->px, 1);

    bool chosen = false, toggled = false;
    bool nothing = !st.inven() && !st.equip() && !st.floors();
    if (nothing) {
        command_list_shown = 0;
    } else {
        // An open equipment list is kept if it has something to offer; otherwise the first
        // non-empty one of pack, equipment and floor is used.
        if (!(command_list_shown && command_list_mode == USE_EQUIP && st.equip()))
            command_list_mode = st.inven() ? USE_INVEN : st.equip() ? USE_EQUIP : USE_FLOOR;
        if (command_list_shown) screen_save();
        for (bool done = false; !done;) {
            // Checked on every pass because a key may have changed the list. toggled remembers
            // whether the windows are switched at the end.
            if (show_choices && windows_show_only_other_list()) {
                toggle_inven_equip();
                toggled = !toggled;
            }
            if (show_choices) refresh_windows();
            if (command_list_shown) show_current();
            prompt_line(st, prompt);
            int key = inkey();
            int choice = NO_ITEM;
            bool confirm = false;
            switch (key) {
            case KEY_ESCAPE:
                done = true;
                break;
            case '*':
            case '?':
            case ' ':
                // The flag still has its old value here: a shown list is removed by restoring the
                // screen, a hidden one needs the screen saved before it is drawn.
                if (command_list_shown)
                    screen_load();
                else
                    screen_save();
                command_list_shown = !command_list_shown;
                break;
            case '$':
                make_quick_rule = !make_quick_rule;
                break;
            case '-':
                // From another list this key moves to the floor; pressed there with a single
                // object, it picks it.
                if (!st.floors())
                    ring_error_bell();
                else if (command_list_mode == USE_FLOOR && st.floor_count == 1)
                    choice = -st.floor[0];
                else
                    switch_list(USE_FLOOR);
                break;
            case '/': {
                int to = command_list_mode == USE_INVEN   ? USE_EQUIP
                         : command_list_mode == USE_EQUIP ? USE_INVEN
                         : st.inven()                     ? USE_INVEN
                                                          : USE_EQUIP;
                bool has = to == USE_INVEN ? st.inven() : st.equip();
                if (!has)
                    ring_error_bell();
                else
                    switch_list(to);
                break;
            }
            case '\r':
            case '\n':
                // Enter picks only when one candidate is left. Narrowing made sure that both ends
                // pass, so a range of one slot is a valid choice.
                if (command_list_mode == USE_INVEN && st.i1 == st.i2)
                    choice = st.i1;
                else if (command_list_mode == USE_EQUIP && st.e1 == st.e2)
                    choice = st.e1;
                else if (command_list_mode == USE_FLOOR && st.floor_count == 1)
                    choice = -st.floor[0];
                else if (command_list_mode != USE_FLOOR)
                    ring_error_bell();
                break;
            case '@':
                // The hook has written the item, so choice stays NO_ITEM and the inscription check
                // below is passed over.
                if ((mode & USE_EXTRA) && get_item_extra_hook && get_item_extra_hook(item)) {
                    chosen = true;
                    done = true;
                }
                break;
            default:
                if (key >= '0' && key <= '9') {
                    int slot;
                    // slot is set only if the tag is found, so the order of these tests matters.
                    // The slot must also belong to a list the mode asked for.
                    bool ok = find_item_tag(&slot, key) && item_slot_allowed(slot) &&
                              ((slot >= INVEN_WIELD && (mode & USE_EQUIP)) ||
                               (slot < INVEN_WIELD && (mode & USE_INVEN)));
                    if (ok)
                        choice = slot;
                    else
                        ring_error_bell();
                    break;
                }
                // A capital is looked up as its small letter but asks first: 'C' means slot 2 on
                // the pack list, after a question.
                confirm = key >= 'A' && key <= 'Z';
                int c = confirm ? key - 'A' + 'a' : key;
                choice = item_of_label(st, c);
                if (choice == NO_ITEM) {
                    ring_error_bell();
                } else if (confirm && !confirm_item("Try", choice)) {
                    done = true;
                    choice = NO_ITEM;
                }
                break;
            }
            // Refusing the inscription's question also ends the prompt, with nothing chosen.
            if (choice != NO_ITEM && !done) {
                if (verify_item_inscription(choice)) {
                    *item = choice;
                    chosen = true;
                }
                done = true;
            }
        }
        // Matches the one screen saved while a list is shown.
        if (command_list_shown) screen_load();
        command_list_shown = 0;
    }
    item_tester_tval = 0;
    item_tester_hook = nullptr;
    if (chosen) track_object(get_object(*item));
    if (show_choices) {
        // An odd number of switches is undone, so the sub-windows end as they began.
        if (toggled) toggle_inven_equip();
        refresh_windows();
    }
    prt("", 0, 0);
    if (nothing && none) msg_print(none);
    // Only a fresh choice is stored for repeating; a cancelled prompt stores nothing.
    if (chosen) repeat_push(*item);
    return chosen;
}
