// The chat client's commands: connecting, saying, acting, leaving, and the poll of the server's lines.
#include "platform/irc.h"

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "foundation/colors.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "gamedata/game_modules.h"
#include "interface/subwindows.h"
#include "platform/irc_line_reader.h"
#include "platform/irc_send_queue.h"
#include "platform/irc_settings.h"

ip_connection irc_connection = {};
char irc_nick[IRC_NICK_MAX] = "";
char irc_channel[100] = "";

// The first server line is waited for this long at most while connecting.
static constexpr s32 IRC_CONNECT_WAIT_SECONDS = 10;

static irc_line_reader irc_reader = {};
static bool irc_timer_installed = false;

// The default nickname's number: drawn apart from the game's generator, whose draws decide the game.
static int irc_nick_number() {
    static std::minstd_rand generator{std::random_device{}()};
    return int(generator() % 999) + 1;
}

std::string irc_version_text() {
    return std::string(game_module ? game_module : "") + " " + std::to_string(module_version[0]) + "." +
           std::to_string(module_version[1]) + "." + std::to_string(module_version[2]);
}

// A connection the server dropped stays set up, its poll timer installed: both are undone before the
// record is used again.
static void irc_release() {
    if (irc_timer_installed) zsock.remove_timer(irc_poll);
    irc_timer_installed = false;
    if (irc_connection.connected) zsock.close(&irc_connection);
    if (irc_connection.setup) zsock.unsetup(&irc_connection);
    irc_reader_reset(&irc_reader);
    irc_queue_clear();
}

static void irc_stopped_reading() {
    irc_release();
    cmsg_print(TERM_L_RED, "The IRC server is not reading: disconnected from IRC");
}

bool irc_send(const char* line) {
    if (!line || std::strpbrk(line, "\r\n")) return false;
    switch (irc_queue_send(&irc_connection, std::string(line) + "\r\n")) {
    case irc_queue_result::taken:
        return true;
    case irc_queue_result::full:
        if (irc_connection.connected) irc_stopped_reading();
        return false;
    case irc_queue_result::lost:
        break;
    }
    return false;
}

static void irc_connect_failed() {
    irc_release();
    cmsg_print(TERM_L_RED, "Could not connect to IRC");
}

// The server's first line, or its end: a refused or silent server is a failed connection.
static bool irc_first_line() {
    if (!zsock.wait(&irc_connection, IRC_CONNECT_WAIT_SECONDS)) return false;
    char line[IRC_LINE_MAX + 1];
    if (irc_reader_next(&irc_reader, &irc_connection, line)) irc_handle_line(line);
    return irc_connection.connected;
}

void irc_connect() {
    if (irc_connection.connected) return;
    irc_release();
    std::snprintf(irc_channel, sizeof irc_channel, "%s", irc_settings().channel);
    std::snprintf(irc_nick, sizeof irc_nick, "Dummy_%03d", irc_nick_number());
    if (!get_string("Enter Nickname: ", irc_nick, 10)) return;
    if (!irc_nick_valid(irc_nick)) {
        msg_print("That nickname cannot be used on IRC.");
        return;
    }
    const irc_server_settings& s = irc_settings();
    if (!zsock.setup(&irc_connection, s.host, s.port, ZSOCK_TYPE_TCP, FALSE) ||
        !zsock.open(&irc_connection)) {
        irc_connect_failed();
        return;
    }
    irc_send((std::string("NICK ") + irc_nick).c_str());
    irc_send(("USER vyre 0 *BIRC :" + irc_version_text() + " User").c_str());
    if (!irc_first_line()) {
        irc_connect_failed();
        return;
    }
    irc_send((std::string("JOIN ") + irc_channel).c_str());
    cmsg_print(TERM_L_GREEN, "Connected to IRC");
    irc_timer_installed = zsock.add_timer(irc_poll);
}

static void irc_say(const char* text) {
    if (!irc_send((std::string("PRIVMSG ") + irc_channel + " :" + text).c_str())) return;
    std::string shown = "<" + irc_shown(irc_nick) + "> #w" + irc_shown(text);
    message_add(MESSAGE_CHAT, shown.c_str(), TERM_L_BLUE);
    refresh_irc_window();
}

static void irc_join(const char* channel) {
    if (!irc_channel_valid(channel)) {
        msg_print("That channel name cannot be used on IRC.");
        return;
    }
    irc_send((std::string("PART ") + irc_channel).c_str());
    std::snprintf(irc_channel, sizeof irc_channel, "%s", channel);
    irc_send((std::string("JOIN ") + irc_channel).c_str());
}

// A connection the server ended stays set up until the player leaves: the chat says so rather than
// take a line that cannot go anywhere.
static bool irc_connection_lost() {
    if (irc_connection.connected || !irc_connection.setup) return false;
    msg_print("The connection to the IRC server has been lost.");
    return true;
}

// The lines that have come already, a bounded number of them, so that a close behind them is seen.
static void irc_take_waiting_lines() {
    for (int i = 0; i < 100 && irc_connection.connected && zsock.can_read(&irc_connection); i++)
        irc_poll();
}

void irc_chat() {
    irc_take_waiting_lines();
    if (irc_connection_lost() || !irc_connection.connected) return;
    char line[80] = "";
    if (!get_string("Say: ", line, 79) || !line[0]) return;
    if (std::strncmp(line, "/me ", 4) == 0)
        irc_emote(line + 4);
    else if (std::strncmp(line, "/join ", 6) == 0 && line[6])
        irc_join(line + 6);
    else
        irc_say(line);
    irc_connection_lost();
}

void irc_emote(const char* text) {
    if (!irc_connection.connected || !text) return;
    std::string line = std::string("PRIVMSG ") + irc_channel + " :\001ACTION " + text + "\001";
    if (!irc_send(line.c_str())) return;
    std::string shown = "* " + irc_shown(irc_nick) + " " + irc_shown(text);
    message_add(MESSAGE_CHAT, shown.c_str(), TERM_YELLOW);
    refresh_irc_window();
}

void irc_quit(const char* reason) {
    if (irc_timer_installed) zsock.remove_timer(irc_poll);
    irc_timer_installed = false;
    std::string line = std::string("QUIT :") + (reason ? reason : "");
    // A server that has stopped reading gets no leaving line: the close tells it.
    if (!std::strpbrk(line.c_str(), "\r\n")) irc_queue_send(&irc_connection, line + "\r\n");
    irc_release();
}

void irc_disconnect_reason(const char* reason, int show) {
    if (!irc_connection.connected) {
        irc_release();
        return;
    }
    irc_quit(reason);
    if (show) cmsg_print(TERM_L_RED, "Disconnected from IRC");
}

void irc_disconnect() {
    irc_disconnect_reason(irc_version_text().c_str(), 1);
}

void irc_poll() {
    if (!irc_connection.connected) return;
    if (irc_queue_flush(&irc_connection) == irc_queue_result::lost) return;
    char line[IRC_LINE_MAX + 1];
    if (irc_reader_next(&irc_reader, &irc_connection, line)) irc_handle_line(line);
}
