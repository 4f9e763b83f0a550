// Choosing what the alchemist makes: the lettered list of known kinds or egos, paged, with their recipes.
#include "magic/alchemist_recipe_screens.h"

#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_save.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "magic/alchemist_knowledge.h"
#include "magic/alchemist_recipes.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"

namespace {

// The chooser builds a lettered list of kinds or egos, coloured by whether the essences for each
// are at hand, and loops until something is picked or the player leaves. A green entry is returned
// to the caller; any other item shows its ingredients and comes back to a freshly built list.
// Kinds are paged and egos are not. In show-only mode every pick shows a recipe and nothing is
// returned as chosen.
constexpr int CHOOSER_PAGE_LAST = 39; // the position of the "--MORE--" entry that pages on
// Ego lists have no further pages: 40 entries fill two columns of 20, and egos past that are left
// out.
constexpr int CHOOSER_EGO_MAX = 40;

enum class entry_kind { item, back, on };

struct recipe_entry {
    std::string name;
    byte colour;
    int what; // the kind index or the ego index
    entry_kind kind;
};

// Both potion tvals appear in the one potion list, but the recipe is looked up under the kind's
// real tval. Wizard mode also shows kinds not yet known, provided a recipe exists.
bool kind_is_listed(const object_kind& k, int tval) {
    int kt = k.tval == TV_POTION2 ? TV_POTION : k.tval;
    if (kt != tval || (k.flags3 & TR3_INSTA_ART)) return false;
    if (!k.know && !wizard) return false;
    return alchemist_recipe_exists(k.tval, k.sval, 0, false);
}

// Only checks the essences and spends none. The colour is more than decoration, as run returns an
// entry only if it is green.
byte makeable_colour(int tval, int sval, int ego) {
    return alchemist_essences(tval, sval, ego, ALCHEMIST_CHECK, true) ? TERM_GREEN : TERM_RED;
}

// Page k starts after the kinds every earlier page showed: 39 on the first, 38 on each later one.
std::vector<recipe_entry> kind_entries(int tval, int page) {
    std::vector<recipe_entry> list;
    if (page > 0) list.push_back({"--MORE--", TERM_WHITE, 0, entry_kind::back});
    // The skip counts listed kinds, not table indices: page 1 passes over 39 and page 2 over 39 +
    // 38 = 77.
    int skip = page == 0 ? 0 : CHOOSER_PAGE_LAST + (page - 1) * (CHOOSER_PAGE_LAST - 1);
    for (int i = 1; i < max_k_idx; i++) {
        const object_kind& k = k_info[i];
        if (!kind_is_listed(k, tval)) continue;
        if (skip > 0) {
            skip--;
            continue;
        }
        // A further listed kind is already in hand here, so the entry to page on appears only when
        // there is something behind it.
        if (int(list.size()) == CHOOSER_PAGE_LAST) {
            list.push_back({"--MORE--", TERM_WHITE, 0, entry_kind::on});
            break;
        }
        list.push_back({k_name + k.name, makeable_colour(k.tval, k.sval, 0), i, entry_kind::item});
    }
    return list;
}

// An ego has several tval ranges, and one match is enough. Both sval bounds are included.
bool ego_fits(const ego_item_type& e, int tval, int sval) {
    for (int j = 0; j < EGO_KIND_RANGES; j++)
        if (e.tval[j] == tval && e.min_sval[j] <= sval && sval <= e.max_sval[j]) return true;
    return false;
}

std::vector<recipe_entry> ego_entries(int tval, int sval, int ego_on) {
    std::vector<recipe_entry> list;
    // A value of -1 means an object without an ego; on is then null and no ego is held back for
    // clashing.
    const ego_item_type* on = ego_on > 0 ? ego_at(ego_on) : nullptr;
    for (int e = 1; e < max_e_idx && int(list.size()) < CHOOSER_EGO_MAX; e++) {
        if (!alchemist_knows_ego(e) || !ego_fits(e_info[e], tval, sval)) continue;
        // A second ego must differ from the first in its before value, which also keeps the same
        // ego from being added twice.
        if (on && e_info[e].before == on->before) continue;
        list.push_back({e_name + e_info[e].name, makeable_colour(tval, 0, e), e, entry_kind::item});
    }
    return list;
}

void draw_entries(const std::vector<recipe_entry>& list, bool all_red) {
    Term_clear();
    for (size_t i = 0; i < list.size(); i++) {
        const recipe_entry& e = list[i];
        // In recipe mode the items turn red to show that a pick will not make anything, while the
        // "--MORE--" entries keep their colour.
        byte colour = all_red && e.kind == entry_kind::item ? TERM_RED : e.colour;
        recipe_list_item(e.name.c_str(), colour, int(i));
    }
}

// ego_mode is 0 for a list of kinds; otherwise it is the object's present ego, or -1 if it has
// none. page is used only for kinds.
struct chooser {
    int tval, sval, ego_mode;
    bool show_only;
    int page = 0;

