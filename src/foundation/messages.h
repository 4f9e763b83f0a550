// Messages for the player: shown on the top line and kept in the message ring.
#pragma once

#include "foundation/args.h"
#include "foundation/colors.h"
#include "foundation/types.h"

// Shows and records a message in a colour; NULL flushes the top line.
void cmsg_print(byte colour, const char* text);
// Formats with the engine's formatter into 1,024 characters, then cmsg_print.
void vcmsg_printf(byte colour, const char* fmt, arg_list args);

template <typename... Args> void cmsg_printf(byte colour, const char* fmt, Args&&... args) {
    arg_pack<Args...> pack(std::forward<Args>(args)...);
    vcmsg_printf(colour, fmt, pack.list());
}

// cmsg_print in white.
void msg_print(const char* text);
template <typename... Args> void msg_printf(const char* fmt, Args&&... args) {
    cmsg_printf(TERM_WHITE, fmt, std::forward<Args>(args)...);
}

// Records a message in the message ring without showing it (type 1 game, 2 chat).
void message_add(int type, const char* text, byte colour);
