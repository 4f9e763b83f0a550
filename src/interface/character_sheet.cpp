// The character sheet. Stand-ins until it is built: nothing is drawn and the name stays as it is.
#include "interface/character_sheet.h"

void display_player(int) {}
void ask_player_name() {}
