// The message ring: repeats, shared texts, wrapping and reclaiming, checked against a shadow list.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "foundation/colors.h"
#include "foundation/message_ring.h"
#include "foundation/random.h"

// Adds messages to a ring of slots whose texts live in a circular buffer, and reads them back by
// age, 0 being the newest. The tests pin down how an addition can go: counted onto the newest
// message, sharing a stored text, or copied in, with the oldest messages given up when slots or
// bytes run out. The ring is a global, so the fixture starts it afresh for each test. The last
// test repeats all this at random beside a plain list.
class message_ring_test : public ::testing::Test {
  protected:
    void SetUp() override { message_ring_init(); }
};

TEST_F(message_ring_test, an_empty_ring_reads_defaults) {
    EXPECT_EQ(message_count(), 0);
    EXPECT_STREQ(message_text_at(0), "");
    EXPECT_EQ(message_color_at(0), TERM_WHITE);
    EXPECT_EQ(message_type_at(0), 0);
}

TEST_F(message_ring_test, texts_colours_and_types_read_back_by_age) {
    message_add(MESSAGE_GAME, "You hit the orc.", TERM_WHITE);
    message_add(MESSAGE_CHAT, "<bob> hello", TERM_YELLOW);
    EXPECT_EQ(message_count(), 2);
    EXPECT_STREQ(message_text_at(0), "<bob> hello");
    EXPECT_EQ(message_color_at(0), TERM_YELLOW);
    EXPECT_EQ(message_type_at(0), MESSAGE_CHAT);
    EXPECT_STREQ(message_text_at(1), "You hit the orc.");
    EXPECT_EQ(message_type_at(1), MESSAGE_GAME);
    // With two messages held, age 2 is the first one past the end; it gets the same defaults as an
    // empty ring.
    for (int age : {-1, 2, 5000}) {
        SCOPED_TRACE(age);
        EXPECT_STREQ(message_text_at(age), "");
        EXPECT_EQ(message_color_at(age), TERM_WHITE);
        EXPECT_EQ(message_type_at(age), 0);
    }
}

TEST_F(message_ring_test, an_immediate_repeat_is_counted_in_one_slot) {
    for (int i = 0; i < 3; i++)
        message_add(MESSAGE_GAME, "You feel weak.", TERM_RED);
    EXPECT_EQ(message_count(), 1);
    EXPECT_STREQ(message_text_at(0), "You feel weak. <3x>");
    // Colour and type are not compared: a repeat in another colour still counts.
    message_add(MESSAGE_CHAT, "You feel weak.", TERM_BLUE);
    EXPECT_STREQ(message_text_at(0), "You feel weak. <4x>");
    EXPECT_EQ(message_color_at(0), TERM_RED);
}

TEST_F(message_ring_test, null_and_overlong_texts_are_ignored) {
    message_add(MESSAGE_GAME, nullptr, TERM_WHITE);
    // The limit counts the terminating zero, so MESSAGE_TEXT_MAX - 1 characters make the longest
    // accepted text.
    std::string longest(MESSAGE_TEXT_MAX - 1, 'a');
    std::string too_long(MESSAGE_TEXT_MAX, 'b');
    message_add(MESSAGE_GAME, too_long.c_str(), TERM_WHITE);
    EXPECT_EQ(message_count(), 0);
    message_add(MESSAGE_GAME, longest.c_str(), TERM_WHITE);
    EXPECT_EQ(message_count(), 1);
    EXPECT_EQ(std::string(message_text_at(0)), longest);
}

TEST_F(message_ring_test, a_recent_equal_text_is_shared_not_stored_again) {
    const char* texts[] = {"one", "two", "three", "four", "five", "six", "seven", "eight"};
    for (const char* t : texts)
        message_add(MESSAGE_GAME, t, TERM_WHITE);
    u16 head = message_ring.message_head;
    message_add(MESSAGE_CHAT, "seven", TERM_GREEN);
    // An unmoved head shows that no text was written: seven stood at age 1, behind eight, so it
    // got a new slot but kept the old bytes.
    EXPECT_EQ(message_ring.message_head, head);
    EXPECT_EQ(message_count(), 9);
    EXPECT_STREQ(message_text_at(0), "seven");
    EXPECT_EQ(message_color_at(0), TERM_GREEN);
    EXPECT_EQ(message_type_at(0), MESSAGE_CHAT);
    // With 9 messages only the last 2 are searched: "one" is stored anew.
    message_add(MESSAGE_GAME, "one", TERM_WHITE);
    EXPECT_NE(message_ring.message_head, head);
}

