// The chat client against a hostile server of the test's own on loopback: overlong lines, lines without
// an end, malformed and control-laden lines, a flood, and a close in mid-line. The game plays on.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "foundation/inkey.h"
#include "platform/irc.h"
#include "platform/zsock.h"
#include "support/chat_client.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/loopback_net.h"
#include "support/shown_messages.h"

namespace {

const std::string welcome = ":evil.server 001 Hero :Welcome\r\n";

using steady = std::chrono::steady_clock;
using namespace std::chrono_literals;

void await_server_bytes(int ms) {
    pollfd p{*irc_connection.socket, POLLIN, 0};
    ::poll(&p, 1, ms);
}

// Small socket buffers, so that what a server leaves unread fills them after a few kilobytes.
void shrink_buffer(int fd, int option) {
    int bytes = 4096;
    ASSERT_EQ(setsockopt(fd, SOL_SOCKET, option, &bytes, sizeof bytes), 0);
}

struct hostile_server : testing::Test {
    headless_session session;
    loopback_listener server;
    std::thread peer;
    void SetUp() override {
        zsock_init();
        shown_start();
        shown_clear();
    }
    void TearDown() override {
        irc_disconnect_reason("bye", 0);
        if (peer.joinable()) peer.join();
        shown_stop();
    }
    // The server's side runs apart: it may block on a full socket until the client reads.
    void serve(std::string bytes, bool close_after = false) {
        peer = std::thread([this, bytes = std::move(bytes), close_after] {
            if (!server.accept_peer()) return;
            server.send(welcome + bytes);
            if (!close_after) return;
            // What the client sent is read first, so the close is an orderly end and not a reset.
            server.receive();
            server.close_peer();
        });
        ASSERT_TRUE(chat_connect_as(session.backend, server.port, "Hero"));
    }
};

// A line longer than the buffer came back in pieces, and its tail was parsed as a line of its own.
TEST_F(hostile_server, overlong_lines_lose_their_rest_and_never_become_new_lines) {
    const std::string tail = ":Evil!u@h JOIN :#vyre";
    struct row {
        const char* what;
        std::string bytes;
    };
    const row rows[] = {
        {"3,000 characters", ":Evil!u@h PRIVMSG #vyre :" + std::string(3000, 'A') + tail + "\r\n"},
        {"100 KB without a line feed", std::string(100000, 'B') + tail + "\r\n"},
    };
    std::string all;
    for (const row& r : rows)
        all += r.bytes + ":Bob!u@h PRIVMSG #vyre :after " + r.what + "\r\n";
    serve(all);
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(chat_poll_until(std::string("after ") + r.what));
    }
    for (const std::string& line : chat_lines())
        EXPECT_EQ(line.find("has entered"), std::string::npos) << line;
}

TEST_F(hostile_server, malformed_lines_with_nul_and_escape_bytes_are_dropped_or_shown_as_text) {
    std::string lines = "\r\n:\r\n:x\r\n:_ab\r\nPING \r\n:Bob!u@h PRIVMSG Hero :\001PING 1\r\n"
                        ":Bob!u@h PRIVMSG Hero :\001ACTION\001\r\n" +
                        std::string(":") + std::string(80, 'n') + "!u@h PRIVMSG #vyre :wide\r\n" +
                        std::string(":Bob!u@h PRIVMSG #vyre :nul\0after\r\n", 35) +
                        ":Bob!u@h PRIVMSG #vyre :esc\x1b[31m#r\r\n:Bob!u@h PRIVMSG #vyre :done\r\n";
    serve(lines);
    ASSERT_TRUE(chat_poll_until("done"));
    std::vector<std::string> got = chat_lines();
    EXPECT_NE(std::find(got.begin(), got.end(), "#y<Bob> #wnul"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "#y<Bob> #wesc?[31m##r"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "#y<" + std::string(30, 'n') + "> #wwide"), got.end())
        << "a long sender is cut, and the text keeps its width";
}

TEST_F(hostile_server, a_flood_of_lines_leaves_the_keys_answered) {
    std::string flood;
    for (int i = 0; i < 100000; i++)
        flood += ":Bob!u@h PRIVMSG #vyre :line " + std::to_string(i) + "\r\n";
    serve(flood);
    ASSERT_TRUE(chat_poll_until("line 50"));
    test_keys::type_keys(session.backend, "k");
    EXPECT_EQ(inkey(), 'k');
    EXPECT_TRUE(chat_poll_until("line 99999", 200000));
}

