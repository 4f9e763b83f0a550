// The message ring: the last messages with their colour, type and repeat count, in a fixed text buffer.
#pragma once

#include "foundation/types.h"

#define MESSAGE_MAX 2048
#define MESSAGE_BUF 32768
// Texts of this many characters or more are not recorded.
#define MESSAGE_TEXT_MAX 8192

#define MESSAGE_GAME 1
#define MESSAGE_CHAT 2

// Slots from message_last up to message_next are valid; next == last means empty, so at most
// MESSAGE_MAX - 1 messages are held. Texts may be shared by several slots.
struct message_ring_type {
    u16 message_next;
    u16 message_last;
    u16 message_head;
    u16 message_tail;
    u16 offsets[MESSAGE_MAX];
    byte colors[MESSAGE_MAX];
    byte types[MESSAGE_MAX];
    u16 counts[MESSAGE_MAX];
    char text[MESSAGE_BUF];
};

extern message_ring_type message_ring;

// Empties the ring (start-up, and before a savefile's messages are put back).
void message_ring_init();

int message_count();
// Age 0 is the newest. Out of range: "", white and type 0.
const char* message_text_at(int age);
byte message_color_at(int age);
byte message_type_at(int age);

void message_add(int type, const char* text, byte colour);
