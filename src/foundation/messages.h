// Messages: the top line of the main screen with its "-more-" prompt, recording into the message ring.
#pragma once

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/message_ring.h"
#include "foundation/types.h"

// A message is on the top line and has not been acknowledged.
extern bool8 message_shown;
// Where the next message starts on the top line.
extern s16 message_column;

// Shows and records a message; NULL flushes the top line (asking "-more-" when a message is pending).
void cmsg_print(byte colour, const char* text);
void msg_print(const char* text);
// As msg_print(NULL), but a key that ends "-more-" without being one of its acknowledging keys
// (Escape, space, Return) is read again by whatever asks next: the first letter of an answer typed
// straight away is kept.
void msg_print_passing_key();
// Shows "-more-" at column x of the top line, waits for an acknowledging key and erases the line.
void show_more_prompt(int x);
// Writes n characters of text at (x, y): "#" and a colour letter changes the colour, "##" writes "#".
void display_message(int x, int y, int n, byte colour, const char* text);

#define MESSAGE_FORMAT_SIZE 1024

template <typename... Args> void cmsg_printf(byte colour, const char* fmt, Args&&... args) {
    char text[MESSAGE_FORMAT_SIZE];
    format_into(text, sizeof(text), fmt, std::forward<Args>(args)...);
    cmsg_print(colour, text);
}

template <typename... Args> void msg_printf(const char* fmt, Args&&... args) {
    cmsg_printf(TERM_WHITE, fmt, std::forward<Args>(args)...);
}
