/*
 * Turns the game's quit into an exception while a catcher lives.
 */
#include "support/quit_catcher.h"

#include "foundation/exits.h"

void throwing_quit(const char* text) {
    // Null text becomes an empty string.
    throw quit_called(text ? text : "");
}

quit_catcher::quit_catcher() {
    quit_hook = throwing_quit;
}

quit_catcher::~quit_catcher() {
    quit_hook = nullptr;
}
