// The stores of the towns.
#pragma once

// Puts a store in its initial state: a new owner, no dealings, no stock.
void init_store(int town, int store);
