// The socket layer over POSIX TCP sockets.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/memory.h"
#include "platform/zsock.h"

static int conn_fd(const ip_connection* conn) {
    return conn->socket ? *conn->socket : -1;
}

// The first IPv4 address of the host, in network byte order; false when the name does not resolve.
static bool zsock_resolve(const char* host, s32* ip) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (!host || getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return false;
    *ip = static_cast<s32>(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return true;
}

// A record that still holds a descriptor cell keeps it: a second cell would leave the first, and the
// descriptor in it, behind.
static bool posix_setup(ip_connection* conn, const char* host, s32 port, byte type, byte server) {
    if (!conn || conn->setup || conn->socket) return false;
    s32 ip = 0;
    if (!server && !zsock_resolve(host, &ip)) return false;
    conn->socket = static_cast<s32*>(mem_acquire(sizeof(s32)));
    *conn->socket = -1; // no descriptor until open
    conn->conn_ip = ip;
    conn->conn_type = type;
    conn->conn_port = static_cast<s32>(htons(static_cast<u16>(port)));
    conn->setup = TRUE;
    conn->server = server ? TRUE : FALSE;
    conn->on_lost = nullptr;
    return true;
}

static bool posix_unsetup(ip_connection* conn) {
    if (!conn || !conn->setup || !conn->socket) return false;
    if (conn->connected) zsock.close(conn);
    mem_release(conn->socket, sizeof(s32));
    conn->socket = nullptr;
    conn->setup = FALSE;
    return true;
}

// A server listens on the loopback address alone, whatever conn_ip says: nothing outside this machine
// reaches a port a script opened.
static sockaddr_in posix_address(const ip_connection* conn) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = static_cast<in_port_t>(conn->conn_port);
    addr.sin_addr.s_addr = conn->server ? htonl(INADDR_LOOPBACK) : static_cast<in_addr_t>(conn->conn_ip);
    return addr;
}

// A connect that no answer ends (a host that drops the request) gives up after this long.
static constexpr int ZSOCK_CONNECT_WAIT_MS = 10000;

static bool posix_connect(int fd, const sockaddr* sa, socklen_t len) {
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return false;
    bool ok = connect(fd, sa, len) == 0;
    if (!ok && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        ok = poll(&p, 1, ZSOCK_CONNECT_WAIT_MS) == 1 &&
             getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    return fcntl(fd, F_SETFL, flags) == 0 && ok;
}

static bool posix_open(ip_connection* conn) {
    if (!conn || !conn->setup || !conn->socket || conn->connected) return false;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in addr = posix_address(conn);
    auto* sa = reinterpret_cast<sockaddr*>(&addr);
    bool ok;
    if (conn->server) {
        int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        ok = bind(fd, sa, sizeof addr) == 0 && listen(fd, 10) == 0;
    } else {
        ok = posix_connect(fd, sa, sizeof addr);
    }
    if (!ok) {
        ::close(fd);
        return false;
    }
    *conn->socket = fd;
    conn->connected = TRUE;
    return true;
}

// Closes only the descriptor the record's cell holds: a record without one closes nothing.
static bool posix_close(ip_connection* conn) {
    if (!conn || !conn->connected) return false;
    int fd = conn_fd(conn);
    if (fd >= 0) ::close(fd);
    if (conn->socket) *conn->socket = -1;
    conn->connected = FALSE;
    return true;
}

static void posix_lost(ip_connection* conn) {
    if (conn->on_lost) conn->on_lost(conn);
    zsock.close(conn);
}

// Sends what the socket takes now and never waits: a peer that stops reading must not hold the game.
// The count sent is stored back; a full socket that took nothing gives FALSE and keeps the connection,
// so only a real failure counts as lost. MSG_NOSIGNAL turns a closed peer into an error here instead of
// a signal that ends the program.
static bool posix_write(ip_connection* conn, const char* data, s32* length) {
    if (!conn || !conn->connected || !data || !length) return false;
    size_t count = *length > 0 ? static_cast<size_t>(*length) : std::strlen(data);
    *length = 0;
    if (count == 0) return false;
    size_t sent = 0;
    bool full = false;
    while (sent < count) {
        ssize_t n = send(conn_fd(conn), data + sent, count - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) full = true;
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    *length = static_cast<s32>(sent);
    if (sent > 0) return true;
    if (!full) posix_lost(conn);
    return false;
}

// One receive; 0 or less (EINTR aside) means the peer is gone.
static ssize_t posix_receive(ip_connection* conn, char* into, size_t room) {
    for (;;) {
        ssize_t n = recv(conn_fd(conn), into, room, 0);
        if (n < 0 && errno == EINTR) continue;
        return n;
    }
}

static bool posix_read_line(ip_connection* conn, char* buffer, s32* length) {
    s32 stored = 0;
    while (stored < *length - 1 && zsock.can_read(conn)) {
        char c;
        if (posix_receive(conn, &c, 1) <= 0) {
            buffer[stored] = '\0';
            *length = stored;
            posix_lost(conn);
            return false;
        }
        if (c == '\r') continue;
        if (c == '\n') break;
        buffer[stored++] = c;
    }
    buffer[stored] = '\0';
    *length = stored;
    return true;
}

static bool posix_read(ip_connection* conn, char* buffer, s32* length, byte raw) {
    if (!conn || !conn->connected || !buffer || !length || *length <= 0) return false;
    if (!raw) return posix_read_line(conn, buffer, length);
    ssize_t n = posix_receive(conn, buffer, static_cast<size_t>(*length));
    *length = n > 0 ? static_cast<s32>(n) : 0;
    if (n > 0) return true;
    posix_lost(conn);
    return false;
}

static bool posix_readable(const ip_connection* conn, int timeout_ms) {
    pollfd p{conn_fd(conn), POLLIN, 0};
    for (;;) {
        int n = poll(&p, 1, timeout_ms);
        if (n < 0 && errno == EINTR) continue;
        return n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
    }
}

static bool posix_can_read(ip_connection* conn) {
    return conn && conn->connected && posix_readable(conn, 0);
}

static bool posix_wait(ip_connection* conn, s32 seconds) {
    if (!conn || !conn->connected) return false;
    s32 s = seconds < 0 ? 0 : seconds > 3600 ? 3600 : seconds;
    return posix_readable(conn, s * 1000);
}

// Takes a client only when one is waiting, so the game never blocks on an empty queue.
static bool posix_accept(ip_connection* server, ip_connection* conn) {
    if (!server || !conn || !server->server || !server->connected) return false;
    if (!posix_readable(server, 0)) return false;
    int fd = ::accept4(conn_fd(server), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return false;
    if (!zsock.setup(conn, "127.0.0.1", 0, ZSOCK_TYPE_TCP, FALSE) || !conn->socket) {
        ::close(fd);
        return false;
    }
    *conn->socket = fd;
    conn->connected = TRUE;
    return true;
}

void zsock_install_sockets(zsock_hooks* hooks) {
    hooks->setup = posix_setup;
    hooks->unsetup = posix_unsetup;
    hooks->open = posix_open;
    hooks->close = posix_close;
    hooks->write = posix_write;
    hooks->read = posix_read;
    hooks->accept = posix_accept;
    hooks->can_read = posix_can_read;
    hooks->wait = posix_wait;
}
