// The chat client: one channel on one server, over the socket layer.
#pragma once

#include <string>
#include <string_view>

#include "platform/zsock.h"

// The longest line the client takes from the server; the rest of a longer line is dropped.
#define IRC_LINE_MAX 2500
#define IRC_NICK_MAX 30

extern ip_connection irc_connection;
extern char irc_nick[IRC_NICK_MAX];
extern char irc_channel[100];

// Sends what waits in the queue and reads and handles at most one complete line from the server; it
// never waits on the server.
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
// The leaving sequence: the poll timer removed, QUIT sent, the connection closed and its address released.
void irc_quit(const char* reason);

// One line from the server, without its line end: answered, shown or dropped.
void irc_handle_line(const char* line);
// Sends the line with CR LF, or queues it behind what the socket has not taken yet; when the queue is
// full the server has stopped reading and the client leaves it with a message. A line that holds a line
// break itself is refused, so nothing from input can add a command of its own.
bool irc_send(const char* line);
// What may go on the wire as a nickname (1 to 9 letters, digits and "-[]\`^{|}_", no digit or '-'
// first) and as a channel ('#', '&' or '+' and up to 98 characters without blanks, commas or controls).
// The text as the chat window shows it: colour escapes doubled, control bytes as '?'.
std::string irc_shown(std::string_view text);
// The running module's name and version, "name a.b.c": the version answer and the leaving reason.
std::string irc_version_text();
bool irc_nick_valid(const char* nick);
bool irc_channel_valid(const char* channel);
// A sender that may be answered: a name of nickname characters, of any length.
bool irc_reply_target_valid(std::string_view sender);
