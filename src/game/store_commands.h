// The store screen and the trading actions run from it.
#pragma once

#include "foundation/types.h"

struct object_type;

// Enters the store whose entrance the player stands on.
void do_cmd_enter_store();
// Opens the home of the player's town (town 1 when the player is in none) from anywhere.
void enter_home_remote();
void show_store_screen();
void show_stock_page();
void show_stock_entry(int i);
void show_store_gold();
// Asks for a letter of the page between first and last; the index from the page's top in *i.
bool choose_stock_item(int* i, const char* prompt, int first, int last);
// Handles the key just read; TRUE when the player must leave the level.
bool store_process_key();
void store_cmd_purchase();
void store_cmd_sell();
void store_cmd_examine();
void store_cmd_steal();
// Orders an object for the black market; price is what the order action takes after it, which the
// purse must cover besides the object's cost.
void order_item(s32 price);
void order_item_pay(int cost, object_type* o, s32 price);
