// The batch prompt and overlay shared by the lists of made spells.
#include "magic/spell_batches.h"

#include <algorithm>
#include <cctype>

#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/prompts.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"

// Each open needs one close, which undoes the two steps in reverse order.
void spell_batch_overlay_open() {
    screen_overlaid = 1;
    Term_save();
}

void spell_batch_overlay_close() {
    Term_load();
    screen_overlaid = 0;
}

// Of 23 spells, batch 2 holds 3 and batch 3 none; the clamp keeps a batch past the end from going
// negative.
int spell_batch_count(int batch, int count) {
    return std::clamp(count - batch * SPELL_BATCH_SIZE, 0, SPELL_BATCH_SIZE);
}

int spell_batch_position(char key, int n, bool either_case) {
    if (either_case && std::isupper(static_cast<unsigned char>(key))) key = char(std::tolower(key));
    const int r = key - 'a';
    return r >= 0 && r < n ? r : -1;
}

int choose_spell_batch(int count) {
    // Batches count from 0: 10 spells give last 0 and 11 give 1. A count of 0 also gives 0, so one
    // batch is still offered.
    const int last = (count - 1) / SPELL_BATCH_SIZE;
    char prompt[80];
    format_into(prompt, sizeof prompt, "(a-%c) Select batch of powers: ", char('a' + last));
    spell_batch_overlay_open();
    int batch = -1;
    char key;
    while (batch < 0 && prompt_for_key(prompt, &key)) {
        if ((key == '\r' || key == '\n') && last == 0)
            batch = 0;
        else if ((batch = spell_batch_position(key, last + 1, true)) < 0)
            ring_error_bell();
    }
    // Reached after a choice and after escape alike, so the screen is restored either way.
    spell_batch_overlay_close();
    return batch;
}
