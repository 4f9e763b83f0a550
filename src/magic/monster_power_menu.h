// The menu that picks one of a monster race's powers, shared by the body, the symbiote and the
// controlled monster.
#pragma once

#include <string>
#include <vector>

// Lets the player pick one of the rows (of the monster power table): labels 'a'..'z', then '0' on;
// line(i) is the list's text for entry i. The chosen entry's position in rows, or -1 on escape.
int monster_power_menu(const std::vector<int>& rows, const std::string& prompt,
                       std::string (*line)(const std::vector<int>& rows, int i));
// The label of entry i.
char monster_power_label(int i);

// The list line " %c) name" of entry i.
std::string monster_power_plain_line(const std::vector<int>& rows, int i);

// The rows of the race's powers a player may use, in row order; "great" rows only when great is set.
std::vector<int> monster_power_rows(int r_idx, bool great);

// Uses a power of the race (a possessed body's, or the symbiote's without mana): the count of
// usable powers, 0 when there are none, -1 when the player escaped the menu.
int use_monster_powers(int r_idx, bool great, bool count_only, bool symbiote);
