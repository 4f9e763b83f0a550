// What each character on the map stands for.
#pragma once

// Entries "c:description", ended by an empty entry.
extern const char* const symbol_descriptions[];

// The description of the symbol, or nullptr when no entry has it.
const char* symbol_description(char c);
