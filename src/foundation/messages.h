// Messages: the top line of the main screen with its "-more-" prompt, recording into the message ring.
#pragma once

#include "foundation/format.h"
#include "foundation/types.h"

// Shows and records a message; NULL flushes the top line (asking "-more-" when a message is pending).
void cmsg_print(byte colour, const char* text);

#define MESSAGE_FORMAT_SIZE 1024

template <typename... Args> void cmsg_printf(byte colour, const char* fmt, Args&&... args) {
    char text[MESSAGE_FORMAT_SIZE];
    format_into(text, sizeof(text), fmt, std::forward<Args>(args)...);
    cmsg_print(colour, text);
}
