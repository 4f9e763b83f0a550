// Potions breaking where they lie, and the depth bound on blasts that objects set off.
#include "foundation/random.h"
#include "magic/effect_types.h"
#include "magic/object_harm.h"
#include "magic/projection.h"

namespace {

// A chain of blasts (potions shattering potions, corpses bursting near corpses) nests this deep at most.
const int object_blast_depth_max = 16;
// Number of project_from_object calls now in progress. Each call raises it and lowers it again on
// return, so it is back at 0 when the outermost blast ends.
int object_blast_depth;

// One row of the potion table: svals first .. last. A row without a type throws nothing; the damage is
// dam plus dice d sides.
struct smash_row {
    // The defaults describe a potion that does nothing: a row naming only first and last throws no
    // blast and is not obvious.
    int first = 0, last = 0;
    bool throws = false;
    int typ = 0, dam = 0, dice = 0, sides = 0, rad = 0;
    bool obvious = false;
};

// Svals above the last row throw the row `unknown` throws.
const smash_row unknown = {.first = 64, .last = 255, .throws = true, .typ = 0, .rad = 2};

// The rows ascend and cover svals 0 to 63 without a gap. A new row must not overlap an earlier
// one, because the first match is taken.
const smash_row smash_rows[] = {
    {.first = 0, .last = 2, .obvious = true},
    {.first = 3, .last = 3, .throws = true, .typ = 0, .rad = 2},
    {.first = 4, .last = 4, .throws = true, .typ = GF_OLD_SLOW, .dam = 5, .rad = 2, .obvious = true},
    {.first = 5, .last = 5, .obvious = true},
    {.first = 6, .last = 6, .throws = true, .typ = GF_POIS, .dam = 3, .rad = 2, .obvious = true},
    {.first = 7, .last = 7, .throws = true, .typ = GF_DARK, .rad = 2, .obvious = true},
    {.first = 8, .last = 8, .throws = true, .typ = 0, .rad = 2},
    {.first = 9, .last = 9, .throws = true, .typ = GF_OLD_CONF, .rad = 2, .obvious = true},
    {.first = 10, .last = 10, .throws = true, .typ = 0, .rad = 2},
    {.first = 11, .last = 11, .throws = true, .typ = GF_OLD_SLEEP, .rad = 2, .obvious = true},
    {.first = 12, .last = 12, .throws = true, .typ = 0, .rad = 2},
    {.first = 13, .last = 13, .obvious = true},
    {.first = 14, .last = 14, .throws = true, .typ = 0, .rad = 2},
    {.first = 15, .last = 15, .throws = true, .typ = GF_SHARDS, .dice = 25, .sides = 25, .rad = 2, .obvious = true},
    {.first = 16, .last = 21, .obvious = true},
    {.first = 22, .last = 22, .throws = true, .typ = GF_SHARDS, .dice = 25, .sides = 25, .rad = 2, .obvious = true},
    {.first = 23, .last = 23, .throws = true, .typ = GF_MANA, .dice = 10, .sides = 10, .rad = 1, .obvious = true},
    {.first = 24, .last = 28},
    {.first = 29, .last = 29, .throws = true, .typ = GF_OLD_SPEED, .rad = 2},
    {.first = 30, .last = 33},
    {.first = 34, .last = 34, .throws = true, .typ = GF_OLD_HEAL, .dice = 2, .sides = 3, .rad = 2},
    {.first = 35, .last = 35, .throws = true, .typ = GF_OLD_HEAL, .dice = 4, .sides = 3, .rad = 2},
    {.first = 36, .last = 36, .throws = true, .typ = GF_OLD_HEAL, .dice = 6, .sides = 3, .rad = 2},
    {.first = 37, .last = 37, .throws = true, .typ = GF_OLD_HEAL, .dice = 10, .sides = 10, .rad = 2},
    {.first = 38, .last = 39, .throws = true, .typ = GF_OLD_HEAL, .dice = 50, .sides = 50, .rad = 1},
    {.first = 40, .last = 40, .throws = true, .typ = GF_MANA, .dice = 10, .sides = 10, .rad = 1},
    {.first = 41, .last = 53},
    {.first = 54, .last = 54, .throws = true, .typ = 0, .rad = 2},
    {.first = 55, .last = 60},
    {.first = 61, .last = 61, .throws = true, .typ = GF_OLD_HEAL, .dice = 6, .sides = 3, .rad = 2},
    {.first = 62, .last = 63},
};

// Returns a reference into the constant tables, so it stays valid after the call.
const smash_row& smash_row_of(int sval) {
    for (const smash_row& row : smash_rows)
        if (sval >= row.first && sval <= row.last) return row;
    // A negative sval matches no row either and ends here.
    return unknown;
}

} // namespace

// Runs project one level deeper. With 16 blasts already nested, the seventeenth is dropped and
// reported as unnoticed, which ends a chain of objects setting each other off.
bool project_from_object(int who, int rad, int y, int x, int dam, int typ, u32 flg) {
    if (object_blast_depth >= object_blast_depth_max) return false;
    object_blast_depth++;
    bool noticed = project(who, rad, y, x, dam, typ, flg);
    // Must match the increment above; a path that skipped it would use up the depth for good and
    // in time silence all object blasts.
    object_blast_depth--;
    return noticed;
}

// Looks up the sval, throws the row's blast if it has one, and answers from the table.
bool potion_smash_effect(int who, int y, int x, int sval) {
    const smash_row& row = smash_row_of(sval);
    if (row.throws) {
        // Rows without dice skip the roll and use the fixed damage alone. Sval 4 gives 5, sval 34
        // rolls 2 to 6, and sval 15 rolls 25 to 625.
        int dam = row.dam + (row.dice ? damroll(row.dice, row.sides) : 0);
        // What the blast itself made noticeable is not used, so the result is the same when the
        // depth bound dropped the blast.
        project_from_object(who, row.rad, y, x, dam, row.typ, PROJECT_JUMP | PROJECT_ITEM | PROJECT_KILL);
    }
    return row.obvious;
}
