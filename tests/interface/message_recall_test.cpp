// The message recall screen: paging through older messages, search and the header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

} // namespace
