// The chat server the client connects to: host, port and channel, from the settings file's global
// section, with the built-in defaults until it fills them.
#pragma once

#include "foundation/types.h"

#define IRC_HOST_MAX 256
#define IRC_CHANNEL_MAX 100

struct irc_server_settings {
    char host[IRC_HOST_MAX];
    s32 port;
    char channel[IRC_CHANNEL_MAX];
};

const irc_server_settings& irc_settings();
// Texts too long for their buffers are cut; a port outside 1..65535 keeps the one before.
void irc_settings_set(const char* host, s32 port, const char* channel);
