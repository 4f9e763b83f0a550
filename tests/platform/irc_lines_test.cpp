// The chat client's handling of server lines: what is shown in the chat messages and what is answered,
// with the malformed lines a hostile server may send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/message_ring.h"
#include "gamedata/game_modules.h"
#include "platform/irc.h"
#include "support/chat_client.h"
#include "support/shown_messages.h"

namespace {

// Feeds single raw server lines to irc_handle_line and compares two results: the chat lines shown,
// with their colour marks, and the bytes written back. The fixture swaps the socket's write hook
// for one that appends to this string, so no network is involved. Both results pile up from call
// to call, which is why the tables clear them before each row. The last tests go the other way and
// check what names and text from input may put on the wire.
std::string sent;
// Takes the whole text at once and reports its full length as written, so a caller never sees a
// partial write. The length passed in is ignored, so data must end in a zero byte.
bool record_write(ip_connection*, const char* data, s32* length) {
    sent += data;
    *length = s32(std::string(data).size());
    return true;
}

struct irc_lines : testing::Test {
    // Member initialisers run before SetUp, so these copies hold the hooks, module and version
    // from before the test values replace them.
    zsock_hooks saved = zsock;
    char* saved_module = game_module;
    // game_module points into this array while a test runs, so TearDown must put the old pointer
    // back before the fixture is destroyed.
    char module_name[8] = "Vyre";
    s32 saved_version[3] = {module_version[0], module_version[1], module_version[2]};
    void SetUp() override {
        shown_start();
        shown_clear();
        sent.clear();
        zsock.write = record_write;
        irc_connection = {};
        irc_connection.connected = TRUE;
        std::snprintf(irc_nick, sizeof irc_nick, "%s", "Hero");
        std::snprintf(irc_channel, sizeof irc_channel, "%s", "#vyre");
        game_module = module_name;
        module_version[0] = 1, module_version[1] = 2, module_version[2] = 3;
    }
    void TearDown() override {
        irc_connection = {};
        zsock = saved;
        game_module = saved_module;
        for (int i = 0; i < 3; i++)
            module_version[i] = saved_version[i];
        shown_stop();
    }
};

// An incoming NOTICE is neither shown nor answered. Since the answers to queries are themselves
// sent as NOTICE, two clients cannot go on answering each other without end.
TEST_F(irc_lines, the_parts_cases_show_and_answer_as_the_protocol_says) {
    struct row {
        std::string line;
        std::vector<std::string> shown;
        std::string answer;
    };
    const std::string text150(150, 'x');
    // Long talk is cut so that the visible part fits 80 columns, and later pieces keep the width
    // of the first: "<Bob> " takes 6 and leaves 74, so 150 characters give 74, 74 and 2. The marks
    // #y and #w are not counted. A name that starts with "_" loses that and the four characters
    // after it, so "_abcdBob" shows as "Bob".
    const row rows[] = {
        {":Bob!b@host PRIVMSG #vyre :hello", {"#y<Bob> #whello"}, ""},
        {":Bob!b@host PRIVMSG #vyre :" + text150,
         {"#y<Bob> #w" + std::string(74, 'x'), "#w" + std::string(74, 'x'), "#wxx"},
         ""},
        {":Bob!b@host PRIVMSG Hero :\001ACTION waves\001", {"* Bob waves"}, ""},
        {":Bob!b@host PRIVMSG Hero :\001PING 12345\001",
         {"*** PING request from Bob"},
         "NOTICE Bob :\001PING 12345\001\r\n"},
        {":Bob!b@host PRIVMSG Hero :\001NICK\001",
         {"*** NICK request from Bob"},
         "NOTICE Bob :\001NICK Hero\001\r\n"},
        {":Bob!b@host PRIVMSG Hero :\001VERSION\001",
         {"*** VERSION request from Bob"},
         "NOTICE Bob :\001VERSION Vyre 1.2.3\001\r\n"},
        {":Bob!b@host PRIVMSG #vyre :JOIN us", {"#y<Bob> #wJOIN us"}, ""},
        {":Bob!b@host JOIN :#vyre", {"Bob has entered the Chatroom"}, ""},
        {":Bob!b@host QUIT :Leaving", {"Bob has quit the Chatroom (Leaving)"}, ""},
        {"PING :irc.test.local",
         {"*** Recieved a PING request from server irc.test.local."},
         "PONG :irc.test.local\r\n"},
        {":irc.test.local 376 Hero :End of MOTD command", {}, ""},
        {":Bob!b@host NOTICE Hero :psst", {}, ""},
        {":Bob!b@host PART #vyre", {}, ""},
        {":_abcdBob!b@host PRIVMSG #vyre :hi", {"#y<Bob> #whi"}, ""},
        {":Bob!b@host PRIVMSG Hero :\001CLIENTINFO\001", {}, ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        shown_clear();
        sent.clear();
        irc_handle_line(r.line.c_str());
        EXPECT_EQ(chat_lines(), r.shown);
        EXPECT_EQ(sent, r.answer);
    }
}

// Each of these was read past its end (a short "_" prefix, "PING " alone, an ACTION or PING query
// without text or closing byte) or, for a long sender, cut into pieces of no width at all.
TEST_F(irc_lines, malformed_lines_are_held_to_the_line_they_came_in) {
    struct row {
        std::string line;
        std::vector<std::string> shown;
        std::string answer;
    };
    const std::string long_sender(80, 'n');
    // "PING" without its space is no ping, while "PING " is answered with an empty name. An ACTION
    // needs text but not its closing byte, and a PING query without a number still gets its
    // answer, with nothing after the space.
    const row rows[] = {
        {"", {}, ""},
        {":", {}, ""},
        {":x", {}, ""},
        {":_", {}, ""},
        {":_abc", {}, ""},
        {":_abcd", {}, ""},
        {":Bob", {}, ""},
        {":Bob!b@host", {}, ""},
        {":Bob!b@host PRIVMSG #vyre", {}, ""},
        {"PING ", {"*** Recieved a PING request from server ."}, "PONG \r\n"},
        {"PING", {}, ""},
        {":Bob!b@host PRIVMSG Hero :\001ACTION waves", {"* Bob waves"}, ""},
        {":Bob!b@host PRIVMSG Hero :\001ACTION\001", {}, ""},
        {":Bob!b@host PRIVMSG Hero :\001ACTION ", {}, ""},
        {":Bob!b@host PRIVMSG Hero :\001PING\001",
         {"*** PING request from Bob"},
         "NOTICE Bob :\001PING \001\r\n"},
        {":Bob!b@host PRIVMSG Hero :\001", {}, ""},
        {":Bob!b@host QUIT", {}, ""},
        {":" + long_sender + "!u@h PRIVMSG #vyre :hi", {"#y<" + long_sender.substr(0, 30) + "> #whi"}, ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        shown_clear();
        sent.clear();
        irc_handle_line(r.line.c_str());
        EXPECT_EQ(chat_lines(), r.shown);
        EXPECT_EQ(sent, r.answer);
    }
}

// A sender with spaces was answered with "NOTICE a b c", which goes to "a"; one of 2,400 characters
// cut the text into one-character lines; a comma or a channel's name sent the answer to others.
TEST_F(irc_lines, hostile_sender_names_misdirect_no_answer_and_keep_the_text_whole) {
    struct row {
        const char* what;
        std::string line;
        std::vector<std::string> shown;
        std::string answer;
    };
    const std::string huge(2400, 'n');
    const std::string cut(30, 'n');
    // The name is cut to 30 characters for show only; the NOTICE carries all 2,400, since a
    // shortened name would address someone else. With the cut name the prefix takes 33 columns and
    // leaves 47, so 100 characters come out as 47, 47 and 6. A comma or a leading # still shows
    // the request but gets no answer, while a name with spaces drops the line altogether.
    const row rows[] = {
        {"spaces", ":a b c!u@h PRIVMSG Hero :\001PING 1\001", {}, ""},
        {"spaces in talk", ":a b c!u@h PRIVMSG #vyre :hi", {}, ""},
        {"2,400 characters talking",
         ":" + huge + "!u@h PRIVMSG #vyre :" + std::string(100, 'x'),
         {"#y<" + cut + "> #w" + std::string(47, 'x'), "#w" + std::string(47, 'x'),
          "#w" + std::string(6, 'x')},
         ""},
        {"2,400 characters asking",
         ":" + huge + "!u@h PRIVMSG Hero :\001PING 7\001",
         {"*** PING request from " + cut},
         "NOTICE " + huge + " :\001PING 7\001\r\n"},
        {"2,400 characters arriving",
         ":" + huge + "!u@h JOIN :#vyre",
         {cut + " has entered the Chatroom"},
         ""},
        {"a comma", ":a,b!u@h PRIVMSG Hero :\001VERSION\001", {"*** VERSION request from a,b"}, ""},
        {"a channel", ":#vyre!u@h PRIVMSG Hero :\001NICK\001", {"*** NICK request from ##vyre"}, ""},
        {"no name", ":!u@h PRIVMSG Hero :\001PING 2\001", {"*** PING request from "}, ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        shown_clear();
        sent.clear();
        irc_handle_line(r.line.c_str());
        EXPECT_EQ(chat_lines(), r.shown);
        EXPECT_EQ(sent, r.answer);
    }
}

// Network text is text: a '#' from the server chose a colour and control bytes reached the terminal.
TEST_F(irc_lines, colour_escapes_controls_and_percent_signs_from_the_server_show_as_themselves) {
    // Each # is doubled, because a single one starts a colour code such as #w, and the escape and
    // bell bytes each become a question mark. The percent signs come through unchanged, so the
    // text was not expanded as a format.
    irc_handle_line(":B#r!u@h PRIVMSG #vyre :#r red %s %d \x1b[2J bell\x07");
    EXPECT_EQ(chat_lines(), (std::vector<std::string>{"#y<B##r> #w##r red %s %d ?[2J bell?"}));
}

TEST_F(irc_lines, nicknames_and_channels_from_input_are_checked_before_the_wire) {
    struct row {
        const char* name;
        bool nick, channel;
    };
    // No name in the table is good for both: the accepted channels begin with # or &, the accepted
    // nicknames with neither. Space and comma separate parts of an IRC command and a line break
    // ends it, so a name holding one could turn into further arguments or a second command.
    const row rows[] = {
        {"Hero", true, false},       {"a[b]_c-1", true, false},     {"", false, false},
        {"1abc", false, false},      {"toolongnick", false, false}, {"bad nick", false, false},
        {"x\r\nQUIT", false, false}, {"#vyre", false, true},        {"#", false, false},
        {"#a b", false, false},      {"#a,b", false, false},        {"#x\r\nQUIT :bye", false, false},
        {"&local", false, true},     {"vyre", true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(irc_nick_valid(r.name), r.nick);
        EXPECT_EQ(irc_channel_valid(r.name), r.channel);
    }
    // The text is refused whole; not even the part before the line break is sent.
    EXPECT_FALSE(irc_send("PRIVMSG #vyre :a\r\nQUIT :injected"));
    EXPECT_EQ(sent, "");
}

TEST_F(irc_lines, an_emote_is_sent_as_an_action_and_shown) {
    irc_emote("found the Phial");
    EXPECT_EQ(sent, "PRIVMSG #vyre :\001ACTION found the Phial\001\r\n");
    EXPECT_EQ(chat_lines(), (std::vector<std::string>{"* Hero found the Phial"}));
    irc_connection.connected = FALSE;
    sent.clear();
    irc_emote("nothing");
    EXPECT_EQ(sent, "");
}

} // namespace
