// The alchemist's recipe book: the essences in use and the item categories, then the recipes of each.
#include "magic/alchemist_recipe_screens.h"

#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/prompts.h"
#include "foundation/screen_save.h"
#include "foundation/term.h"
#include "gamedata/object_info.h"
#include "magic/alchemist_knowledge.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"

namespace {

// The book is a browser that makes nothing and spends nothing. Its index lists the essences that
// appear in at least one known recipe, followed by fixed item categories. An essence opens a paged
// list built from the recipe table, and a category hands over to the chooser in show-only mode.
// The index is rebuilt after each visit, and Escape there restores the saved screen.
constexpr int ESSENCE_LAST = 18;
constexpr int BOOK_PAGE_LAST = 39; // the position of the "--MORE--" entry that pages on

struct book_category {
    const char* name;
    int tval;
};

constexpr book_category book_categories[] = {
    {.name = "Scrolls", .tval = TV_SCROLL}, {.name = "Potions", .tval = TV_POTION},
    {.name = "Wands", .tval = TV_WAND},     {.name = "Rings", .tval = TV_RING},
    {.name = "Staves", .tval = TV_STAFF},   {.name = "Amulets", .tval = TV_AMULET},
};

// A recipe row with tval 1 is for an ego and its sval is an ego index, so only tvals from 2 up may
// be looked up as kinds.
bool kind_recipe_known(const alchemist_recipe& r) {
    const object_kind* k = r.tval >= 2 ? kind_at(lookup_kind(r.tval, r.sval)) : nullptr;
    return k && k->know;
}

bool ego_recipe_known(const alchemist_recipe& r) {
    return r.tval == 1 && alchemist_knows_ego(r.sval);
}

// This uses the same test as recipes_using, so an essence offered in the index has at least one
// recipe to show and its first page is not empty.
bool essence_in_use(int essence) {
    for (int i = 0; i < max_al_idx; i++) {
        const alchemist_recipe& r = al_info[i];
        if (r.essence == essence && (kind_recipe_known(r) || ego_recipe_known(r))) return true;
    }
    return false;
}

// An essence of -1 marks a category, which is how alchemist_recipe_book tells the two apart.
// Essence 0 is a valid entry.
struct book_entry {
    std::string name;
    int essence = -1, tval = 0; // an essence, or a category's tval
};

std::vector<book_entry> book_index() {
    std::vector<book_entry> list;
    // At most 19 essences and six categories are listed, so the index stays within the 61
    // positions recipe_list_item can draw.
    for (int e = 0; e <= ESSENCE_LAST; e++) {
        if (!essence_in_use(e)) continue;
        const object_kind* k = kind_at(lookup_kind(TV_BATERIE, e));
        list.push_back({.name = k ? k_name + k->name : "", .essence = e});
    }
    for (const book_category& c : book_categories)
        list.push_back({.name = c.name, .tval = c.tval});
    return list;
}

std::string ego_recipe_name(const ego_item_type& e) {
    std::string name;
    int previous = -1;
    for (int j = 0; j < EGO_KIND_RANGES; j++) {
        // Only neighbouring repeats are dropped. Ranges for tvals 23, 23 and 22 give "Sword,
        // Polearm, " before the ego's name, but 23, 22, 23 would name Sword twice.
        if (!e.tval[j] || e.tval[j] == previous) continue;
        previous = e.tval[j];
        name += alchemist_tval_name(e.tval[j]);
        name += ", ";
    }
    return name + (e_name + e.name);
}

// The two "--MORE--" entries have a null row, so more_back and more_on must be tested before row
// is used.
struct essence_recipe {
    std::string name;
    const alchemist_recipe* row;
    bool more_back = false, more_on = false;
};

// The pointers lead into al_info itself; nothing is copied. Their order is the table's order,
// which keeps pages consistent between redraws.
std::vector<const alchemist_recipe*> recipes_using(int essence) {
    std::vector<const alchemist_recipe*> rows;
    for (int i = 0; i < max_al_idx; i++) {
        const alchemist_recipe& r = al_info[i];
        if (r.essence == essence && (kind_recipe_known(r) || ego_recipe_known(r))) rows.push_back(&r);
    }
    return rows;
}

std::string recipe_name(const alchemist_recipe& r) {
    // For an ego row, the sval is an index into e_info and not an object sval.
    if (r.tval == 1) return ego_recipe_name(e_info[r.sval]);
    const object_kind* k = kind_at(lookup_kind(r.tval, r.sval));
    return std::string(alchemist_tval_name(r.tval)) + " of " + (k ? k_name + k->name : "");
}

// Page k starts after the recipes every earlier page showed: 39 on the first, 38 on each later one.
std::vector<essence_recipe> essence_page(int essence, int page) {
    std::vector<const alchemist_recipe*> rows = recipes_using(essence);
    std::vector<essence_recipe> list;
    if (page > 0) list.push_back({.name = "--MORE--", .row = nullptr, .more_back = true});
    // Page 1 starts at recipe 39 and page 2 at 39 + 38 = 77, counting from 0. Later pages hold one
    // recipe fewer because their first entry leads back.
    size_t first = page == 0 ? 0 : size_t(BOOK_PAGE_LAST + (page - 1) * (BOOK_PAGE_LAST - 1));
    for (size_t i = first; i < rows.size(); i++) {
        // The check runs only while a recipe is still waiting, so exactly 39 recipes fit on the
        // first page with no entry to page on. A page has at most 40 entries, which fills two
        // columns of 20.
        if (int(list.size()) == BOOK_PAGE_LAST) {
            list.push_back({.name = "--MORE--", .row = nullptr, .more_on = true});
            break;
        }
        list.push_back({.name = recipe_name(*rows[i]), .row = rows[i]});
    }
    return list;
}

void browse_essence(int essence) {
    int page = 0;
    for (;;) {
        std::vector<essence_recipe> list = essence_page(essence, page);
        Term_clear();
        for (size_t i = 0; i < list.size(); i++)
            recipe_list_item(list[i].name.c_str(), TERM_WHITE, int(i));
        char prompt[80];
        format_into(prompt, sizeof prompt, "Examine which recipe?[%c-%c]", 'a',
                    recipe_letter(int(list.size()) - 1));
        char key = 0;
        if (!prompt_for_key(prompt, &key)) return;
        int p = recipe_key_position(key);
        // A key that names no entry simply draws the same page again.
        if (p < 0 || p >= int(list.size())) continue;
        const essence_recipe& e = list[size_t(p)];
        // The back entry exists only on pages after the first, so page cannot fall below 0.
        if (e.more_back)
            page--;
        else if (e.more_on)
            page++;
        else if (e.row->tval == 1)
            alchemist_show_recipe(0, 0, e.row->sval);
        else
            alchemist_show_recipe(e.row->tval, e.row->sval, 0);
    }
}

// The index entry chosen, or -1 for Escape.
int choose_index_entry(const std::vector<book_entry>& list) {
    char prompt[80];
    format_into(prompt, sizeof prompt, "Which Type of Recipe?[a-%c]", recipe_letter(int(list.size()) - 1));
    // Keys outside the list are ignored, so a result other than -1 is a valid index into list.
    for (;;) {
        char key = 0;
        if (!prompt_for_key(prompt, &key)) return -1;
        int p = recipe_key_position(key);
        if (p >= 0 && p < int(list.size())) return p;
    }
}

} // namespace

void alchemist_recipe_book() {
    screen_overlaid = TRUE;
    Term_save();
    for (;;) {
        Term_clear();
        // The list is built anew on every pass, and the entry taken from it below is used only
        // within that pass.
        std::vector<book_entry> list = book_index();
        for (size_t i = 0; i < list.size(); i++)
            recipe_list_item(list[i].name.c_str(), TERM_WHITE, int(i));
        int p = choose_index_entry(list);
        if (p < 0) break;
        const book_entry& e = list[size_t(p)];
        if (e.essence >= 0) {
            browse_essence(e.essence);
            continue;
        }
        // The chooser saves and restores the screen itself, so the book first puts back its own
        // saved screen and saves again afterwards. Each save thus stays paired with one load.
        Term_load();
        int tval = e.tval;
        // In show-only mode the chooser returns no choice and leaves tval alone, so the result can
        // be dropped.
        alchemist_choose_recipe(&tval, 0, 0, true);
        Term_save();
    }
    Term_load();
    screen_overlaid = FALSE;
}
