// Stand-ins until the chat client is built.
#include "platform/irc.h"

#include "game/command_standin.h"

void irc_connect() { command_not_available("Chat"); }
void irc_chat() { command_not_available("Chat"); }
void irc_disconnect() { command_not_available("Chat"); }
