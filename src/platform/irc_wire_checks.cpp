// What a nickname and a channel name typed by the player may be before they go on the wire.
#include <cctype>
#include <cstring>
#include <string_view>

#include "platform/irc.h"

static bool nick_char(char c, bool first) {
    if (std::isalpha(static_cast<unsigned char>(c)) || std::strchr("[]\\`^{|}_", c)) return c != '\0';
    return !first && (std::isdigit(static_cast<unsigned char>(c)) || c == '-');
}

static bool nick_shaped(std::string_view name) {
    if (name.empty()) return false;
    for (size_t i = 0; i < name.size(); i++)
        if (!nick_char(name[i], i == 0)) return false;
    return true;
}

bool irc_nick_valid(const char* nick) {
    return nick && std::strlen(nick) <= 9 && nick_shaped(nick);
}

// Servers allow longer nicknames than the 9 characters a typed one is held to.
bool irc_reply_target_valid(std::string_view sender) {
    return nick_shaped(sender);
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
