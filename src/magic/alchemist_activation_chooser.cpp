// The chooser of a new activation for a growing artifact, and the page that shows one.
#include "magic/alchemist_activation_chooser.h"

#include <vector>

#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/menus.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "magic/alchemist_power_costs.h"
#include "objects/activations.h"
#include "objects/object_type.h"
#include "player/skills.h"

namespace {

// Lists the activations that the player's alchemy skill allows and records the one picked in
// alchemy_chosen_activation. The chooser collects names and numbers from the alchemy power table
// in two parallel lists, then loops over drawing the list and reading a key. The information page
// can be opened while browsing, and is also shown once when a choice is made. Leaving without a
// choice stores 0.
constexpr int MAX_LISTED = 150;

const char* power_text(u32 offset) {
    // Offset 0 means no text, so callers get an empty string and never a null pointer.
    return al_name && offset ? al_name + offset : "";
}

const art_power_type* activation_row(int n) {
    // Activation rows hold their number negated: activation 7 is the row whose flag is -7. The
    // walk ends at the first null row.
    for (int i = 0; const art_power_type* a = alchemy_power_row(i); i++)
        if (a->group == ALCHEMY_GROUP_ACTIVATION && a->flag == -n) return a;
    return nullptr;
}

} // namespace

char alchemist_show_activation(int n) {
    const art_power_type* a = activation_row(n);
    // An unknown number draws nothing and waits for no key; it answers as if Escape had been
    // pressed.
    if (!a) return KEY_ESCAPE;
    c_put_str(1, wizard ? format_shared("  number:%d          ", n) : "                                    ", 5, 5);
    c_put_str(1, format_shared("  Level:%d                              ", int(a->level)), 6, 5);
    c_put_str(1, format_shared("  Exp  :%d                              ", int(a->exp)), 7, 5);
    c_put_str(1, format_shared("  Item :%s                              ", power_text(a->item_desc)), 8, 5);
    c_put_str(1, "                                    ", 9, 5);
    object_type blank{};
    // activation_aux takes an object, so an otherwise zeroed one is made to carry the activation
    // number.
    blank.xtra2 = s16(n);
    const char* text = activation_aux(&blank, false, 0);
    c_put_str(1, format_shared("  %s  ", text ? text : ""), 9, 5);
    // Row 9 was blanked before the description was written, and row 10 is blanked after it, so
    // remnants of the list do not show around the text.
    c_put_str(1, "                                    ", 10, 5);
    return inkey();
}

void alchemist_choose_activation() {
    std::vector<const char*> names;
    std::vector<int> numbers;
    int skill = get_skill(SKILL_ALCHEMY);
    // Both lists grow together, so one index gives the name and the number; the sign is turned
    // back to positive here.
    for (int i = 0; const art_power_type* a = alchemy_power_row(i); i++)
        if (a->group == ALCHEMY_GROUP_ACTIVATION && a->level <= skill && int(names.size()) < MAX_LISTED) {
            names.push_back(power_text(a->desc));
            numbers.push_back(-a->flag);
        }
    // Cleared before any return, so an empty list or Escape leaves 0 and not an earlier choice.
    alchemy_chosen_activation = 0;
    if (names.empty()) return;
    int w, h, at = 0;
    Term_get_size(&w, &h);
    int n = int(names.size());
    for (;;) {
        Term_clear();
        c_put_str(1, "Enter to select, ? for more information, 2 and 8 to scroll         ", 0, 0);
        // Scrolls once the cursor passes row h - 4: with h = 24, entries 0 to 20 keep the list at
        // the top, while entry 25 makes it start at 5.
        int first = at > h - 4 ? at - (h - 4) : 0;
        show_list_box(1, 0, h - 1, w, "Select an Activation", names.data(), n, first, at, 11);
        char key = inkey();
        if (key == '2') at = (at + 1) % n;
        else if (key == '8') at = (at + n - 1) % n;
        else if (key == '?') alchemist_show_activation(numbers[size_t(at)]);
        else if (key == '\r' || key == '\n') {
            // The page waits for a key, but its answer is ignored: the choice stands whichever key
            // closes it.
            alchemist_show_activation(numbers[size_t(at)]);
            alchemy_chosen_activation = numbers[size_t(at)];
            return;
        } else if (key == KEY_ESCAPE) return;
    }
}
