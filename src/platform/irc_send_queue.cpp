// The chat client's send queue over the socket layer's write, which takes what it can and never waits.
#include "platform/irc_send_queue.h"

#include <string>

static std::string irc_queue;

irc_queue_result irc_queue_flush(ip_connection* conn) {
    while (!irc_queue.empty()) {
        s32 length = s32(irc_queue.size());
        if (!zsock.write(conn, irc_queue.c_str(), &length)) {
            if (conn->connected) return irc_queue_result::taken; // the socket is full: try again later
            irc_queue.clear();
            return irc_queue_result::lost;
        }
        if (length <= 0 || size_t(length) > irc_queue.size()) length = s32(irc_queue.size());
        irc_queue.erase(0, size_t(length));
    }
    return irc_queue_result::taken;
}

irc_queue_result irc_queue_send(ip_connection* conn, std::string_view bytes) {
    if (!conn->connected) return irc_queue_result::lost;
    if (irc_queue.size() + bytes.size() > IRC_SEND_QUEUE_MAX) return irc_queue_result::full;
    irc_queue.append(bytes);
    return irc_queue_flush(conn);
}

void irc_queue_clear() {
    irc_queue.clear();
}

std::size_t irc_queue_waiting() {
    return irc_queue.size();
}
