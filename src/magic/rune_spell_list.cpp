// The memorised rune spells in batches of ten, with their chooser.
#include "magic/rune_spell_list.h"

#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_text.h"
#include "magic/spell_batches.h"

namespace {

// Prints one batch of memorised rune spells as a table and lets the player pick or rename a spell
// there. choose_rune_spell settles the batch, then choose_rune_spell_in_batch runs the key loop
// between opening and closing the overlay. A row is found as batch times SPELL_BATCH_SIZE plus the
// position in the batch, and that sum is what index hands back.
constexpr int list_col = 20;
constexpr int name_len = 29;

void rename_rune_spell(int batch, int n) {
    char key;
    if (!prompt_for_key("Rename which power: ", &key)) return;
    const int r = spell_batch_position(key, n, false);
    if (r < 0) return;
    rune_spell_type& s = rune_spells[batch * SPELL_BATCH_SIZE + r];
    char buffer[name_len + 1];
    // The prompt starts from the old name, which is replaced only when get_string succeeds.
    format_into(buffer, sizeof buffer, "%s", s.name);
    if (get_string("Name this power: ", buffer, name_len)) format_into(s.name, sizeof s.name, "%s", buffer);
}

} // namespace

void print_rune_spells(int batch, int count) {
    char line[160];
    format_into(line, sizeof line, "      %-30s Fail Mana Power", "Name");
    prt(line, 1, list_col);
    for (int i = 0; i < count; i++) {
        rune_spell_type& s = rune_spells[batch * SPELL_BATCH_SIZE + i];
        // rune_spell_dice overwrites the power it is given, so it gets a copy and the mana column
        // still shows the real cost.
        int power = s.mana, number;
        const int sides = rune_spell_dice(&power, &number);
        format_into(line, sizeof line, "  %c) %-30s %4d%% %4d %dd%d ", char('a' + i), s.name,
                    rune_spell_fail(&s), int(s.mana), number, sides);
        prt(line, i + 2, list_col);
    }
    prt("", count + 2, list_col);
}

rune_spell_type* choose_rune_spell_in_batch(int batch, bool show, int* index) {
    *index = -1;
    const int n = spell_batch_count(batch, rune_spell_num);
    char prompt[100];
    format_into(prompt, sizeof prompt,
                "(a-%c, * to list, / to rename, - to comment) Select a power: ", char('a' + n - 1));
    spell_batch_overlay_open();
    if (show) print_rune_spells(batch, n);
    int position = -1;
    char key;
    // Listing and renaming leave position at -1, so the prompt comes round again; a chosen row or
    // a cancelled prompt ends the loop.
    while (position < 0 && prompt_for_key(prompt, &key)) {
        // Enter picks a spell by itself only when the batch holds exactly one.
        if ((key == '\r' || key == '\n') && n == 1)
            position = 0;
        else if (key == ' ' || key == '*' || key == '?')
            print_rune_spells(batch, n);
        else if (key == '/')
            rename_rune_spell(batch, n);
        else if ((position = spell_batch_position(key, n, true)) < 0)
            ring_error_bell();
    }
    // Closed ahead of the cancel test, so both ways out leave no overlay open.
    spell_batch_overlay_close();
    if (position < 0) return nullptr;
    *index = batch * SPELL_BATCH_SIZE + position;
    return &rune_spells[*index];
}

rune_spell_type* choose_rune_spell(bool show, int* index) {
    *index = -1;
    if (rune_spell_num <= 0) {
        msg_print("There are no runespells you can cast.");
        return nullptr;
    }
    const int batch = choose_spell_batch(rune_spell_num);
    if (batch < 0) return nullptr;
    return choose_rune_spell_in_batch(batch, show, index);
}
