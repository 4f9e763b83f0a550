// Whole lines out of the chat connection's byte stream: a line is handed on only once its line feed has
// come, and a line longer than the buffer loses its rest instead of coming back in pieces.
#pragma once

#include "platform/irc.h"

struct irc_line_reader {
    char buf[IRC_LINE_MAX];
    s32 used;
    bool skipping; // the buffer overflowed: bytes are dropped up to the next line feed
};

void irc_reader_reset(irc_line_reader* r);
// One complete line into line (IRC_LINE_MAX + 1 bytes, CRs dropped); reads once from conn when none is
// buffered. False when no complete line is there yet.
bool irc_reader_next(irc_line_reader* r, ip_connection* conn, char* line);
