// The creation questions: quick start, sex, race, subrace, class, specialty, god, options and random quests.
#pragma once

// One entry of a creation menu.
struct birth_menu_entry {
    const char* name;
    const char* desc;
    bool experimental;
};

// Set when the player takes the previous character again.
extern bool quick_start_chosen;

// Asks every creation question; false to start over.
bool get_player_choices();
// The help key: the script's help for an entry of a menu ("sex", "race", "subrace", "class", "god"), or
// the note that the module has none.
void birth_menu_help(const char* context, const char* name);
