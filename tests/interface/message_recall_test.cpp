// The message recall screen: paging through older messages, search and the header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/message_ring.h"
#include "interface/message_recall.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

struct message_recall : testing::Test {
    headless_session session;
    void SetUp() override {
        shown_start();
        message_ring_init();
        for (int k = 0; k < 30; k++) message_add(MESSAGE_GAME, ("message " + std::to_string(k)).c_str(), 1);
    }
    void TearDown() override { shown_stop(); }
    // Every header the recall drew while the keys were pressed, in order.
    std::vector<std::string> headers(const std::string& keys) {
        session.take_calls();
        test_keys::type_each(session.backend, keys + "{Escape}");
        do_cmd_messages();
        std::vector<std::string> found;
        for (const std::string& call : session.take_drawing()) {
            size_t at = call.find("Message Recall (");
            if (at != std::string::npos) found.push_back(call.substr(at, call.find(')', at) - at + 1));
        }
        return found;
    }
};

TEST_F(message_recall, paging_and_finding_move_the_bottom_line) {
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    int page = h - 4;
    std::vector<std::string> seen = headers("p/message 3{Return}-");
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], "Message Recall (0-" + std::to_string(page - 1) + " of 30)");
    EXPECT_EQ(seen[1], "Message Recall (" + std::to_string(page) + "-29 of 30)");
    // "message 3" is first met at age 26 (message 3 itself) going older from the page's bottom line.
    EXPECT_EQ(seen[2], "Message Recall (26-29 of 30)");
    EXPECT_EQ(seen[3], "Message Recall (16-29 of 30)"); // only the messages that exist
    EXPECT_EQ(message_count(), 30); // the ring is only read
}

// The rows of the recall screen as last shown, from row 0.
std::vector<std::string> shown_rows(const headless_session& session) {
    std::vector<std::string> rows;
    std::string screen = screen_text(session.backend) + "\n";
    for (size_t at = 0, end; (end = screen.find('\n', at)) != std::string::npos; at = end + 1)
        rows.push_back(screen.substr(at, end - at));
    return rows;
}

// A message longer than the screen is wide is shown whole on rows of its own, and the header and the
// paging count the messages a page shows, not its rows (the message was cut at the screen's edge).
TEST_F(message_recall, a_long_message_is_shown_whole_and_pages_count_what_they_show) {
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    ASSERT_EQ(w, 80);
    ASSERT_EQ(h, 24);
    std::string text;
    for (int k = 0; text.size() < 200; k++)
        text += "word" + std::to_string(k) + " ";
    text.pop_back();
    // 31 messages, the long one the newest; its colour mark writes nothing and holds on every row.
    message_add(MESSAGE_GAME, ("#R" + text).c_str(), TERM_WHITE);
    std::vector<std::string> seen = headers("pn");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "Message Recall (0-17 of 31)"); // 3 rows for the long one, 17 for the others
    EXPECT_EQ(seen[1], "Message Recall (18-30 of 31)");
    EXPECT_EQ(seen[2], "Message Recall (0-17 of 31)");

    std::vector<std::string> rows = shown_rows(session);
    ASSERT_GE(rows.size(), 22u);
    EXPECT_EQ(rows[18], "message 29");
    std::string joined;
    for (int r = 19; r <= 21; r++) {
        SCOPED_TRACE(r);
        EXPECT_LE(rows[size_t(r)].size(), 80u);
        EXPECT_NE(rows[size_t(r)].back(), ' ');
        EXPECT_EQ(session.backend.cell(0, 0, r).attr, TERM_L_RED);
        joined += (joined.empty() ? "" : " ") + rows[size_t(r)];
    }
    EXPECT_EQ(joined, text); // broken at blanks, nothing lost
}

} // namespace
