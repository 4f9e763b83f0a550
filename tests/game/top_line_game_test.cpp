// The top line in whole headless games on the sample module: what a stair trip says, the inscription
// prompt after its "-more-", a failed save's reason, and the town bell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "cave/level_state.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/quarks.h"
#include "foundation/script_host.h"
#include "game/savefile.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

// Room a message has on the top line of an 80-column screen, "-more-" kept clear.
const size_t top_line_room = 80 - 8;

// The messages of the game after the character's creation.
std::vector<std::string> shown_in_play() {
    std::vector<std::string> all = shown(), out;
    bool created = false;
    for (const std::string& s : all) {
        if (created) out.push_back(s);
        created |= s == "====================";
    }
    return out;
}

// The sample's stair and arrival texts each fit on one line, so a trip asks "-more-" only between
// messages, never inside one (a description longer than the line split each of its two messages).
TEST(top_line, the_sample_stair_trip_says_each_text_on_one_line) {
    game_session game;
    EXPECT_EQ(game.play("778>{Ctrl+x}", 7), "");
    ASSERT_EQ(dun_level, 1);
    std::vector<std::string> said = shown_in_play();
    EXPECT_GE(said.size(), 4u);
    for (const std::string& s : said)
        EXPECT_LE(s.size(), top_line_room) << s;

    for (int d = 0; d < max_d_idx; d++) {
        SCOPED_TRACE(d);
        std::string text = d_text + d_info[d].text;
        for (const char* lead : {"There is ", "You go into "})
            EXPECT_LE(std::string(lead).size() + text.size(), top_line_room) << lead << text;
    }
}

// Messages pass without "-more-" except while the inscribe command runs.
bool more_only_for_inscribing(const char*) {
    auto_more = command_key == '{' ? FALSE : TRUE;
    return false;
}

// The first letter typed at once after "Inscribing ..." ends its "-more-" and is still the first letter
// of the inscription (it was lost).
TEST(top_line, the_inscription_keeps_the_first_letter_typed) {
    game_session game;
    add_hook(HOOK_KEYPRESS, more_only_for_inscribing, "test more");
    EXPECT_EQ(game.play("{Shift+LeftBracket}axyz{Return}{Ctrl+x}", 7), "");
    std::vector<std::string> notes;
    for (int i = 0; i < INVEN_TOTAL; i++)
        if (player->inventory_real[i].k_idx && player->inventory_real[i].note)
            notes.push_back(quark_str(player->inventory_real[i].note));
    EXPECT_EQ(notes, std::vector<std::string>{"xyz"});
}

// Row 0 as it stood at every refresh of the main window and every wait for a key, from the calls sent
// to that window.
std::vector<std::string> top_lines_shown(const std::vector<std::string>& calls) {
    std::string row(80, ' ');
    std::vector<std::string> out;
    for (const std::string& call : calls) {
        std::istringstream in(call);
        std::string what;
        int x = 0, y = 0, n = 0, attr = 0;
        in >> what;
        if (call == "xtra FRESH 0" || call == "xtra EVENT 1") {
            out.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
        } else if (what == "wipe" && (in >> x >> y >> n) && y == 0) {
            row.replace(size_t(x), size_t(std::min(n, 80 - x)), size_t(std::min(n, 80 - x)), ' ');
        } else if (what == "text" && (in >> x >> y >> n >> attr) && y == 0) {
            std::string chars = call.substr(call.find('"') + 1, size_t(n));
            row.replace(size_t(x), chars.size(), chars.substr(0, size_t(80 - x)));
        }
    }
    return out;
}

headless_session* watched = nullptr;
int no_space(const char* operation) {
    return std::string(operation) == "write" ? ENOSPC : 0;
}
// At Ctrl-X: messages ask "-more-" again and every write of the savefile fails for want of room.
bool fail_the_closing_save(const char*) {
    if (command_key != ('x' & 0x1f)) return false;
    auto_more = FALSE;
    savefile_fault_hook = no_space;
    watched->take_calls();
    return false;
}

// A failed save says why before "Saving game... failed!" takes the top line, and no "-more-" lands
// inside that result later ("Saving g-more- failed!").
TEST(top_line, a_failed_save_shows_its_reason_before_the_result) {
    game_session game;
    watched = &game.session;
    game.closing_keys = std::string(12, '\x1b');
    add_hook(HOOK_KEYPRESS, fail_the_closing_save, "test save");
    game.play("{Ctrl+x}", 7);
    savefile_fault_hook = nullptr;
    bool reason = false, result = false;
    for (const std::string& top : top_lines_shown(game.session.take_calls())) {
        SCOPED_TRACE(top);
        EXPECT_FALSE(top.find("Saving g") != std::string::npos && top.find("-more-") != std::string::npos);
        reason |=
            top.rfind("The game could not be saved (", 0) == 0 && top.find("-more-") != std::string::npos;
        result |= top == "Saving game... failed!";
    }
    EXPECT_TRUE(reason);
    EXPECT_TRUE(result);
}

// The sample's town bell is heard in the town; in the dungeon it stays silent and waits.
TEST(top_line, the_town_bell_is_heard_only_in_town) {
    struct bell_case {
        const char* where;
        const char* keys;
        bool heard;
    } cases[] = {
        {"town", "R60{Return}R60{Return}{Ctrl+x}", true},
        {"dungeon", "778>R60{Return}R60{Return}{Ctrl+x}", false},
    };
    for (const bell_case& c : cases) {
        SCOPED_TRACE(c.where);
        game_session game;
        // A townsman wandering into view would end the rests before the bell.
        add_hook(HOOK_GAME_START, game_send_folk_away, "test folk away");
        EXPECT_EQ(game.play(c.keys, 7), "");
        del_hook(HOOK_GAME_START, game_send_folk_away);
        bool heard = false;
        for (const std::string& s : shown())
            heard |= s == "A bell rings somewhere in the town.";
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(exec_lua("return town_bell.enabled"), c.heard ? 0 : 1);
    }
}

} // namespace
