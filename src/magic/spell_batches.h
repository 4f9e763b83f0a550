// What the lists of made spells (thaumaturgy, memorised runes) share: batches of ten, the batch prompt
// and the overlay the choosers keep while they ask.
#pragma once

#define SPELL_BATCH_SIZE 10

// Asks for a batch of the count spells; the batch (0 for 'a') or -1 on escape. Enter picks the only
// batch; the screen is restored before it returns.
int choose_spell_batch(int count);
// The spells in the batch: ten, or what remains in the last one.
int spell_batch_count(int batch, int count);
// Saves the screen under the chooser's overlay, and restores it.
void spell_batch_overlay_open();
void spell_batch_overlay_close();
// The letter's position in the batch of n spells, folding case when either is allowed; -1 otherwise.
int spell_batch_position(char key, int n, bool either_case);
