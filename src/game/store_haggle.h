// Haggling with a shopkeeper, the record of the player's bargains and insults, and the owner's remarks.
#pragma once

#include "foundation/types.h"

struct object_type;

// State of the offer line: relative answers are allowed, and the last relative step typed.
extern bool haggle_allow_step;
extern s32 haggle_last_step;

// TRUE when the trade is cancelled (or the player thrown out); otherwise the price of the whole stack.
bool haggle_purchase(const object_type* o, s32* price);
bool haggle_sale(const object_type* o, s32* price);
bool haggle_unneeded(s32 final_price);
void record_bargain(s32 price, s32 final_price);
// TRUE when the player is thrown out (the store is then locked).
bool add_insult();
void forgive_insult();
bool insult_or_complain();
bool read_haggle_offer(const char* prompt, s32* offer, s32 price, bool final);
bool read_acceptable_offer(const char* prompt, s32* offer, s32 last_offer, int direction, s32 price,
                           bool final);

void say_deal_comment();
void say_buy_counter(s32 price, int annoyed);
void say_sell_counter(s32 price, int annoyed);
void say_kicked_out();
void say_insulted();
void say_misheard();
void react_to_sale(s32 price, s32 value, s32 guess);
