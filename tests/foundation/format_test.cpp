// The formatter: C conversions, the engine's extensions, cutting at the size, and the shared buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/format.h"

namespace {

// The tests format into buffers of known size and compare the text, the returned length or the
// stored count, and the last one follows the shared buffer as it grows. The hook defined here
// echoes the conversion text and its text argument in brackets, which shows exactly what the
// formatter handed over. The user hook is a global that outlives the call that sets it, so a test
// that changes it has to put the pointer hook back.
size_t test_upper_hook(char* dst, size_t max, const char* spec, const typed_arg* arg) {
    std::string s = std::string("[") + spec + ":" + (arg && arg->kind == arg_kind::text ? arg->s : "?") + "]";
    std::snprintf(dst, max, "%s", s.c_str());
    return std::strlen(dst);
}

// Each conversion needs arguments of its own types, so a row carries a captureless lambda as a
// plain function pointer instead of the arguments themselves.
struct format_case {
    const char* name;
    std::string (*run)(size_t* ret);
    const char* want;
    size_t want_ret;
};

template <typename... A> std::string fmt(size_t* ret, size_t size, const char* f, A... a) {
    char buf[256];
    // The fill makes a missing terminator show as stray text. size must lie between 1 and 256:
    // format_into takes 0 as 32767, far more than buf holds.
    std::memset(buf, 'Z', sizeof buf);
    *ret = format_into(buf, size, f, a...);
    return buf;
}

}  // namespace

