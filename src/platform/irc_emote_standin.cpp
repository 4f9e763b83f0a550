// Stand-in until the chat client is built: there is never a connection, so nothing is sent.
#include "platform/irc.h"

void irc_emote(const char*) {}
