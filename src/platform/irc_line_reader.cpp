// Assembling the server's lines from raw receives.
#include "platform/irc_line_reader.h"

#include <cstring>

void irc_reader_reset(irc_line_reader* r) {
    r->used = 0;
    r->skipping = false;
}

static bool reader_extract(irc_line_reader* r, char* line) {
    for (;;) {
        auto* lf = static_cast<char*>(std::memchr(r->buf, '\n', size_t(r->used)));
        if (!lf) {
            // A full buffer without a line feed would leave no room to read, so it is emptied and
            // the line's remainder is marked for dropping.
            if (r->used == IRC_LINE_MAX) {
                r->used = 0;
                r->skipping = true;
            }
            return false;
        }
        s32 n = s32(lf - r->buf);
        // When set, the bytes before this feed are the tail of an overlong line, so the loop
        // discards them and looks for the next one.
        bool skip = r->skipping;
        r->skipping = false;
        if (!skip) {
            s32 k = 0;
            for (s32 i = 0; i < n; i++)
                if (r->buf[i] != '\r') line[k++] = r->buf[i];
            line[k] = '\0';
        }
        // With 10 bytes held and the feed at index 3, 6 remain.
        r->used -= n + 1;
        std::memmove(r->buf, lf + 1, size_t(r->used));
        if (!skip) return true;
    }
}

bool irc_reader_next(irc_line_reader* r, ip_connection* conn, char* line) {
    if (reader_extract(r, line)) return true;
    if (!zsock.can_read(conn)) return false;
    // At least 1, since the failed extract above empties a full buffer.
    s32 room = IRC_LINE_MAX - r->used;
    if (!zsock.read(conn, r->buf + r->used, &room, 1)) return false;
    if (room > 0 && room <= IRC_LINE_MAX - r->used) r->used += room;
    return reader_extract(r, line);
}
