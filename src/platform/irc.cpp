// The chat client.
#include "platform/irc.h"

// No chat connection exists yet: there is nothing to poll.
void irc_poll() {}
