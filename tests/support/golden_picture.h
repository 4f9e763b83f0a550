// Level pictures (and other texts) kept as text files under tests/data/cave: a change to a generator shows as a changed
// picture. Regenerate on purpose with VYRE_UPDATE_GOLDENS=1.
#pragma once

#include <string>

// Compares `picture` with the kept picture `name`, or writes it when goldens are being regenerated.
void check_golden(const std::string& name, const std::string& picture);
// The same for a text kept under another folder of tests/data.
void check_golden_in(const std::string& folder, const std::string& name, const std::string& text);
