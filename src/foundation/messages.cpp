// Messages for the player, until the top line and the message ring exist.
#include "foundation/messages.h"

#include "foundation/exits.h"

// The message ring comes with its own unit: until then a message goes to the log.
void cmsg_print(byte /*colour*/, const char* text) {
    if (text) log_line(text);
}
