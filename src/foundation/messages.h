// Messages: the top line of the main screen with its "-more-" prompt, recording into the message ring.
#pragma once

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/types.h"

// Shows and records a message; NULL flushes the top line (asking "-more-" when a message is pending).
void cmsg_print(byte colour, const char* text);
void msg_print(const char* text);

#define MESSAGE_FORMAT_SIZE 1024

template <typename... Args> void cmsg_printf(byte colour, const char* fmt, Args&&... args) {
    char text[MESSAGE_FORMAT_SIZE];
    format_into(text, sizeof(text), fmt, std::forward<Args>(args)...);
    cmsg_print(colour, text);
}

template <typename... Args> void msg_printf(const char* fmt, Args&&... args) {
    cmsg_printf(TERM_WHITE, fmt, std::forward<Args>(args)...);
}

// Records a message in the message ring without showing it (type 1 game, 2 chat).
void message_add(int type, const char* text, byte colour);
