// The character's names as the condition expressions of map and preference files read them.
#pragma once

#include <string>

// Each is empty while it names no loaded row (as before any character exists).
std::string condition_race_name();
std::string condition_race_mod_name();
std::string condition_class_name();
std::string condition_specialty_name();
// A text that may be NULL, as a string.
std::string condition_text(const char* s);
