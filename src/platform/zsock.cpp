// The socket layer's operation record: the entries that are always the same, the stubs, and the start-up.
#include "platform/zsock.h"

#include <cstring>

#include "foundation/memory.h"

// Holds the one global record of function pointers through which connections are made, used and
// freed. It starts with network entries that fail, and zsock_init replaces them with the socket
// and timer entries. The simple read and write go back through the record, so they follow
// whichever read and write are installed at that moment. A new connection is zeroed because setup
// refuses a record whose setup flag or socket cell is already set.
static ip_connection* zsock_new_connection() {
    auto* conn = static_cast<ip_connection*>(mem_acquire(sizeof(ip_connection)));
    std::memset(conn, 0, sizeof *conn);
    return conn;
}

// Releases the record alone. The descriptor cell belongs to unsetup, which has to run before this.
static void zsock_free_connection(ip_connection* conn) {
    if (conn) mem_release(conn, sizeof *conn);
}

// Returns the callback just given, not the one it replaces. The POSIX setup clears on_lost, so set
// the callback after setup.
static void (*zsock_set_lost_connection(ip_connection* conn,
                                        void (*callback)(ip_connection*)))(ip_connection*) {
    if (conn) conn->on_lost = callback;
    return callback;
}

static bool zsock_write_simple(ip_connection* conn, const char* text) {
    // Zero asks write to measure the text itself; the count sent ends in this local.
    s32 length = 0;
    return zsock.write(conn, text, &length);
}

static bool zsock_read_simple(ip_connection* conn, char* buffer, s32 size) {
    // The size is this function's own copy, so the count read does not reach the caller; raw 0
    // asks for one line.
    return zsock.read(conn, buffer, &size, 0);
}

static bool stub_setup(ip_connection*, const char*, s32, byte, byte) {
    return false;
}
static bool stub_conn(ip_connection*) {
    return false;
}
static bool stub_write(ip_connection*, const char*, s32*) {
    return false;
}
static bool stub_read(ip_connection*, char*, s32*, byte) {
    return false;
}
static bool stub_accept(ip_connection*, ip_connection*) {
    return false;
}
static bool stub_wait(ip_connection*, s32) {
    return false;
}
// Reports success although nothing is stored or called.
static bool stub_timer(timer_callback_fn) {
    return true;
}

// Until zsock_init runs, the record is a machine's without sockets.
zsock_hooks zsock = {
    .new_connection = zsock_new_connection,
    .free_connection = zsock_free_connection,
    .setup = stub_setup,
    .unsetup = stub_conn,
    .open = stub_conn,
    .close = stub_conn,
    .write = stub_write,
    .read = stub_read,
    .write_simple = zsock_write_simple,
    .read_simple = zsock_read_simple,
    .set_lost_connection = zsock_set_lost_connection,
    .accept = stub_accept,
    .can_read = stub_conn,
    .wait = stub_wait,
    .timer_count = 0,
    .timer_list = nullptr,
    .add_timer = stub_timer,
    .remove_timer = stub_timer,
};

void zsock_install_stubs(zsock_hooks* hooks) {
    hooks->setup = stub_setup;
    hooks->unsetup = stub_conn;
    hooks->open = stub_conn;
    hooks->close = stub_conn;
    hooks->write = stub_write;
    hooks->read = stub_read;
    hooks->accept = stub_accept;
    hooks->can_read = stub_conn;
    hooks->wait = stub_wait;
    hooks->add_timer = stub_timer;
    hooks->remove_timer = stub_timer;
}

void zsock_init() {
    // Later calls keep the list: emptying it again would drop registered callbacks and leave their
    // entries unreleased.
    static bool first = true;
    if (first) {
        zsock.timer_count = 0;
        zsock.timer_list = nullptr;
        first = false;
    }
    zsock.new_connection = zsock_new_connection;
    zsock.free_connection = zsock_free_connection;
    zsock.set_lost_connection = zsock_set_lost_connection;
    zsock.write_simple = zsock_write_simple;
    zsock.read_simple = zsock_read_simple;
    zsock_install_sockets(&zsock);
    zsock_install_timers(&zsock);
}
