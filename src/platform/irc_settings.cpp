// The chat server's settings and their defaults.
#include "platform/irc_settings.h"

#include <cstdio>

static irc_server_settings settings = {
    .host = "localhost",
    .port = 6667,
    .channel = "#vyre",
};

// The reference is to the live settings, so one that is held also shows later irc_settings_set
// calls.
const irc_server_settings& irc_settings() {
    return settings;
}

// A null host or channel leaves that setting as it is.
void irc_settings_set(const char* host, s32 port, const char* channel) {
    if (host) std::snprintf(settings.host, sizeof settings.host, "%s", host);
    if (port >= 1 && port <= 65535) settings.port = port;
    if (channel) std::snprintf(settings.channel, sizeof settings.channel, "%s", channel);
}
