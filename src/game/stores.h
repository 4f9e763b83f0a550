// The stores of the towns: the store-screen globals, prices, what a store takes and how its stock
// stacks, sorts, grows, thins and changes hands.
#pragma once

#include "foundation/types.h"

struct object_type;
struct owner_type;
struct store_type;

#define STORE_HOME 7
#define STORE_BLACK_MARKET 6
// Store type flags (the "F:" line of the store types).
#define SF1_DEPEND_LEVEL 0x001U
#define SF1_SHALLOW_LEVEL 0x002U
#define SF1_MEDIUM_LEVEL 0x004U
#define SF1_DEEP_LEVEL 0x008U
#define SF1_RARE 0x010U
#define SF1_VERY_RARE 0x020U
#define SF1_COMMON 0x040U
#define SF1_ALL_ITEM 0x080U
#define SF1_RANDOM 0x100U
#define SF1_FORCE_LEVEL 0x200U
#define SF1_MUSEUM 0x400U

// The store in use: its index in the player's town (7 the home), its record and its owner.
extern int current_store_index;
extern store_type* current_store;
extern owner_type* current_owner;
// First stock index of the page shown, a multiple of 12.
extern int list_top;
extern bool leaving_store;
extern int stock_filter_tval, stock_filter_min_level;
extern const byte charisma_price_factor[38];

// The store of a town, or null when the town has no such store (no stores, or the index past them).
store_type* town_store(int town, int store);
// The store type's flags and name for a store record.
u32 store_flags(const store_type* st);
const char* store_type_name(const store_type* st);
bool store_is_museum(const store_type* st);

// Price of one object in the current store; 0 for a worthless object, else at least 1.
s32 store_price(const object_type* o, int greed, bool store_buys);
bool store_items_stack(const object_type* a, const object_type* b);
void store_stack_merge(object_type* a, const object_type* b);
bool store_has_room(const object_type* o);
bool store_accepts_item(const object_type* o);
// TRUE when the flags the player knows of the object include TR3_BLESSED.
bool is_blessed(const object_type* o);
// Index of the entry that holds the object, or -1 (full, or of no value).
int store_add_item(object_type* o);
int home_add_item(object_type* o);
void stock_change_count(int i, int change);
void stock_compact(int i);
bool is_black_market_junk(const object_type* o);
void stock_remove_random();
int stock_level();
bool stock_kind_filter(int k_idx);
void stock_create_item();
void set_stock_quantity(object_type* o);
int sum_of_rolls(int n, int m);
void store_maintain(int town, int store);
bool owner_retires();
void store_new_owner(int store);
// Puts a store in its initial state: a new owner, no dealings, no stock.
void init_store(int town, int store);