TEST_F(message_ring_test, the_ring_drops_its_oldest_message_when_full) {
    for (int i = 0; i < MESSAGE_MAX + 10; i++) {
        message_add(MESSAGE_GAME, ("m" + std::to_string(i)).c_str(), TERM_WHITE);
    }
    EXPECT_EQ(message_count(), MESSAGE_MAX - 1);
    EXPECT_EQ(std::string(message_text_at(0)), "m" + std::to_string(MESSAGE_MAX + 9));
    // One slot stays free, so the oldest age is MESSAGE_MAX - 2, and MESSAGE_MAX + 9 less that is
    // 11.
    EXPECT_EQ(std::string(message_text_at(MESSAGE_MAX - 2)), "m11");
}

TEST_F(message_ring_test, wrapping_the_text_buffer_reclaims_the_oldest_texts) {
    std::string big(3000, 'x');
    for (int i = 0; i < 20; i++) {
        // A different first letter keeps each text from counting as a repeat or sharing stored
        // bytes.
        big[0] = char('a' + i);
        message_add(MESSAGE_GAME, big.c_str(), TERM_WHITE);
    }
    // 20 texts of 3,001 bytes cannot all live in 32,768 bytes.
    int held = message_count();
    // 32,768 / 3,001 is just under 11, so at most ten whole texts fit.
    EXPECT_LT(held, 11);
    EXPECT_GT(held, 5);
    for (int age = 0; age < held; age++) {
        SCOPED_TRACE(age);
        EXPECT_EQ(message_text_at(age)[0], char('a' + 19 - age));
        EXPECT_EQ(std::strlen(message_text_at(age)), 3000u);
    }
}

// Holds shut the reclaiming faults: a slot pointing at overwritten text (shared texts are out of
// buffer order) and a tail that runs on without bound. Every valid age must read what was added.
TEST_F(message_ring_test, property_every_valid_age_matches_a_shadow_list) {
    struct shadow_message {
        std::string text;
        int count;
        byte colour;
        byte type;
    };
    std::deque<shadow_message> shadow;
    // A fixed seed gives the same sequence on each run, so a failing step can be reproduced.
    Rand_value = 12345;
    Rand_quick = TRUE;
    const char* common[] = {"You hit it.", "It misses you.", "You feel better.", "The door opens."};

    for (int step = 0; step < 20000; step++) {
        std::string text;
        // Half the picks reuse four phrases to bring about repeats and sharing, four in ten are
        // unique by their step number, and the rest can be as long as the ring accepts, which
        // forces wrapping.
        int pick = rand_div_int(10);
        if (pick < 5) {
            text = common[rand_div_int(4)];
        } else if (pick < 9) {
            text = std::string(1 + rand_div_int(120), char('a' + rand_div_int(26)));
            text += std::to_string(step);
        } else {
            text = std::string(1 + rand_div_int(MESSAGE_TEXT_MAX - 1), char('A' + rand_div_int(26)));
        }
        byte colour = byte(rand_div_int(16));
        byte type = byte(1 + rand_div_int(2));
        message_add(type, text.c_str(), colour);
        // Mirrors the ring's rule: the text alone decides a repeat, and the first colour and type
        // stay.
        if (!shadow.empty() && shadow.front().text == text) {
            shadow.front().count++;
        } else {
            shadow.push_front({text, 1, colour, type});
        }

        int held = message_count();
        ASSERT_GE(held, 1);
        // The ring may give up messages early for want of text space, so the list can be longer;
        // just the ages still held are compared.
        ASSERT_LE(held, int(shadow.size()));
        ASSERT_LE(message_ring.message_tail, MESSAGE_BUF);
        for (int age = 0; age < held; age++) {
            const shadow_message& m = shadow[age];
            std::string want = m.count > 1 ? m.text + " <" + std::to_string(m.count) + "x>" : m.text;
            if (m.count > 1 && want.size() > 1023) want.resize(1023); // the count form is cut to 1,024
            ASSERT_EQ(message_text_at(age), want) << "step " << step << " age " << age;
            ASSERT_EQ(message_color_at(age), m.colour);
            ASSERT_EQ(message_type_at(age), m.type);
        }
        // The ring holds at most MESSAGE_MAX - 1 messages, so dropping the list's oldest loses
        // nothing that is still compared.
        if (shadow.size() > MESSAGE_MAX) shadow.pop_back();
    }
    Rand_quick = FALSE;
}
