// Stand-in until the chat client is built: no connection is ever made, so there is nothing to leave.
#include "platform/irc.h"

void irc_disconnect_reason(const char*, int) {}
