// The built-in activations: one row per activation number with its description, its recharge and the
// effect that performs it.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

struct activation_row;

// What a performed activation works with.
struct activation_use {
    const activation_row* row;
    object_type* o_ptr;
    int item; // pack or equipment slot, or -(floor index): the object some activations destroy
    int dev;  // the device skill, read once before the activation
    int dir = 0;
    s32 recharge = -1;        // set by an effect whose recharge is not its row's
    bool object_gone = false; // the effect destroyed the object: nothing more is written into it
};

// The parameters the shared aimed effects read.
struct activation_args {
    const char* before = nullptr; // printed before the direction is asked
    const char* after = nullptr;  // printed once a direction is chosen
    int gf = 0;
    int dam = 0;
    int dice = 0, sides = 0; // a damage of dice(dice, sides) in place of dam
    int rad = 0;
};

struct activation_row {
    int number;
    const char* text; // null: asking for the description runs the effect, which only talks
    // The recharge written into timeout: base + R(random); a base of 0 writes none.
    s16 base = 0, random = 0;
    // Performs the activation; false when it was given up (a cancelled direction) or sets no recharge.
    bool (*effect)(activation_use& use) = nullptr;
    activation_args arg = {};
};

// The row of a built-in activation number, or null for a number without one.
const activation_row* activation_row_at(int number);

// The three parts of the table, each in number order.
struct activation_rows {
    const activation_row* rows;
    int count;
};
activation_rows activation_rows_artifacts();
activation_rows activation_rows_objects();
activation_rows activation_rows_breaths();
