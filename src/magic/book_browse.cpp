// The browse command and the browse screen of school books and spell carriers.
#include "magic/book_browse.h"

#include <cctype>

#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/prompts.h"
#include "foundation/screen_save.h"
#include "foundation/term.h"
#include "gamedata/options.h"
#include "magic/commands.h"
#include "magic/school_books.h"
#include "objects/item_prompt.h"
#include "objects/object_list.h"
#include "player/pending_work.h"

void browse_school_book(int book, int pval, object_type* o_ptr) {
    const book_pair pair{.book = book, .pval = pval};
    if (show_choices) process_window_flags();
    // The count sets both the last letter in the prompt and the range test in the loop: five
    // spells show a-e and accept positions 0 to 4.
    const int n = book_spells_num(book);
    char prompt[78];
    format_into(prompt, sizeof prompt, "(Spells %c-%c, ESC=exit) cast which spell? ", 'a', 'a' + n - 1);
    // The overlay mark and the saved screen are undone only after the loop, so a return added in
    // between would leave both behind.
    screen_overlaid = 1;
    Term_save();
    s32 where = print_book(pair, o_ptr);
    char key;
    while (prompt_for_key(prompt, &key)) {
        where = print_book(pair, o_ptr);
        // Capitals are folded to small letters, so C gives position 2, and a key that is no letter
        // gives -1. The cast keeps a negative char out of tolower, where it would be undefined.
        const int lower = std::tolower(static_cast<unsigned char>(key));
        const int position = std::islower(lower) ? lower - 'a' : -1;
        if (position < 0 || position >= n) {
            ring_error_bell();
            continue;
        }
        // Restoring the saved screen wipes the previous description; the list is then redrawn and
        // the new text is placed by the value print_book returned.
        Term_load();
        where = print_book(pair, o_ptr);
        print_spell_desc(pair, position, where);
    }
    Term_load();
    screen_overlaid = 0;
    if (show_choices) process_window_flags();
}

void do_cmd_browse_aux(object_type* o_ptr) {
    // For a carrier, pval2 holds the spell and travels as the pval of the one-spell book; -1 means
    // it holds none and nothing is shown.
    if (is_school_book(o_ptr))
        browse_school_book(o_ptr->sval, o_ptr->pval, o_ptr);
    else if (is_spell_carrier(o_ptr) && o_ptr->pval2 != -1)
        browse_school_book(BOOK_SINGLE_SPELL, o_ptr->pval2, o_ptr);
}

void do_cmd_browse() {
    // The hook must be in place before the prompt, which it limits to things that can be browsed.
    item_tester_hook = item_tester_hook_browsable;
    int item;
    if (!get_item_aux(&item, "Browse which book? ", "You have no books that you can read.",
                      USE_EQUIP | USE_INVEN | USE_FLOOR))
        return;
    if (object_type* o = get_object(item)) do_cmd_browse_aux(o);
}
