// The chat client's send queue over a socket of the test's own that takes a few bytes at a time: the
// bytes leave in their order, a full queue takes nothing more, and a failed write empties it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/irc_send_queue.h"

namespace {

// A socket that takes at most `room` bytes per write, then is full until `room` is given again.
std::string wire;
s32 room = 0;
bool fail = false;
bool small_socket_write(ip_connection* conn, const char* data, s32* length) {
    if (fail) {
        conn->connected = FALSE;
        return false;
    }
    s32 n = std::min(*length, room);
    room -= n;
    wire.append(data, size_t(n));
    *length = n;
    return n > 0;
}

struct irc_send_queue : testing::Test {
    zsock_hooks saved = zsock;
    ip_connection conn{};
    void SetUp() override {
        zsock.write = small_socket_write;
        conn.connected = TRUE;
        wire.clear();
        room = 0;
        fail = false;
        irc_queue_clear();
    }
    void TearDown() override {
        irc_queue_clear();
        zsock = saved;
    }
};

TEST_F(irc_send_queue, bytes_the_socket_cannot_take_wait_and_leave_in_their_order) {
    room = 4;
    EXPECT_EQ(irc_queue_send(&conn, "NICK Hero\r\n"), irc_queue_result::taken);
    EXPECT_EQ(irc_queue_send(&conn, "JOIN #vyre\r\n"), irc_queue_result::taken);
    EXPECT_EQ(wire, "NICK");
    EXPECT_EQ(irc_queue_waiting(), 19u);
    for (int i = 0; i < 10 && irc_queue_waiting(); i++) {
        room = 3;
        EXPECT_EQ(irc_queue_flush(&conn), irc_queue_result::taken);
    }
    EXPECT_EQ(wire, "NICK Hero\r\nJOIN #vyre\r\n");
    EXPECT_EQ(irc_queue_waiting(), 0u);
}

TEST_F(irc_send_queue, a_full_queue_takes_nothing_more_and_a_failed_write_empties_it) {
    const std::string half(IRC_SEND_QUEUE_MAX / 2, 'h');
    struct row {
        const char* what;
        std::string bytes;
        irc_queue_result result;
        size_t waiting;
    };
    const row rows[] = {
        {"a first half", half, irc_queue_result::taken, half.size()},
        {"a second half", half, irc_queue_result::taken, 2 * half.size()},
        {"one byte more", "x", irc_queue_result::full, 2 * half.size()},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(irc_queue_send(&conn, r.bytes), r.result);
        EXPECT_EQ(irc_queue_waiting(), r.waiting);
    }
    EXPECT_EQ(wire, "");
    fail = true;
    EXPECT_EQ(irc_queue_flush(&conn), irc_queue_result::lost);
    EXPECT_EQ(irc_queue_waiting(), 0u);
    EXPECT_EQ(irc_queue_send(&conn, "PING x\r\n"), irc_queue_result::lost) << "not connected";
}

} // namespace