TEST(format, conversions_and_failures) {
    // A failed conversion empties the whole result, even the text before it, as "abc%" shows. The
    // length is that of the text kept after cutting, not of the full text as with snprintf:
    // "abcdef" into size 5 returns 4. A negative star width pads on the right, so INT32_MIN into
    // size 12 gives "a5" and nine spaces, 11 characters, and the b is cut.
    const format_case cases[] = {
        {"plain", [](size_t* r) { return fmt(r, 80, "abc"); }, "abc", 3},
        {"percent", [](size_t* r) { return fmt(r, 80, "100%%"); }, "100%", 4},
        {"lone percent fails", [](size_t* r) { return fmt(r, 80, "abc%"); }, "", 0},
        {"hd fails", [](size_t* r) { return fmt(r, 80, "%hd", 3); }, "", 0},
        {"Lf fails", [](size_t* r) { return fmt(r, 80, "%Lf", 1.5); }, "", 0},
        {"ld as d", [](size_t* r) { return fmt(r, 80, "%ld", 42); }, "42", 2},
        {"width r fails", [](size_t* r) { return fmt(r, 80, "%5r", format_pointer_hook); }, "", 0},
        {"star width", [](size_t* r) { return fmt(r, 80, "[%*d]", 5, 42); }, "[   42]", 7},
        {"lowest star width", [](size_t* r) { return fmt(r, 12, "a%*db", INT32_MIN, 5); }, "a5         ", 11},
        {"highest star width", [](size_t* r) { return fmt(r, 6, "a%*db", INT32_MAX, 5); }, "a    ", 5},
        {"huge star precision", [](size_t* r) { return fmt(r, 6, "%.*f", INT32_MAX, 1.0); }, "1.000", 5},
        {"cap unchanged", [](size_t* r) { return fmt(r, 80, "%^s", "Orc"); }, "Orc", 3},
        {"cap after spaces", [](size_t* r) { return fmt(r, 80, "%^s", "  x"); }, "  X", 3},
        {"cap stops at digit", [](size_t* r) { return fmt(r, 80, "%^s", "1st"); }, "1st", 3},
        {"cap with the", [](size_t* r) { return fmt(r, 80, "%^s", "  the orc"); }, "  The orc", 9},
        {"null text", [](size_t* r) { return fmt(r, 80, "<%s>", static_cast<const char*>(nullptr)); }, "<>", 2},
        {"cut at size", [](size_t* r) { return fmt(r, 5, "%s%d", "abcdef", 7); }, "abcd", 4},
        {"char", [](size_t* r) { return fmt(r, 80, "%c%c", 'o', 'k'); }, "ok", 2},
        {"hex of negative int", [](size_t* r) { return fmt(r, 80, "%x", -1); }, "ffffffff", 8},
        {"64-bit d", [](size_t* r) { return fmt(r, 80, "%d", static_cast<s64>(5000000000LL)); }, "5000000000", 10},
        {"unsigned 64", [](size_t* r) { return fmt(r, 80, "%u", static_cast<u64>(1) << 40); }, "1099511627776", 13},
        {"float", [](size_t* r) { return fmt(r, 80, "%.2f", 1.5); }, "1.50", 4},
        {"padded text", [](size_t* r) { return fmt(r, 80, "%-4s|", "ab"); }, "ab  |", 5},
        {"string object", [](size_t* r) { std::string s = "kobold"; return fmt(r, 80, "%s", s.c_str()); }, "kobold", 6},
        {"unknown letter fails", [](size_t* r) { return fmt(r, 80, "%k", 1); }, "", 0},
        {"n with flags fails", [](size_t* r) { int k; return fmt(r, 80, "%5n", &k); }, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        size_t ret = 999;
        std::string got = c.run(&ret);
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(ret, c.want_ret);
    }
}

TEST(format, later_arguments_are_taken_after_the_output_is_full) {
    char buf[5];
    int k = -1;
    // "abcdef" alone fills the four characters, yet %d must still take the 7. If it were skipped,
    // %n would take the 7 as its pointer. The stored count is the cut length, 4.
    EXPECT_EQ(format_into(buf, sizeof buf, "%s%d%n", "abcdef", 7, &k), 4u);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(k, 4);
}

TEST(format, percent_n_stores_count_so_far) {
    char buf[32];
    int k = 0;
    format_into(buf, sizeof buf, "ab%ncd", &k);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(k, 2);
}

TEST(format, user_conversion_through_the_hook) {
    char buf[128];
    format_user_hook = format_pointer_hook;
    format_into(buf, sizeof buf, "%v", static_cast<const char*>(nullptr));
    // Only the marks at both ends are checked, not what the pointer hook writes between them.
    EXPECT_EQ(std::string(buf).substr(0, 2), "<<");
    EXPECT_EQ(std::string(buf).substr(std::strlen(buf) - 2), ">>");

    // %r installs the hook and writes nothing; later %v and %V go to it with their conversion text.
    EXPECT_EQ(format_into(buf, sizeof buf, "%r%-20v/%V", test_upper_hook, "a", "b"),
              std::strlen("[%-20v:a]/[%V:b]"));
    EXPECT_STREQ(buf, "[%-20v:a]/[%V:b]");
    EXPECT_EQ(format_user_hook, test_upper_hook);
    // %r changed the hook for later format calls as well, so it is put back here.
    format_user_hook = format_pointer_hook;
}

TEST(format, size_zero_means_32767) {
    std::string big(40000, 'x');
    static char buf[40000];
    // One %s gives at most 1023 characters however long its argument, so many are needed to reach
    // the limit: 32 of them give 32736, still short of the 32766 that fit before the terminator.
    EXPECT_EQ(format_into(buf, 0, "%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s",
                          big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(),
                          big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(),
                          big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(),
                          big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(),
                          big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(), big.c_str(),
                          big.c_str()),
              32766u);
}

TEST(format, one_conversion_is_cut_at_the_scratch_area) {
    std::string big(2000, 'y');
    char buf[4096];
    // buf has room for all 2000 characters, so the cut comes from the limit on a single conversion
    // and not from the size passed in.
    size_t n = format_into(buf, sizeof buf, "%s", big.c_str());
    EXPECT_EQ(n, 1023u);
    EXPECT_EQ(std::strlen(buf), 1023u);
}

TEST(format, shared_buffer_grows_by_doubling_and_never_shrinks) {
    format_shared(nullptr);
    EXPECT_GE(format_shared_size(), 1024u);
    // The buffer is shared, so its size depends on what was formatted earlier and is measured, not
    // assumed.
    size_t before = format_shared_size();
    // A result that exactly fills size - 1 is taken as possibly cut, so the buffer grows.
    std::string fill(before - 1, 'a');
    // Split in two because one conversion gives at most 1023 characters. From a size of 1024 the
    // pieces are 1000 and 23 characters; the tail stays whole for starting sizes up to 2024.
    std::string head = fill.substr(0, 1000), tail = fill.substr(1000);
    char* out = format_shared("%s%s", head.c_str(), tail.c_str());
    EXPECT_EQ(format_shared_size(), before * 2);
    EXPECT_EQ(std::string(out), fill);
    char* again = format_shared("%d", 5);
    EXPECT_STREQ(again, "5");
    EXPECT_EQ(format_shared_size(), before * 2);
    EXPECT_EQ(format_shared(nullptr), again);  // NULL returns the buffer unchanged
    EXPECT_STREQ(format_shared(nullptr), "5");
}
