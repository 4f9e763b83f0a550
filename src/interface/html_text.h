// Text written into the XHTML the screen dumps and help pages make.
#pragma once

#include <string>

// Appends the character, as an entity where the markup would take it for its own ('<', '>', '&').
void html_append_char(std::string& out, char c);
