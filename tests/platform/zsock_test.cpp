// The socket layer against a listening socket of the test on 127.0.0.1, its stubs, and the timer list
// with its tick on the headless clock.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>

#include <string>
#include <vector>

#include "foundation/inkey.h"
#include "foundation/term.h"
#include "platform/zsock.h"
#include "platform/zsock_timers.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/loopback_net.h"
#include "support/shown_messages.h"

namespace {

// Drives the hooks of the global zsock table against a real loopback peer, and the timer list kept
// in the same table. The first fixture gives each test a listening socket and one client record;
// connect_client takes the record through setup, open and the peer's accept, and TearDown goes
// back through unsetup before free_connection. The second fixture holds a headless session, so
// timer_tick or simulated delays run the callbacks, which log their turns in the shared ticks
// vector. Both call zsock_init first and collect shown messages between shown_start and
// shown_stop.
struct zsock_layer : testing::Test {
    loopback_listener server;
    ip_connection* conn = nullptr;
    void SetUp() override {
        zsock_init();
        shown_start();
        conn = zsock.new_connection();
    }
    void TearDown() override {
        // unsetup returns false on a record that is not set up, so tests that already released
        // theirs skip it; the record itself is freed in either case.
        if (conn->setup) zsock.unsetup(conn);
        zsock.free_connection(conn);
        shown_stop();
    }
    // A failed ASSERT in here returns from this helper alone: the calling test runs on with a
    // record that is not connected.
    void connect_client() {
        ASSERT_TRUE(zsock.setup(conn, "127.0.0.1", server.port, ZSOCK_TYPE_TCP, FALSE));
        ASSERT_TRUE(zsock.open(conn));
        ASSERT_TRUE(server.accept_peer());
    }
    // Waits (bounded) until the sent bytes are there to read.
    void await_data() { ASSERT_TRUE(zsock.wait(conn, 2)); }
};

TEST_F(zsock_layer, setup_records_the_address_and_refuses_a_second_setup) {
    ASSERT_TRUE(zsock.setup(conn, "127.0.0.1", 6667, ZSOCK_TYPE_TCP, FALSE));
    // The port is kept in network byte order: 6667 is 0x1A0B, and with its bytes swapped it reads
    // 0x0B1A, which is 2842 on a little-endian machine.
    EXPECT_EQ(conn->conn_port, 2842);
    EXPECT_EQ(conn->conn_ip, s32(htonl(INADDR_LOOPBACK)));
    EXPECT_EQ(conn->conn_type, ZSOCK_TYPE_TCP);
    EXPECT_FALSE(zsock.setup(conn, "127.0.0.1", 6667, ZSOCK_TYPE_TCP, FALSE));
    EXPECT_TRUE(zsock.unsetup(conn));
    EXPECT_FALSE(zsock.unsetup(conn));
    // The unsetup above has to come first, since a second setup is refused. As a server record the
    // same host text leaves conn_ip at 0, where the client setup stored the address.
    EXPECT_TRUE(zsock.setup(conn, "127.0.0.1", 6667, ZSOCK_TYPE_TCP, TRUE));
    EXPECT_EQ(conn->conn_ip, 0);
    EXPECT_EQ(conn->server, TRUE);
}

TEST_F(zsock_layer, wrong_states_return_false_and_change_nothing) {
    char buf[16] = "";
    s32 n = 16;
    EXPECT_FALSE(zsock.open(conn)) << "not set up";
    EXPECT_FALSE(zsock.close(conn));
    EXPECT_FALSE(zsock.write_simple(conn, "x"));
    // n goes in as the buffer's size and comes out as the count read, so a refused read has to
    // leave it at 16.
    EXPECT_FALSE(zsock.read(conn, buf, &n, 0));
    EXPECT_EQ(n, 16);
    EXPECT_FALSE(zsock.can_read(conn));
    EXPECT_FALSE(zsock.wait(conn, 0));
    // The .invalid domain is reserved and never resolves, so the lookup fails; the record must not
    // be left half set up.
    EXPECT_FALSE(zsock.setup(conn, "no-such-host.invalid", 1, ZSOCK_TYPE_TCP, FALSE));
    EXPECT_EQ(conn->setup, 0);
    connect_client();
    EXPECT_FALSE(zsock.open(conn)) << "already connected";
}

// A record whose state says more than its cell holds (a caller set `connected` or `setup` itself):
// close stored through a null cell or closed descriptor 0, open stored through a null cell, and unsetup
// released no cell. Each now leaves descriptor 0 and the record's cell alone.
TEST_F(zsock_layer, a_record_without_a_descriptor_closes_and_frees_nothing) {
    struct row {
        const char* state;
        bool set_up; // by the layer, before the state is forced
        s8 setup, connected;
    };
    const row rows[] = {
        {"connected, never set up", false, 0, 1},
        {"connected, set up but never opened", true, 1, 1},
        {"marked set up without a cell", false, 1, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.state);
        if (r.set_up) {
            ASSERT_TRUE(zsock.setup(conn, "127.0.0.1", server.port, ZSOCK_TYPE_TCP, FALSE));
        }
        // Taken before the state is forced, so the checks below can tell whether a call replaced
        // or dropped the cell. It is null in the rows the layer did not set up.
        s32* cell = conn->socket;
        conn->setup = r.setup, conn->connected = r.connected;
        if (!cell) {
            EXPECT_FALSE(zsock.open(conn));
            EXPECT_FALSE(zsock.unsetup(conn));
        }
        zsock.close(conn);
        // fcntl with F_GETFD gives -1 for a descriptor that is not open.
        EXPECT_NE(fcntl(0, F_GETFD), -1) << "descriptor 0 is still open";
        EXPECT_EQ(conn->connected, 0);
        EXPECT_EQ(conn->socket, cell);
        // Brings the flag back in line with the cell: unsetup then accepts the row that has one,
        // and the next row and TearDown meet no record that is falsely marked as set up.
        conn->setup = cell ? 1 : 0;
        if (cell) {
            EXPECT_EQ(*cell, -1);
            EXPECT_TRUE(zsock.unsetup(conn));
        }
    }
}

TEST_F(zsock_layer, writes_and_line_reads_follow_the_edge_cases) {
    connect_client();
    // length is both request and answer: 0 goes in here and 11 comes back, while the 3 below cuts
    // "abcdef" to "abc".
    s32 length = 0;
    EXPECT_TRUE(zsock.write(conn, "hello there", &length));
    EXPECT_EQ(length, 11) << "length 0 sends the whole text";
    EXPECT_EQ(server.receive(), "hello there");
    length = 3;
    EXPECT_TRUE(zsock.write(conn, "abcdef", &length));
    EXPECT_EQ(server.receive(), "abc");

    struct row {
        const char* sent;
        s32 size;
        const char* line;
        s32 count;
    };
    const row rows[] = {
        {"123456789\r\n", 500, "123456789", 9},
        {"half a li", 500, "half a li", 9}, // an unfinished line comes back as it stands
        {"abcdefgh\n", 5, "abcd", 4},       // the buffer holds size - 1 characters and the zero
        {"\r\n", 500, "", 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.sent);
        server.send(r.sent);
        await_data();
        // The buffer starts full of 'x' with no zero in it, so the comparison holds only if
        // read_simple writes the terminator itself.
        std::vector<char> buf(size_t(r.size), 'x');
        ASSERT_TRUE(zsock.read_simple(conn, buf.data(), r.size));
        EXPECT_STREQ(buf.data(), r.line);
        // Drains whatever the row's read left in the socket, such as the tail of "abcdefgh\n"
        // after a read of size 5, so that the next row sees its own bytes.
        while (zsock.can_read(conn)) {
            char rest[64];
            ASSERT_TRUE(zsock.read_simple(conn, rest, sizeof rest));
        }
    }
    server.send("raw");
    await_data();
    char raw[8] = "";
    s32 n = 8;
    EXPECT_TRUE(zsock.read(conn, raw, &n, 1));
    // The string is built from the returned count, 3 of the 8 offered, so the check does not lean
    // on a terminator.
    EXPECT_EQ(std::string(raw, size_t(n)), "raw");
}

// The callback receives nothing but the record, so its count lives outside the fixture; each test
// that installs it sets the count to 0 first.
int lost_calls = 0;
void count_lost(ip_connection*) {
    lost_calls++;
}

// A send to a closed peer raised SIGPIPE, which ended the program before on_lost could run.
TEST_F(zsock_layer, a_peer_that_closes_runs_on_lost_and_leaves_the_record_set_up) {
    struct row {
        const char* what;
        bool by_write;
    };
    for (const row r : {row{"read", false}, row{"write", true}}) {
        SCOPED_TRACE(r.what);
        connect_client();
        lost_calls = 0;
        zsock.set_lost_connection(conn, count_lost);
        server.close_peer();
        if (r.by_write) {
            bool ok = true;
            // The first send after the peer closes can still succeed, because the kernel takes the
            // bytes before the peer's reset arrives. Repeating it gives the reset time to show,
            // and the limit of 50 keeps the loop finite.
            for (int i = 0; i < 50 && ok; i++)
                ok = zsock.write_simple(conn, "still there?\r\n");
            EXPECT_FALSE(ok);
        } else {
            // A closed peer makes the socket readable with end of file, so the wait succeeds and
            // it is the read that finds the loss.
            await_data();
            char buf[32];
            EXPECT_FALSE(zsock.read_simple(conn, buf, sizeof buf));
        }
        EXPECT_EQ(lost_calls, 1);
        EXPECT_EQ(conn->connected, 0);
        // Losing the peer ends the connection but keeps the address, which is why open below works
        // without a new setup.
        EXPECT_EQ(conn->setup, TRUE);
        ASSERT_TRUE(zsock.open(conn)) << "a lost record connects again";
        ASSERT_TRUE(server.accept_peer());
        // The next round calls setup again through connect_client, and that is refused while the
        // record is still set up.
        EXPECT_TRUE(zsock.unsetup(conn));
        server.close_peer();
    }
}

// The write looped on a blocking send: a peer that stopped reading held the caller for ever.
TEST_F(zsock_layer, a_write_to_a_peer_that_does_not_read_returns_at_once_and_keeps_the_connection) {
    int small = 4096;
    // Set on the listening socket before the client connects, because the accepted socket takes
    // its receive buffer size from it. Small buffers at both ends fill after few blocks.
    ASSERT_EQ(setsockopt(server.fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small), 0);
    connect_client();
    ASSERT_EQ(setsockopt(*conn->socket, SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
    lost_calls = 0;
    zsock.set_lost_connection(conn, count_lost);
    const std::string block(10000, 'b');
    s32 length = 0;
    bool took = true;
    int writes = 0;
    for (; writes < 10000 && took; writes++) {
        // Must be set anew for each write, since the call overwrites it with the count taken.
        // Success promises that something was taken, not the whole block.
        length = s32(block.size());
        took = zsock.write(conn, block.c_str(), &length);
        if (took) {
            EXPECT_GT(length, 0);
        }
    }
    // A full buffer is not a lost peer: write fails with a length of 0, but the callback does not
    // run and the record stays connected.
    EXPECT_FALSE(took);
    EXPECT_EQ(length, 0) << "nothing of the last block was taken";
    EXPECT_EQ(lost_calls, 0);
    EXPECT_EQ(conn->connected, TRUE);
    EXPECT_GT(server.receive().size(), 0u) << "once the peer reads, the socket takes bytes again";
    length = 1;
    EXPECT_TRUE(zsock.write(conn, "x", &length));
}

TEST_F(zsock_layer, a_server_record_listens_on_loopback_and_accepts_one_waiting_client) {
    int port = loopback_free_port();
    ASSERT_TRUE(zsock.setup(conn, nullptr, port, ZSOCK_TYPE_TCP, TRUE));
    ASSERT_TRUE(zsock.open(conn));
    // This record goes from new to connected without setup or open; accept fills in its address
    // and state.
    ip_connection* taken = zsock.new_connection();
    EXPECT_FALSE(zsock.accept(conn, taken)) << "no client is waiting: nothing blocks";
    int client = loopback_connect(port);
    ASSERT_GE(client, 0);
    // On a listening record wait reports a queued client, as it reports incoming bytes on a
    // connected one.
    ASSERT_TRUE(zsock.wait(conn, 2));
    EXPECT_TRUE(zsock.accept(conn, taken));
    EXPECT_EQ(taken->connected, TRUE);
    EXPECT_EQ(taken->conn_ip, s32(htonl(INADDR_LOOPBACK)));
    EXPECT_TRUE(zsock.write_simple(taken, "hi"));
    // TearDown knows only the listening record, so the accepted one is released here.
    zsock.unsetup(taken);
    zsock.free_connection(taken);
    ::close(client);
}

TEST_F(zsock_layer, the_stubs_fail_every_network_call_and_drop_timers) {
    // The table is copied before the stubs overwrite it and put back last, so TearDown frees conn
    // through the functions that made it.
    zsock_hooks saved = zsock;
    zsock_install_stubs(&zsock);
    EXPECT_FALSE(zsock.setup(conn, "127.0.0.1", 1, ZSOCK_TYPE_TCP, FALSE));
    EXPECT_FALSE(zsock.open(conn));
    EXPECT_FALSE(zsock.write_simple(conn, "x"));
    EXPECT_FALSE(zsock.accept(conn, conn));
    // The timer stubs answer true although they keep nothing: the count stays 0, and removing a
    // callback that was never added gives no warning.
    EXPECT_TRUE(zsock.add_timer([] {}));
    EXPECT_EQ(zsock.timer_count, 0);
    EXPECT_FALSE(zsock_timer_running());
    EXPECT_TRUE(zsock.remove_timer([] {}));
    EXPECT_TRUE(shown().empty());
    zsock = saved;
}

std::vector<std::string> ticks;
void tick_a() {
    ticks.push_back("a");
}
void tick_b() {
    ticks.push_back("b");
}
void tick_removes_a() {
    ticks.push_back("r");
    zsock.remove_timer(tick_a);
}
// Changes the list from inside its own call: the running entry goes away and a new one is put at
// the head.
void tick_removes_itself() {
    ticks.push_back("s");
    zsock.remove_timer(tick_removes_itself);
    zsock.add_timer(tick_b);
}

struct zsock_timers : testing::Test {
    headless_session session;
    void SetUp() override {
        zsock_init();
        shown_start();
        ticks.clear();
    }
    void TearDown() override {
        // Each removal moves the head on, so the loop ends with an empty list and no callback
        // reaches the next test.
        while (zsock.timer_list)
            zsock.remove_timer(zsock.timer_list->callback);
        shown_stop();
    }
};

TEST_F(zsock_timers, the_timer_runs_while_the_list_holds_a_callback) {
    EXPECT_FALSE(zsock_timer_running());
    zsock.add_timer(tick_a);
    zsock.add_timer(tick_b);
    EXPECT_EQ(zsock.timer_count, 2);
    EXPECT_TRUE(zsock_timer_running());
    timer_tick();
    EXPECT_EQ(ticks, (std::vector<std::string>{"b", "a"})) << "newest first";
    zsock.remove_timer(tick_a);
    EXPECT_TRUE(zsock_timer_running());
    zsock.remove_timer(tick_b);
    EXPECT_FALSE(zsock_timer_running());
    EXPECT_TRUE(shown().empty());
    // Removing an unknown callback warns and leaves the count at 0 instead of taking it below.
    zsock.remove_timer(tick_a);
    EXPECT_EQ(shown(), (std::vector<std::string>{"WARNING: tried to remove a non existing timer callback!"}));
    EXPECT_EQ(zsock.timer_count, 0);
}

// A callback that unlinked an entry during the walk left the walk on released memory.
TEST_F(zsock_timers, callbacks_that_change_the_list_during_the_walk_keep_it_valid) {
    zsock.add_timer(tick_a);
    zsock.add_timer(tick_removes_a);
    zsock.add_timer(tick_removes_itself);
    // The walk goes tick_removes_itself, tick_removes_a, tick_a. The first adds tick_b at the
    // head, behind the walk, so "b" waits for the second tick; the second unlinks tick_a before
    // its turn.
    timer_tick();
    EXPECT_EQ(ticks, (std::vector<std::string>{"s", "r"})) << "removed before its turn: not called";
    ticks.clear();
    timer_tick();
    EXPECT_EQ(ticks, (std::vector<std::string>{"b", "r"}));
}

TEST_F(zsock_timers, ticks_come_on_the_headless_clock_inside_waits_and_delays) {
    zsock.add_timer(tick_a);
    // Two delays of 50 make up one period of 100, so the clock has to carry the first half over to
    // the second call.
    Term_xtra(TERM_XTRA_DELAY, 50);
    EXPECT_TRUE(ticks.empty()) << "half a period";
    Term_xtra(TERM_XTRA_DELAY, 50);
    EXPECT_EQ(ticks.size(), 1u);
    // Puts 250 ms before the key, so the wait in inkey spans more than one period.
    session.backend.add_group({}, 250);
    test_keys::type_keys(session.backend, "x");
    ticks.clear();
    EXPECT_EQ(inkey(), 'x');
    EXPECT_FALSE(ticks.empty()) << "the wait for the key passed 250 ms";
    ticks.clear();
    Term_xtra(TERM_XTRA_BORED, 0);
    EXPECT_TRUE(ticks.empty()) << "no time has passed";
}

} // namespace
