// The term package as a module's scripts meet it: the terminal's size, the random numbers and dice at
// their bounds, the socket layer on loopback, and the errors of its methods.
#include <gtest/gtest.h>

#include <string>

#include "foundation/folder_scan.h"
#include "foundation/script_host.h"
#include "platform/zsock.h"
#include "support/headless_session.h"
#include "support/loopback_net.h"
#include "support/lua_snippets.h"
#include "support/shown_messages.h"

namespace {

struct term_package : testing::Test {
    lua_State* L = script_host_state();
    // The terminal whose size of 80 by 24 is expected below comes from this session.
    headless_session session;
    void SetUp() override {
        // The socket layer is started before each test, ahead of the zsock calls the scripts make.
        zsock_init();
        shown_start();
    }
    void TearDown() override { shown_stop(); }
};

TEST_F(term_package, the_terminal_and_the_constants) {
    // The text at column 500 lies far outside the 80 columns, yet the call must return 0 and raise
    // no error.
    run_table(L, {
                     {"return Term_get_size(0, 0)", "0,80,24"},
                     {"return TERM_XTRA_EVENT, TERM_XTRA_SCANSUBDIR, ZSOCK_TYPE_TCP, ZSOCK_TIMER_DELAY",
                      "1,15,1,100"},
                     {"return Term_putstr(0, 1, 500, 1, 'short')", "0"},
                     {"return Term_get_size(0)", fail_f("Term_get_size", 2, "[no object]", "number")},
                 });
}

// rand_int(0), randint(0) and rand_range with b below a divided by zero or by a negative span; dice
// counts of 2^31 made one call roll for minutes.
TEST_F(term_package, random_numbers_and_dice_stay_in_their_ranges) {
    // The script draws 300 times and returns the first value outside the limits, so a failure
    // shows the offending number instead of a bare false.
    const char* in_range =
        "for i = 1, 300 do local v = %s if v < %d or v > %d then return v end end return 'ok'";
    struct row {
        const char* draw;
        int lo, hi;
    };
    // Empty or backward spans have one fixed answer: rand_int gives 0, randint gives 1 and
    // rand_range gives its first argument, so (5, 3) yields 5. The dice row allows the whole
    // 16-bit range.
    const row rows[] = {
        {"rand_spread(10, 3)", 7, 13},
        {"rand_range(5, 5)", 5, 5},
        {"magik(0)", 0, 0},
        {"magik(100)", 1, 1},
        {"rand_int(0)", 0, 0},
        {"randint(0)", 1, 1},
        {"rand_range(5, 3)", 5, 5},
        {"rand_int(6)", 0, 5},
        {"randint(-4)", 1, 1},
        {"damroll(300, 300)", -32768, 32767},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.draw);
        char code[256];
        std::snprintf(code, sizeof code, in_range, r.draw, r.lo, r.hi);
        EXPECT_EQ(run_lua(L, code), "ok");
    }
    // 300 * 300 = 90000 does not fit 16 bits and comes back as 90000 - 65536 = 24464, while the
    // huge dice counts are held to 32767. Rand_quick keeps the low byte, so 256 reads back as 0.
    run_table(L, {
                     {"return maxroll(300, 300)", std::to_string(s16(90000))},
                     {"return maxroll(2147483647, 1)", "32767"},
                     {"return damroll(2147483647, 1)", "32767"},
                     {"Rand_quick = 256 local q = Rand_quick Rand_quick = 0 return q", "0"},
                 });
}

TEST_F(term_package, a_script_server_and_client_exchange_a_line_on_loopback) {
    // The port is picked at run time, so the test does not depend on a fixed one being free.
    int port = loopback_free_port();
    // The server s must be open before the client c connects, and p receives the accepted
    // connection. The write sends 7 bytes, the five letters of hello and the line end, so rest
    // stays behind. The reader gets the line without its ending.
    std::string code =
        "local s, c, p = zsock:new_connection(), zsock:new_connection(), zsock:new_connection() "
        "local r = {} "
        "r[1] = zsock:setup(s, '', " +
        std::to_string(port) +
        ", ZSOCK_TYPE_TCP, 1) "
        "r[2] = zsock:open(s) "
        "r[3] = zsock:setup(c, '127.0.0.1', " +
        std::to_string(port) +
        ", ZSOCK_TYPE_TCP, 0) "
        "r[4] = zsock:open(c) "
        "r[5] = zsock:wait(s, 2) "
        "r[6] = zsock:accept(s, p) "
        "r[7], r[8] = zsock:write(c, 'hello\\r\\nrest', 7) "
        "r[9] = zsock:wait(p, 2) "
        "r[10], r[11] = zsock:read_simple(p, '', 100) "
        "r[12] = s.conn_ip "
        "for _, x in ipairs({p, c, s}) do zsock:free_connection(x) end "
        "return table.concat(r, ',')";
    EXPECT_EQ(run_lua(L, code), "1,1,1,1,1,1,1,7,1,1,hello,0");
}

// A freed connection's script value reached the freed record.
TEST_F(term_package, records_read_and_freed_as_scripts_see_them) {
    // The port reads back in network byte order: 6667 is 0x1A0B, and with its bytes swapped
    // 0x0B1A, which is 2842. Inside pcall the freed record gives an error as a value, so the
    // script can go on and return it.
    run_table(
        L,
        {
            {"local c = zsock:new_connection() zsock:setup(c, '127.0.0.1', 6667, ZSOCK_TYPE_TCP, 0) "
             "local p = c.conn_port zsock:free_connection(c) return p, pcall(function() return c.setup end)",
             "2842,false,invalid 'self'"},
            {"local c = zsock:new_connection() local r = {zsock:write(c, 'x', 5)} "
             "zsock:free_connection(c) return r[1], r[2]",
             "0,0"},
            {"zsock = zsock return zsock.new_connection ~= nil", "true"},
            {"scansubdir_max = 300 return pcall(function() return scansubdir_result[300] end)",
             "false,array indexing out of range."},
        });
    // The script raised this engine count to 300 without adding results, so it is set back for
    // later code.
    scansubdir_max = 0;
}

TEST_F(term_package, each_method_reports_its_own_errors) {
    const std::string c = "local c = zsock:new_connection() ";
    // The object before the colon counts as argument 1, so the first one written in the call is
    // reported as 2. The rows with a dot pass nil in the object's place to reach the 'self' error.
    const std::pair<std::string, std::string> rows[] = {
        {c + "return zsock.open(nil, c)", "error: invalid 'self' in function 'open'"},
        {"return zsock:open(1)", fail_f("open", 2, "number", "ip_connection")},
        {"return zsock:setup(zsock)", fail_f("setup", 2, "zsock_hooks", "ip_connection")},
        {c + "return zsock:setup(c, 1)", fail_f("setup", 4, "[no object]", "number")},
        {c + "return zsock:write(c, 'x')", fail_f("write", 4, "[no object]", "number")},
        {c + "return zsock:read_simple(c, '', 0)",
         fail_f("read_simple", 4, "number", "size from 1 to 65536")},
        {"return zsock:add_timer(1)", fail_f("add_timer", 2, "number", "timer_callback")},
        {c + "return zsock.free_connection(nil, c)", "error: invalid 'self' in function 'free_connection'"},
        {c + "return zsock:wait(c)", fail_f("wait", 3, "[no object]", "number")},
    };
    for (const auto& [code, expected] : rows) {
        SCOPED_TRACE(code);
        EXPECT_EQ(run_lua(L, code), expected);
    }
}

} // namespace
