// The chat client's handling of one line from the server: keep-alives, talk, actions, queries, joins
// and quits. Everything read is held to the line it came in, and network text is shown as itself.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/colors.h"
#include "foundation/message_ring.h"
#include "gamedata/game_modules.h"
#include "interface/subwindows.h"
#include "platform/irc.h"

namespace {

void irc_show(const std::string& text, byte colour) {
    message_add(MESSAGE_CHAT, text.c_str(), colour);
}

// A sender's name as the chat shows it: a name longer than any server gives is cut, so it can neither
// fill the line nor squeeze the text into pieces of one character.
constexpr size_t IRC_SENDER_SHOWN = 30;

std::string irc_sender_shown(std::string_view sender) {
    return irc_shown(sender.substr(0, IRC_SENDER_SHOWN));
}

// Pieces of 77 less the shown sender's length characters, the first behind its own prefix.
void irc_show_wrapped(std::string_view sender, std::string_view text, const std::string& first,
                      const char* rest, byte colour) {
    size_t width = 77 - std::min(sender.size(), IRC_SENDER_SHOWN);
    for (size_t at = 0; at < text.size(); at += width)
        irc_show((at == 0 ? first : std::string(rest)) + irc_shown(text.substr(at, width)), colour);
    refresh_irc_window();
}

// Only a name a nickname could be gets an answer: anything else would send it to other targets or to
// none.
void irc_ctcp_reply(std::string_view sender, const std::string& body) {
    if (!irc_reply_target_valid(sender)) return;
    irc_send(("NOTICE " + std::string(sender) + " :\001" + body + "\001").c_str());
}

void irc_ctcp_notice(const char* what, std::string_view sender) {
    irc_show(std::string("*** ") + what + " request from " + irc_sender_shown(sender), TERM_L_GREEN);
    refresh_irc_window();
}

// A query's body: what follows "\1WORD" up to the closing "\1" or the line's end.
void irc_handle_ctcp(std::string_view sender, std::string_view body) {
    size_t close = body.find('\001');
    if (close != std::string_view::npos) body = body.substr(0, close);
    std::string_view word = body.substr(0, body.find(' '));
    std::string_view arg = word.size() < body.size() ? body.substr(word.size() + 1) : std::string_view{};
    if (word == "ACTION") {
        irc_show_wrapped(sender, arg, "* " + irc_sender_shown(sender) + " ", "", TERM_YELLOW);
    } else if (word == "PING") {
        irc_ctcp_notice("PING", sender);
        irc_ctcp_reply(sender, "PING " + std::string(arg));
    } else if (word == "NICK") {
        irc_ctcp_notice("NICK", sender);
        irc_ctcp_reply(sender, std::string("NICK ") + irc_nick);
    } else if (word == "VERSION") {
        irc_ctcp_notice("VERSION", sender);
        irc_ctcp_reply(sender, "VERSION " + irc_version_text());
    }
}

void irc_handle_privmsg(std::string_view sender, std::string_view params) {
    size_t colon = params.find(':');
    if (colon == std::string_view::npos) return;
    std::string_view text = params.substr(colon + 1);
    if (!text.empty() && text[0] == '\001') {
        irc_handle_ctcp(sender, text.substr(1));
        return;
    }
    irc_show_wrapped(sender, text, "#y<" + irc_sender_shown(sender) + "> #w", "#w", TERM_YELLOW);
}

void irc_handle_keepalive(std::string_view line) {
    std::string_view token = line.substr(5);
    std::string_view name = token.empty() || token[0] != ':' ? token : token.substr(1);
    irc_show("*** Recieved a PING request from server " + irc_shown(name) + ".", TERM_L_BLUE);
    refresh_irc_window();
    irc_send(("PONG " + std::string(token)).c_str());
}

} // namespace

// Nothing a server sends is acted on by the screen.
std::string irc_shown(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (c == '#')
            out += "##";
        else if (u < 0x20 || u == 0x7F)
            out += '?';
        else
            out += c;
    }
    return out;
}

void irc_handle_line(const char* raw) {
    std::string_view line(raw);
    if (line.substr(0, 5) == "PING ") {
        irc_handle_keepalive(line);
        return;
    }
    if (line.empty() || line[0] != ':') return;
    // The prefix ends at the first space, so a sender's name never holds one.
    size_t space = line.find(' ');
    if (space == std::string_view::npos) return;
    std::string_view prefix = line.substr(1, space - 1);
    if (!prefix.empty() && prefix[0] == '_') {
        if (prefix.size() < 5) return;
        prefix = prefix.substr(5);
    }
    size_t bang = prefix.find('!');
    if (bang == std::string_view::npos) return;
    std::string_view sender = prefix.substr(0, bang);
    std::string_view rest = line.substr(space + 1);
    std::string_view command = rest.substr(0, rest.find(' '));
    std::string_view params = rest.substr(command.size());
    if (command == "PRIVMSG") {
        irc_handle_privmsg(sender, params);
    } else if (command == "JOIN") {
        irc_show(irc_sender_shown(sender) + " has entered the Chatroom", TERM_YELLOW);
        refresh_irc_window();
    } else if (command == "QUIT") {
        size_t colon = params.find(':');
        if (colon == std::string_view::npos) return;
        irc_show(irc_sender_shown(sender) + " has quit the Chatroom (" + irc_shown(params.substr(colon + 1)) +
                     ")",
                 TERM_YELLOW);
        refresh_irc_window();
    }
}
