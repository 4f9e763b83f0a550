// The socket layer's operation record and its connection record.
#pragma once

#include "foundation/types.h"

struct ip_connection {
    s8 setup;
    s32 conn_ip;
    s32 conn_port;
    u8 conn_type;
    s8 connected;
    s32* socket;
    void (*on_lost)(ip_connection* conn);
    s8 server;
};

// The other entries (connections, writing, the timer list) come with the socket layer.
struct zsock_hooks {
    // Reads into buffer; length holds the buffer's room and receives the count read; raw: one receive.
    bool (*read)(ip_connection* conn, char* buffer, s32* length, byte raw);
};

extern zsock_hooks zsock;

// Fills the operation record: the machine's sockets when it has them, else stubs that find nothing.
void zsock_init();
