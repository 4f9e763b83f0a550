// Entering a store.
#pragma once

// Enters the store whose entrance the player stands on.
void do_cmd_enter_store();
