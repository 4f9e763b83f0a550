// The cleaned text of a wish or a request.
#include <gtest/gtest.h>

#include <cstring>

#include "player/wish_text.h"

// Feeds clean_wish_text raw lines and compares what it writes: letters are lowered, blanks at both
// ends go, a run between words shrinks to one, and blank or empty input gives empty text.
TEST(wish_text, blanks_are_trimmed_and_runs_become_one) {
    struct row {
        const char* in;
        const char* out;
    } rows[] = {
        {.in = "  Potion   of  Speed  ", .out = "potion of speed"},
        {.in = "RATION", .out = "ration"},
        {.in = "   ", .out = ""},
        {.in = "", .out = ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.in);
        char text[81], out[81];
        std::strcpy(text, r.in);
        clean_wish_text(text, out);
        EXPECT_STREQ(out, r.out);
    }
}
