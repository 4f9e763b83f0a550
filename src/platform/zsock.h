// The socket layer's operation record, its connection record and the timer list.
#pragma once

#include "foundation/types.h"

#define ZSOCK_TYPE_TCP 1
#define ZSOCK_TIMER_DELAY 100

struct ip_connection {
    s8 setup;
    s32 conn_ip;   // network byte order; 0 for a server
    s32 conn_port; // network byte order
    u8 conn_type;
    s8 connected;
    s32* socket; // the cell holding the descriptor, made by setup
    void (*on_lost)(ip_connection* conn);
    s8 server;
};

using timer_callback_fn = void (*)();

struct timer_callback {
    timer_callback_fn callback;
    timer_callback* next;
};

// The eighteen entries, in their order. Every entry the layer calls on itself goes through `zsock`, so
// a record a script installs is used throughout.
struct zsock_hooks {
    ip_connection* (*new_connection)();
    void (*free_connection)(ip_connection* conn);
    bool (*setup)(ip_connection* conn, const char* host, s32 port, byte type, byte server);
    bool (*unsetup)(ip_connection* conn);
    bool (*open)(ip_connection* conn);
    bool (*close)(ip_connection* conn);
    // length 0: the text's own length; the count sent is stored back.
    bool (*write)(ip_connection* conn, const char* data, s32* length);
    // length holds the buffer's room and receives the count read; raw: one receive, else one line.
    bool (*read)(ip_connection* conn, char* buffer, s32* length, byte raw);
    bool (*write_simple)(ip_connection* conn, const char* text);
    bool (*read_simple)(ip_connection* conn, char* buffer, s32 size);
    void (*(*set_lost_connection)(ip_connection* conn, void (*callback)(ip_connection*)))(ip_connection*);
    bool (*accept)(ip_connection* server, ip_connection* conn);
    bool (*can_read)(ip_connection* conn);
    bool (*wait)(ip_connection* conn, s32 seconds);
    s32 timer_count;
    timer_callback* timer_list; // newest first
    bool (*add_timer)(timer_callback_fn callback);
    bool (*remove_timer)(timer_callback_fn callback);
};

extern zsock_hooks zsock;

// Fills the operation record with the machine's sockets; the timer list is made empty on the first call.
void zsock_init();

// The do-nothing entries of a machine without sockets: network operations fail, timers are dropped.
void zsock_install_stubs(zsock_hooks* hooks);
// The POSIX socket entries (zsock_posix.cpp).
void zsock_install_sockets(zsock_hooks* hooks);
// The timer list's entries (zsock_timers.cpp).
void zsock_install_timers(zsock_hooks* hooks);