    std::vector<recipe_entry> entries() const {
        return ego_mode ? ego_entries(tval, sval, ego_mode) : kind_entries(tval, page);
    }
    // The entry the key picked, or -2 to leave; with '*' every entry turns to its recipe.
    int read_choice(const std::vector<recipe_entry>& list, bool& showing) {
        const char* name = alchemist_tval_name(tval);
        char last = recipe_letter(int(list.size()) - 1);
        for (;;) {
            char prompt[160];
            if (showing)
                format_into(prompt, sizeof prompt,
                            show_only ? "show which %s recipe? [%c-%c]" : "Show which %s recipe? [%c-%c]",
                            name, 'a', last);
            else
                format_into(prompt, sizeof prompt, "What Kind of %s? (* to see recipe) [%c-%c,*]", name, 'a',
                            last);
            char key = KEY_ESCAPE;
            if (!prompt_for_key(prompt, &key)) return -2;
            // When only browsing, Enter and space leave just as Escape does.
            if (show_only && (key == '\r' || key == '\n' || key == ' ')) return -2;
            if (key == '*' && !showing) {
                // showing belongs to run, so this change also decides what run does with the next
                // pick.
                showing = true;
                draw_entries(list, true);
                continue;
            }
            int p = recipe_key_position(key);
            if (p >= 0 && p < int(list.size())) return p;
        }
    }
    // The kind index or ego index chosen, or -1.
    int run() {
        for (;;) {
            std::vector<recipe_entry> list = entries();
            if (list.empty()) {
                msg_print("You don't know of anything you can make using that.");
                return -1;
            }
            // Starting again from show_only makes '*' last for one pick: after the recipe is shown
            // or the page turned, the list is back in its normal mode.
            bool showing = show_only;
            draw_entries(list, showing);
            // read_choice gives back either -2 or a position inside list, so once -2 is ruled out
            // the index needs no further check.
            int p = read_choice(list, showing);
            if (p == -2) return -1;
            const recipe_entry& e = list[size_t(p)];
            if (e.kind == entry_kind::back) {
                page--;
                continue;
            }
            if (e.kind == entry_kind::on) {
                page++;
                continue;
            }
            // A red entry falls through to its recipe, so a player who lacks essences sees what is
            // needed. With show_only set, showing is true and this return is not reached.
            if (!showing && e.colour == TERM_GREEN) return e.what;
            if (ego_mode)
                alchemist_show_recipe(tval, 0, e.what);
            else
                alchemist_show_recipe(k_info[e.what].tval, k_info[e.what].sval, 0);
        }
    }
};

} // namespace

int alchemist_choose_recipe(int* tval, int sval, int ego_mode, bool show_only) {
    screen_overlaid = TRUE;
    Term_save();
    chooser c{.tval = *tval, .sval = sval, .ego_mode = ego_mode, .show_only = show_only};
    int chosen = c.run();
    // The screen is restored before the result is looked at, so leaving and choosing both pass
    // through here.
    Term_load();
    screen_overlaid = FALSE;
    // For an ego the index goes back unchanged and *tval is not touched. For a kind, *tval
    // receives its real tval, which may be the other potion tval, and the sval is returned; as 0
    // can be a valid sval, callers test for a negative result.
    if (chosen < 0 || ego_mode) return chosen;
    *tval = k_info[chosen].tval;
    return k_info[chosen].sval;
}
