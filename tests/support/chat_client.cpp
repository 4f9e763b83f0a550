// The chat client as tests drive it.
#include "support/chat_client.h"

#include <poll.h>

#include "foundation/message_ring.h"
#include "platform/irc.h"
#include "platform/irc_settings.h"
#include "support/key_script.h"

// Drives the chat client through its global connection and reads the results from the message
// ring. Connecting comes first, then polling until a line turns up. Age 0 is the newest message,
// so counting the age down runs forward in time.
std::vector<std::string> chat_lines() {
    std::vector<std::string> out;
    for (int age = message_count() - 1; age >= 0; age--)
        if (message_type_at(age) == MESSAGE_CHAT) out.emplace_back(message_text_at(age));
    return out;
}

bool chat_connect_as(headless_backend& backend, int port, const std::string& nick) {
    irc_settings_set("127.0.0.1", port, "#vyre");
    // Typed ahead, so that the keys are waiting when irc_connect asks for the nickname.
    test_keys::type_keys(backend, nick + "{Return}");
    irc_connect();
    return irc_connection.connected;
}

// A poll adds at most one line's pieces, so the newest few messages are all a poll can have added.
static bool chat_recent_has(const std::string& text) {
    for (int age = 0; age < 8 && age < message_count(); age++)
        if (message_type_at(age) == MESSAGE_CHAT &&
            std::string(message_text_at(age)).find(text) != std::string::npos)
            return true;
    return false;
}

bool chat_poll_until(const std::string& text, int polls) {
    for (int i = 0; i < polls; i++) {
        if (chat_recent_has(text)) return true;
        if (!irc_connection.connected) return false;
        int before = message_count();
        irc_poll();
        // Waits up to 20 ms only when the poll added nothing and no data is ready, so a backlog is
        // read without delay.
        if (message_count() == before && irc_connection.connected && !zsock.can_read(&irc_connection)) {
            pollfd p{*irc_connection.socket, POLLIN, 0};
            ::poll(&p, 1, 20);
        }
    }
    // The last poll's message has not been looked at inside the loop.
    return chat_recent_has(text);
}
