// Messages for the player, until the top line and the message ring exist.
#include "foundation/messages.h"

#include "foundation/exits.h"
#include "foundation/format.h"

// The message ring comes with its own unit: until then a message goes to the log.
void cmsg_print(byte /*colour*/, const char* text) {
    if (text) log_line(text);
}

void vcmsg_printf(byte colour, const char* fmt, arg_list args) {
    char buf[1024];
    vformat_into(buf, sizeof buf, fmt, args);
    cmsg_print(colour, buf);
}

void msg_print(const char* text) {
    cmsg_print(TERM_WHITE, text);
}

// The message ring comes with its own unit: until then a recorded message goes to the log.
void message_add(int /*type*/, const char* text, byte /*colour*/) {
    if (text) log_line(text);
}