TEST_F(hostile_server, a_close_in_mid_line_shows_nothing_of_it_and_the_client_can_connect_again) {
    serve(":Bob!u@h PRIVMSG #vyre :whole\r\n:Bob!u@h PRIVMSG #vyre :half", true);
    EXPECT_TRUE(chat_poll_until("whole"));
    EXPECT_FALSE(chat_poll_until("half", 20));
    EXPECT_FALSE(irc_connection.connected);
    peer.join();
    serve(":Bob!u@h PRIVMSG #vyre :again\r\n");
    EXPECT_TRUE(chat_poll_until("again"));
}

// "Connected to IRC" was shown after a connection that never came about.
TEST_F(hostile_server, a_server_that_is_not_there_is_reported_and_leaves_the_client_disconnected) {
    int port = loopback_free_port();
    EXPECT_FALSE(chat_connect_as(session.backend, port, "Hero"));
    std::vector<std::string> said = shown();
    EXPECT_NE(std::find(said.begin(), said.end(), "Could not connect to IRC"), said.end());
    EXPECT_EQ(std::find(said.begin(), said.end(), "Connected to IRC"), said.end());
    EXPECT_FALSE(irc_connection.setup);
    EXPECT_EQ(zsock.timer_count, 0);
}

// Every answer was a blocking send: a server flooding queries that never read froze the game inside a
// poll until it dropped the connection.
TEST_F(hostile_server, a_server_that_floods_queries_and_never_reads_holds_no_poll) {
    shrink_buffer(server.fd, SO_RCVBUF);
    const std::string query = ":Bob!u@h PRIVMSG Hero :\001PING " + std::string(2300, 'p') + "\001\r\n";
    std::string flood;
    for (int i = 0; i < 400; i++)
        flood += query;
    serve(flood);
    shrink_buffer(*irc_connection.socket, SO_SNDBUF);
    steady::duration slowest{};
    for (int polls = 0; polls < 2000 && irc_connection.connected; polls++) {
        // The server's thread may lag behind the polls: a short wait for its next bytes.
        if (!zsock.can_read(&irc_connection)) await_server_bytes(20);
        const auto start = steady::now();
        irc_poll();
        slowest = std::max(slowest, steady::now() - start);
    }
    EXPECT_LT(slowest, 500ms);
    EXPECT_FALSE(irc_connection.connected) << "the client leaves a server that takes none of its answers";
    const std::vector<std::string> said = shown();
    EXPECT_NE(std::find(said.begin(), said.end(), "The IRC server is not reading: disconnected from IRC"),
              said.end());
    EXPECT_EQ(zsock.timer_count, 0);
    test_keys::type_keys(session.backend, "k");
    EXPECT_EQ(inkey(), 'k');
}

// The leaving line waited on a server that no longer read.
TEST_F(hostile_server, leaving_a_server_that_does_not_read_returns_at_once) {
    shrink_buffer(server.fd, SO_RCVBUF);
    serve("");
    shrink_buffer(*irc_connection.socket, SO_SNDBUF);
    const std::string filler(4096, 'f');
    bool took = true;
    for (int i = 0; i < 10000 && took; i++) {
        s32 length = 0;
        took = zsock.write(&irc_connection, filler.c_str(), &length);
    }
    EXPECT_FALSE(took) << "the socket filled";
    EXPECT_TRUE(irc_connection.connected) << "a full socket is not a lost connection";
    const auto start = steady::now();
    irc_disconnect();
    EXPECT_LT(steady::now() - start, 1s);
    EXPECT_FALSE(irc_connection.setup);
    EXPECT_EQ(shown().back(), "Disconnected from IRC");
}

// "Say:" was asked after the server had closed, and the line went nowhere without a word.
TEST_F(hostile_server, saying_something_after_the_server_has_gone_says_so) {
    std::string talk;
    for (int i = 0; i < 5; i++)
        talk += ":Bob!u@h PRIVMSG #vyre :before the close " + std::to_string(i) + "\r\n";
    serve(talk, true);
    peer.join();
    test_keys::type_keys(session.backend, "into the void{Return}");
    irc_chat();
    EXPECT_EQ(shown().back(), "The connection to the IRC server has been lost.");
    const std::vector<std::string> chat = chat_lines();
    EXPECT_EQ(std::find(chat.begin(), chat.end(), "<Hero> #winto the void"), chat.end());
    EXPECT_NE(std::find(chat.begin(), chat.end(), "#y<Bob> #wbefore the close 4"), chat.end());
}

} // namespace
