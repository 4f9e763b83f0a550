// One store of a town: its type, owner, the player's dealings with it, and its stock.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

struct store_type {
    u16 type_index; // store type in st_info
    u16 owner;      // current owner in ow_info
    s16 insults;
    s16 good_buys;
    s16 bad_buys;
    s32 opening_turn; // closed while this is at least the current turn
    s32 last_visit_turn;
    byte stock_count; // objects in stock, from index 0 without gaps
    s16 stock_size;   // capacity of stock
    object_type* stock;
};
