// Messages for the player: shown on the top line and kept in the message ring.
#pragma once

#include "foundation/args.h"
#include "foundation/types.h"

// Shows and records a message in a colour; NULL flushes the top line.
void cmsg_print(byte colour, const char* text);
// Formats with the engine's formatter into 1,024 characters, then cmsg_print.
void vcmsg_printf(byte colour, const char* fmt, arg_list args);

template <typename... Args> void cmsg_printf(byte colour, const char* fmt, Args&&... args) {
    arg_pack<Args...> pack(std::forward<Args>(args)...);
    vcmsg_printf(colour, fmt, pack.list());
}
