// The main window's menu: its titles and items, which of them are enabled and checked, and the
// commands they carry out.
#pragma once

#include <vector>

#define MENU_COMMAND_MAX 1000

// One entry of a drop-down: a command, a separator (command 0, no text) or a sub-menu (its items).
struct menu_entry {
    int command;
    const char* text;
    std::vector<menu_entry> items;
};

struct menu_title {
    const char* text; // with '&' before the mnemonic
    char mnemonic;    // the letter that opens it with Alt
    std::vector<menu_entry> items;
};

// The menu in its resource order.
const std::vector<menu_title>& menu_titles();
// Sets each command's enabled and checked state from the game's and the windows' state.
void setup_menus();
// The state setup_menus left for a command (FALSE for unknown numbers).
bool menu_enabled(int command);
bool menu_checked(int command);
// Carries out a chosen command; commands that must wait for the game say "You may not do that right
// now." instead.
void process_menu_command(int command);
