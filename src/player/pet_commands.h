// The pets and companions menu.
#pragma once

#define PET_ORDERS 10

// The orders the menu shows, a..j, as they read now (the door and pickup orders by their switch).
const char* pet_order_name(int order);
// Carries out order 0..9 of the menu.
void pet_order(int order);
