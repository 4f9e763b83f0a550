// The chat client against Debian's ngIRCd on loopback, with a second user of the test's own: talk,
// actions, channel changes, queries, arrivals and departures, and leaving.
#include <gtest/gtest.h>

#include <string>

#include "foundation/message_ring.h"
#include "gamedata/game_modules.h"
#include "foundation/term.h"
#include "interface/subwindows.h"
#include "interface/window_flags.h"
#include "platform/irc.h"
#include "player/pending_work.h"
#include "support/chat_client.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/loopback_net.h"
#include "support/shown_messages.h"

namespace {

// Runs the chat client against a chat server on loopback, with a second user, bob, as the witness
// at the other end. What the hero types goes through the key queue into irc_chat and is checked by
// what bob receives; what bob sends is checked by polling the client until the text shows in the
// chat. Whoever must see an arrival has to be in the channel first, so the order of the two
// connections differs between tests. The client's connection is global, so TearDown closes it
// while the session and server members still exist.
struct irc_server : testing::Test {
    ngircd_server server;
    headless_session session;
    void SetUp() override {
        zsock_init();
        shown_start();
        shown_clear();
    }
    void TearDown() override {
        irc_disconnect_reason("test over", 0);
        shown_stop();
    }
    // The second user, in the channel before the hero says anything.
    void join_second(line_client& bob, const char* channel = "#vyre") {
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(bob.connected());
        ASSERT_TRUE(bob.register_as("bob"));
        bob.send(std::string("JOIN ") + channel);
        // Numeric 366 ends the list of names a server sends after a JOIN, so seeing it proves that
        // bob is in the channel. Without this wait the hero's first words could pass before bob is
        // there to hear them.
        ASSERT_TRUE(bob.expect_has(" 366 bob "));
    }
    void say(const std::string& line) {
        // The whole line and its Return are queued before irc_chat runs, since it reads them as
        // its input.
        test_keys::type_keys(session.backend, line + "{Return}");
        irc_chat();
    }
};

TEST_F(irc_server, the_hero_talks_acts_and_changes_channel_and_the_other_user_hears_it) {
    REQUIRE_NGIRCD(server);
    line_client bob(server.port());
    join_second(bob);
    ASSERT_TRUE(chat_connect_as(session.backend, server.port(), "Hero"));
    ASSERT_TRUE(bob.expect_has(":Hero!~vyre@127.0.0.1 JOIN :#vyre"));
    // On the wire the text stays as typed; on the screen the # is doubled so that it does not
    // start a colour.
    say("hello #all 100%");
    EXPECT_TRUE(bob.expect_has("PRIVMSG #vyre :hello #all 100%"));
    EXPECT_EQ(chat_lines().back(), "<Hero> #whello ##all 100%");
    say("/me waves");
    EXPECT_TRUE(bob.expect_has("PRIVMSG #vyre :\001ACTION waves\001"));
    EXPECT_EQ(chat_lines().back(), "* Hero waves");
    say("/join #other");
    EXPECT_TRUE(bob.expect_has(":Hero!~vyre@127.0.0.1 PART #vyre"));
    EXPECT_STREQ(irc_channel, "#other");
    say("/join #bad name");
    EXPECT_STREQ(irc_channel, "#other") << "a channel that cannot go on the wire is refused";
}

TEST_F(irc_server, the_other_users_talk_action_arrival_and_departure_show_in_the_chat) {
    REQUIRE_NGIRCD(server);
    ASSERT_TRUE(chat_connect_as(session.backend, server.port(), "Hero"));
    line_client bob(server.port());
    join_second(bob);
    EXPECT_TRUE(chat_poll_until("bob has entered the Chatroom"));
    bob.send("PRIVMSG #vyre :hi hero");
    EXPECT_TRUE(chat_poll_until("#y<bob> #whi hero"));
    bob.send("PRIVMSG #vyre :\001ACTION bows\001");
    EXPECT_TRUE(chat_poll_until("* bob bows"));
    bob.send("QUIT :gone home");
    EXPECT_TRUE(chat_poll_until("bob has quit the Chatroom (\"gone home\")"));
    window_flag[1] |= PW_IRC;
    // Term_set_size works on the selected terminal, so window 1 is selected for it and the main
    // one is put back before drawing.
    Term_select(session.term(1));
    Term_set_size(50, 6);
    Term_select(session.term(0));
    refresh_irc_window();
    std::string text = screen_text(session.backend, 1);
    text.erase(text.find_last_not_of('\n') + 1);
    check_golden_in("chat", "second_user_in_chat_window", text);
    window_flag[1] &= ~PW_IRC;
}

TEST_F(irc_server, queries_are_answered_to_the_asker) {
    REQUIRE_NGIRCD(server);
    ASSERT_TRUE(chat_connect_as(session.backend, server.port(), "Hero"));
    line_client bob(server.port());
    join_second(bob);
    struct row {
        const char* query;
        std::string answer;
    };
    const row rows[] = {
        {"\001PING 12345\001", "NOTICE bob :\001PING 12345\001"},
        {"\001VERSION\001", "NOTICE bob :\001VERSION " + irc_version_text() + "\001"},
        {"\001NICK\001", "NOTICE bob :\001NICK Hero\001"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.answer);
        bob.send(std::string("PRIVMSG Hero :") + r.query);
        // Takes the query's name out of its bytes: past the leading \001 and up to the first space
        // or \001, so "\001PING 12345\001" gives "PING".
        std::string word =
            std::string(r.query + 1).substr(0, std::string(r.query + 1).find_first_of(" \001"));
        EXPECT_TRUE(chat_poll_until("*** " + word + " request from bob"));
        EXPECT_TRUE(bob.expect_has(r.answer));
    }
}

TEST_F(irc_server, disconnecting_and_the_games_end_leave_the_channel) {
    REQUIRE_NGIRCD(server);
    line_client bob(server.port());
    join_second(bob);
    ASSERT_TRUE(chat_connect_as(session.backend, server.port(), "Hero"));
    irc_disconnect();
    EXPECT_TRUE(bob.expect_has(":Hero!~vyre@127.0.0.1 QUIT :\"" + irc_version_text() + "\""));
    EXPECT_EQ(shown().back(), "Disconnected from IRC");
    EXPECT_FALSE(irc_connection.setup);
    EXPECT_EQ(zsock.timer_count, 0);
    // Connecting again shows that the first disconnection left nothing behind that blocks a new
    // one. This time the reason passed in becomes the quit text, and the usual message is not the
    // last one shown.
    ASSERT_TRUE(chat_connect_as(session.backend, server.port(), "Hero"));
    irc_disconnect_reason("Killed by a cave orc", 0);
    EXPECT_TRUE(bob.expect_has("QUIT :\"Killed by a cave orc\""));
    EXPECT_NE(shown().back(), "Disconnected from IRC");
}

TEST_F(irc_server, a_nickname_that_cannot_go_on_the_wire_makes_no_connection) {
    REQUIRE_NGIRCD(server);
    EXPECT_FALSE(chat_connect_as(session.backend, server.port(), "bad nick"));
    EXPECT_EQ(shown().back(), "That nickname cannot be used on IRC.");
    EXPECT_FALSE(irc_connection.setup);
}

} // namespace
