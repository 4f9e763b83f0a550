// Loopback sockets and the ngIRCd child process for the network tests.
#include "support/loopback_net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <thread>

extern char** environ;

using steady = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Port and address go into the structure in network byte order. Port 0 asks the kernel for a free
// port when the address is bound.
static sockaddr_in loopback_address(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
}

// Binds to port 0 and reads the number the kernel chose back with getsockname. On failure it
// returns -1 and leaves *port alone, so a caller's initial 0 stays. SOCK_CLOEXEC keeps the
// descriptor out of the spawned server, which would otherwise hold the port open.
static int bound_listener(int* port) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = loopback_address(0);
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 4) != 0) {
        ::close(s);
        return -1;
    }
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    *port = ntohs(a.sin_port);
    return s;
}

// The probing listener is closed before the number is returned, so another process can take the
// port in between; ngircd_server retries for that case. Returns 0 when no port could be bound.
int loopback_free_port() {
    int port = 0;
    int s = bound_listener(&port);
    if (s >= 0) ::close(s);
    return port;
}

int loopback_connect(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = loopback_address(port);
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return s;
    ::close(s);
    return -1;
}

// True also when the other end has hung up or the socket failed, since poll reports those too; the
// recv that follows then returns 0 or less and ends the caller's loop. A timeout gives false.
static bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

loopback_listener::loopback_listener() {
    fd = bound_listener(&port);
}

loopback_listener::~loopback_listener() {
    close_peer();
    if (fd >= 0) ::close(fd);
}

bool loopback_listener::accept_peer() {
    if (!readable(fd, 2000)) return false;
    peer = ::accept(fd, nullptr, nullptr);
    return peer >= 0;
}

// A stream socket may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
// closed peer into an error return instead of a SIGPIPE that would end the test program. Errors
// are not reported to the caller.
void loopback_listener::send(const std::string& bytes) const {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += size_t(n);
    }
}

void loopback_listener::close_peer() {
    if (peer >= 0) ::close(peer);
    // Resetting to -1 lets the destructor call this again without closing a descriptor number that
    // may since have been reused.
    peer = -1;
}

std::string loopback_listener::receive(std::chrono::milliseconds limit) {
    std::string got;
    auto deadline = steady::now() + limit;
    while (steady::now() < deadline) {
        int left =
            int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady::now()).count());
        if (!readable(peer, left)) break;
        char buf[4096];
        ssize_t n = ::recv(peer, buf, sizeof buf, 0);
        if (n <= 0) break;
        got.append(buf, size_t(n));
        // Once something came, what follows at once belongs to it.
        limit = 50ms;
        // The deadline only ever moves earlier. With a limit of 500 ms and a first chunk at 100 ms
        // it becomes 150 ms; a second chunk at 120 ms would give 170 ms, so 150 ms stays.
        deadline = std::min(deadline, steady::now() + limit);
    }
    return got;
}

line_client::line_client(int port) : fd(loopback_connect(port)) {}

line_client::~line_client() {
    if (fd >= 0) ::close(fd);
}

void line_client::send(const std::string& line) {
    std::string l = line + "\r\n";
    ::send(fd, l.data(), l.size(), MSG_NOSIGNAL);
}

// Lines already in the buffer are tested before the clock is looked at. Lines ahead of the match
// are consumed and lost to later calls, while those behind it stay: with "A\r\nB\r\nC" buffered, a
// search for B returns B and leaves "C", to be completed by the next recv. Tests must therefore
// expect lines in the order they arrive.
std::optional<std::string> line_client::expect(const std::function<bool(const std::string&)>& pred,
                                               std::chrono::milliseconds limit) {
    auto deadline = steady::now() + limit;
    for (;;) {
        for (size_t pos; (pos = buffer.find("\r\n")) != std::string::npos;) {
            std::string line = buffer.substr(0, pos);
            buffer.erase(0, pos + 2);
            // The server's token is sent back as it came: "PING :abc" is answered with "PONG
            // :abc". The line still goes to the predicate, so a test can wait for a PING.
            if (line.rfind("PING ", 0) == 0) send("PONG " + line.substr(5));
            if (pred(line)) return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - steady::now()).count();
        if (left <= 0 || !readable(fd, int(left))) return std::nullopt;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return std::nullopt;
        buffer.append(buf, size_t(n));
    }
}

std::optional<std::string> line_client::expect_has(const std::string& needle,
                                                   std::chrono::milliseconds limit) {
    return expect([&](const std::string& l) { return l.find(needle) != std::string::npos; }, limit);
}

// Numeric 376 ends the message of the day, which the MotdPhrase in the server's configuration
// provides. A refused nick never gets it, so the call then returns false after the default five
// seconds.
bool line_client::register_as(const std::string& nick) {
    send("NICK " + nick);
    send("USER " + nick + " 0 * :Test " + nick);
    return expect_has(" 376 " + nick + " ").has_value();
}

ngircd_server::ngircd_server() {
    // start() returning true means only that the program ran; pid tells whether it came up. A true
    // result with pid still unset skips the second path and goes round again with a new port,
    // while two false results end the loop at once.
    for (int attempt = 0; attempt < 5 && pid <= 0; attempt++)
        if (!start("ngircd") && !start("/usr/sbin/ngircd")) break;
}

// False when the program cannot be run at all; a server that did not come up is retried on a new port.
bool ngircd_server::start(const char* bin) {
    server_port = loopback_free_port();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the server is spawned to read it. IncludeDir names a folder of the fixture's own, so
    // the machine's settings are not mixed in.
    std::ofstream(dir.file("ngircd.conf"))
        << "[Global]\n Name = irc.test.local\n Info = loopback test server\n AdminInfo1 = test\n"
           " AdminInfo2 = test\n AdminEMail = test@localhost\n Listen = 127.0.0.1\n Ports = "
        << server_port
        << "\n MotdPhrase = test server\n[Limits]\n MaxConnectionsIP = 0\n MaxPenaltyTime = 0\n"
           " PingTimeout = 120\n PongTimeout = 20\n[Options]\n DNS = no\n Ident = no\n PAM = no\n"
           " IncludeDir = "
        << dir.path << "/conf.d\n";
    ::mkdir((dir.path + "/conf.d").c_str(), 0755);
    std::string conf = dir.file("ngircd.conf"), log = dir.file("ngircd.log");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Must come after the open of descriptor 1, because the actions run in order: standard error
    // then shares the log file.
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    const char* argv[] = {bin, "--nodaemon", "--passive", "--config", conf.c_str(), nullptr};
    pid_t child = -1;
    int rc = posix_spawnp(&child, bin, &fa, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return false;
    // Accepting a connection is the sign of readiness; the probing socket is closed at once and
    // the child is adopted by setting pid.
    for (auto t0 = steady::now(); steady::now() - t0 < 5s;) {
        if (int s = loopback_connect(server_port); s >= 0) {
            ::close(s);
            pid = child;
            return true;
        }
        // The child exited early, for instance because the port was taken, and is reaped here.
        // With pid still -1 the constructor tries again.
        if (::waitpid(child, nullptr, WNOHANG) == child) return true;
        std::this_thread::sleep_for(5ms);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return true;
}

// Runs before the members are destroyed, so the server has gone before its temporary folder does.
// After three seconds without an exit it is killed, and the last wait reaps it.
ngircd_server::~ngircd_server() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (auto t0 = steady::now(); steady::now() - t0 < 3s;) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(10ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}
