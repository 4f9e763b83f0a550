// The stores. Stand-in until they are built: a store keeps the state the start-up gave it.
#include "game/stores.h"

void init_store(int, int) {}
