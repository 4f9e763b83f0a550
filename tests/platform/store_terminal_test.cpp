// The real program in tmux: a new character walks into the General store, buys a ration and finds it in
// the pack after leaving.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "support/tmux_terminal.h"

namespace {

// The letter of the stock line naming a ration, 0 when the page shows none.
char ration_letter(const std::string& screen) {
    std::istringstream rows(screen);
    std::string row;
    while (std::getline(rows, row))
        if (row.size() > 3 && row[1] == ')' && row.find("Ration") != std::string::npos) return row[0];
    return 0;
}

// The rations the pack list shows: "a Ration" counts one, "5 Rations" five.
int rations_listed(const std::string& screen) {
    std::istringstream rows(screen);
    std::string row;
    int n = 0;
    while (std::getline(rows, row)) {
        const size_t at = row.find(" Ration");
        if (at == std::string::npos || row.find(") ") == std::string::npos) continue;
        const size_t start = row.rfind(' ', at - 1);
        const std::string word = row.substr(start + 1, at - start - 1);
        n += word == "a" ? 1 : std::atoi(word.c_str());
    }
    return n;
}

// Where the '@' is on the screen, as row * 1000 + column; -1 when none is shown.
int player_place(const std::string& screen) {
    std::istringstream rows(screen);
    std::string row;
    for (int r = 0; std::getline(rows, row); r++)
        if (const size_t at = row.find('@'); at != std::string::npos) return r * 1000 + int(at);
    return -1;
}

// One step at a time, each sent again until the '@' has moved or the store screen shows: a key sent
// while the game is disturbed is thrown away, and under load several keys sent at once can meet one.
bool walk(const tmux_terminal& term, const std::string& steps) {
    for (const char step : steps) {
        const int from = player_place(term.screen());
        bool moved = false;
        for (int tries = 0; tries < 5 && !moved; tries++) {
            term.keys(std::string(1, step));
            for (int i = 0; i < 30 && !moved; i++) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const std::string s = term.screen();
                moved = s.find("Gold Remaining") != std::string::npos || player_place(s) != from;
            }
        }
        if (!moved) return false;
    }
    return true;
}

TEST(store_terminal, a_new_character_buys_a_ration_in_the_general_store) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    term.keys("Space");
    ASSERT_TRUE(term.create_character()) << term.screen();
    ASSERT_TRUE(term.wait_for("@")) << term.screen();
    term.keys("i");
    ASSERT_TRUE(term.wait_for("Ration")) << term.screen();
    const int before = rations_listed(term.screen());
    term.keys("Escape");
    ASSERT_TRUE(term.wait_until([&] { return term.screen().find("Ration") == std::string::npos; }))
        << term.screen();
    // Five steps north, thirteen west, and one south onto the General store's door.
    ASSERT_TRUE(walk(term, "88888" "4444444444444" "2")) << term.screen();
    ASSERT_TRUE(term.wait_for("Gold Remaining")) << term.screen();
    const char letter = ration_letter(term.screen());
    ASSERT_NE(letter, 0) << term.screen();
    term.keys("p");
    ASSERT_TRUE(term.wait_for("Which item are you interested in?")) << term.screen();
    term.keys(std::string(1, letter));
    ASSERT_TRUE(term.wait_until([&] {
        const std::string s = term.screen();
        return s.find("Quantity") != std::string::npos || s.find("[accept]") != std::string::npos;
    })) << term.screen();
    if (term.screen().find("Quantity") != std::string::npos) term.keys("Enter");
    // Messages wait at "-more-" on the way to the offer line.
    ASSERT_TRUE(term.wait_until([&] {
        const std::string s = term.screen();
        if (s.find("[accept]") != std::string::npos) return true;
        if (s.find("-more-") != std::string::npos) term.keys("Enter");
        return false;
    })) << term.screen();
    term.keys("Enter");
    // Escape passes the remaining messages, then leaves the store.
    ASSERT_TRUE(term.wait_until([&] {
        if (term.screen().find("Gold Remaining") == std::string::npos) return true;
        term.keys("Escape");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return false;
    })) << term.screen();
    term.keys("i");
    ASSERT_TRUE(term.wait_for("Ration")) << term.screen();
    EXPECT_EQ(rations_listed(term.screen()), before + 1) << term.screen();
    term.keys("Escape");
    ASSERT_TRUE(term.wait_until([&] { return term.screen().find("Inventory:") == std::string::npos; }))
        << term.screen();
    term.save_and_quit();
    EXPECT_EQ(term.wait_status(), "0") << term.screen() << term.errors();
}

} // namespace
