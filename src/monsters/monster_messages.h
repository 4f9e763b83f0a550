// Messages about monsters acting on monsters: shown with the option disturb_other, else only recorded
// in the message ring (and the message window asked to redraw).
#pragma once

#include <utility>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/types.h"

// The formatted text, shown or recorded.
void monster_msg_text(byte colour, const char* text);

template <typename... Args> void monster_cmsg(byte colour, const char* fmt, Args&&... args) {
    char text[1024];
    format_into(text, sizeof text, fmt, std::forward<Args>(args)...);
    monster_msg_text(colour, text);
}

template <typename... Args> void monster_msg(const char* fmt, Args&&... args) {
    monster_cmsg(TERM_WHITE, fmt, std::forward<Args>(args)...);
}
