// Text written into the XHTML the screen dumps and help pages make.
#include "interface/html_text.h"

void html_append_char(std::string& out, char c) {
    switch (c) {
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '&':
        out += "&amp;";
        break;
    default:
        out += c;
    }
}
