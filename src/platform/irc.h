// The chat client's entry points that the front end's event pumps call.
#pragma once

// Reads and handles whatever the chat server sent since the last poll.
void irc_poll();
