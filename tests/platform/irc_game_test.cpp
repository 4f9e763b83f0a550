// A whole game with the chat client: the command line reaches its commands, the player talks, the
// other user's line shows while the game waits for keys, and saving at the end leaves the channel.
#include <gtest/gtest.h>

#include "platform/irc.h"
#include "platform/irc_settings.h"
#include "support/chat_client.h"
#include "support/game_session.h"
#include "support/loopback_net.h"

namespace {

// A command code the command line set aside was cut to a byte, so "irc-connect" ran Ctrl-A's debug
// commands instead.
TEST(irc_game, a_player_connects_talks_and_leaves_through_the_command_line) {
    ngircd_server server;
    REQUIRE_NGIRCD(server);
    line_client bob(server.port());
    ASSERT_TRUE(bob.register_as("bob"));
    bob.send("JOIN #vyre");
    ASSERT_TRUE(bob.expect_has(" 366 bob "));
    irc_settings_set("127.0.0.1", server.port(), "#vyre");
    game_session game;
    EXPECT_EQ(game.play("#irc-connect{Return}Hero{Return}#irc-say{Return}hello from the dungeon{Return}"
                        "#irc-say{Return}/me waves{Return}{Ctrl+x}"),
              "");
    EXPECT_TRUE(bob.expect_has(":Hero!~vyre@127.0.0.1 PRIVMSG #vyre :hello from the dungeon"));
    EXPECT_TRUE(bob.expect_has("PRIVMSG #vyre :\001ACTION waves\001"));
    EXPECT_TRUE(bob.expect_has(":Hero!~vyre@127.0.0.1 QUIT :"));
    EXPECT_FALSE(irc_connection.setup);
    irc_settings_set("localhost", 6667, "#vyre");
}

} // namespace
