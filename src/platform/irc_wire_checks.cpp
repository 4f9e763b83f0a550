// What a nickname and a channel name typed by the player may be before they go on the wire.
#include <cctype>
#include <cstring>

#include "platform/irc.h"

static bool nick_char(char c, bool first) {
    if (std::isalpha(static_cast<unsigned char>(c)) || std::strchr("[]\\`^{|}_", c)) return c != '\0';
    return !first && (std::isdigit(static_cast<unsigned char>(c)) || c == '-');
}

bool irc_nick_valid(const char* nick) {
    if (!nick || !nick[0] || std::strlen(nick) > 9) return false;
    for (const char* p = nick; *p; p++)
        if (!nick_char(*p, p == nick)) return false;
    return true;
}

bool irc_channel_valid(const char* channel) {
    if (!channel || !std::strchr("#&+", channel[0]) || !channel[0]) return false;
    size_t n = std::strlen(channel);
    if (n < 2 || n > 99) return false;
    for (const char* p = channel; *p; p++) {
        auto u = static_cast<unsigned char>(*p);
        if (u <= 0x20 || u == ',' || u == 0x07 || u == 0x7F) return false;
    }
    return true;
}
