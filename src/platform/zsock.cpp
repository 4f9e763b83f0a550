// The socket layer's operation record.
#include "platform/zsock.h"

// No network yet: reading finds nothing, as the stubs of a machine without sockets do.
static bool zsock_stub_read(ip_connection*, char*, s32*, byte) {
    return false;
}

zsock_hooks zsock = {zsock_stub_read};

void zsock_init() {
    zsock.read = zsock_stub_read;
}
