// The chat client's entry points that the front end's event pumps call.
#pragma once

// Reads and handles whatever the chat server sent since the last poll.
void irc_poll();

// The chat commands: connect and join with a nickname, say a line, leave.
void irc_connect();
void irc_chat();
void irc_disconnect();
// Leaves the channel with the reason as the quit text, saying "Disconnected from IRC" when show is not 0;
// nothing when not connected.
void irc_disconnect_reason(const char* reason, int show);
// Sends the text as an action to the channel and echoes it to the chat messages; nothing when not
// connected.
void irc_emote(const char* text);
