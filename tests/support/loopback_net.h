// Loopback networking for tests: a listening socket of the test's own, a raw line client, and Debian's
// ngIRCd started in a temporary folder on a free port. Every wait is bounded.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

// A port on 127.0.0.1 that was free a moment ago.
int loopback_free_port();
// A connected socket to 127.0.0.1:port, or -1.
int loopback_connect(int port);

// A listening socket on 127.0.0.1 with a port of its own; accept() takes one client.
struct loopback_listener {
    int fd = -1;
    int port = 0;
    int peer = -1; // the accepted client
    loopback_listener();
    ~loopback_listener();
    loopback_listener(const loopback_listener&) = delete;
    loopback_listener& operator=(const loopback_listener&) = delete;
    // Waits up to two seconds for a client.
    bool accept_peer();
    void send(const std::string& bytes) const;
    void close_peer();
    // What the client sent within the time, as far as it has come.
    std::string receive(std::chrono::milliseconds limit = std::chrono::milliseconds(500));
};

// A raw line client, as a second chat user.
class line_client {
  public:
    explicit line_client(int port);
    ~line_client();
    line_client(const line_client&) = delete;
    line_client& operator=(const line_client&) = delete;
    bool connected() const { return fd >= 0; }
    void send(const std::string& line);
    // Lines until one matches (returned) or the limit passes; server PINGs are answered on the way.
    std::optional<std::string> expect(const std::function<bool(const std::string&)>& pred,
                                      std::chrono::milliseconds limit = std::chrono::seconds(5));
    std::optional<std::string> expect_has(const std::string& needle,
                                          std::chrono::milliseconds limit = std::chrono::seconds(5));
    // NICK and USER, then waits for the end of the welcome.
    bool register_as(const std::string& nick);

  private:
    int fd = -1;
    std::string buffer;
};

// Debian's ngIRCd on a free loopback port, with a configuration of the test's own; stopped and its
// folder removed at the end.
class ngircd_server {
  public:
    ngircd_server();
    ~ngircd_server();
    ngircd_server(const ngircd_server&) = delete;
    ngircd_server& operator=(const ngircd_server&) = delete;
    bool ok() const { return pid > 0; }
    int port() const { return server_port; }

  private:
    temp_dir dir;
    int server_port = 0;
    pid_t pid = -1;
    bool start(const char* bin);
};

// Skips the test without ngIRCd, except under CI, where a missing server fails it.
#define REQUIRE_NGIRCD(server)                                                                               \
    do {                                                                                                     \
        if (!(server).ok()) {                                                                                \
            if (std::getenv("CI")) FAIL() << "ngircd did not start (scripts/setup.sh installs it)";          \
            GTEST_SKIP() << "ngircd is not installed (scripts/setup.sh installs it)";                        \
        }                                                                                                    \
    } while (0)
