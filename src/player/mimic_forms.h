// Mimic forms, which the module's scripts define.
#pragma once

// The number of the form the module names so ("Bear", "Vampire", ...).
int get_mimic_form(const char* name);
