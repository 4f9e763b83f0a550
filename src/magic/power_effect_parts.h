// The built-in power effects that take more than a line, shared by the table of effects.
#pragma once

// The grid next to the player the direction points at.
void power_target_grid(int dir, int* y, int* x);

// Asks until a key among the choices (upper-case letters) is given in either case; FALSE on escape.
bool power_prompt_choice(const char* prompt, const char* choices, char* chosen);

void power_vampirism();
void power_eat_rock();
void power_resist();
void power_sterility();
void power_panic_hit();
void power_recall();
void power_banish();
void power_cold_touch();
void power_launcher();
void power_cook_food();
void power_detect_curse();
void power_eat_magic();
void power_merchant();
void power_rohan();
void power_thunder();
void power_hypnotise();
void power_awaken();
void power_companion();
