// log_line, quit and core with and without their hooks.
#include <gtest/gtest.h>

#include <string>

#include "foundation/exits.h"
#include "foundation/format.h"
#include "foundation/memory.h"

namespace {
// These tests judge the exits by captured hook text, captured stderr and the exit status of child
// processes. The log test puts a capturing hook in place and takes it out again within the test
// process, while each quit and core call runs inside a death-test statement, so the exit and any
// hook it sets stay in the child.
std::string logged;
void capture_log(const char* text) { logged += text; logged += "\n"; }
void loud_hook(const char* text) { std::fprintf(stderr, "hook:%s\n", text ? text : "(null)"); }
}  // namespace

TEST(exits, log_line_goes_to_the_hook_or_to_stderr) {
    logged.clear();
    log_hook = capture_log;
    log_line("first");
    format_log("n=%d", 3);
    log_hook = nullptr;
    EXPECT_EQ(logged, "first\nn=3\n");

    testing::internal::CaptureStderr();
    const char* old = program_name;
    program_name = nullptr;
    log_line("plain");
    program_name = old;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "???: plain\n");
}

TEST(exits_death, quit_exit_codes) {
    EXPECT_EXIT(quit("+3"), testing::ExitedWithCode(3), "^$");
    EXPECT_EXIT(quit(nullptr), testing::ExitedWithCode(0), "");
    // Only the low eight bits of an exit status reach the parent, so -1 arrives as 255.
    EXPECT_EXIT(quit("-1"), testing::ExitedWithCode(255), "");
    // Any other text is logged and the exit code is -1.
    EXPECT_EXIT(quit("done"), testing::ExitedWithCode(255), "done");
    EXPECT_EXIT(format_quit("+%d", 7), testing::ExitedWithCode(7), "");
}

TEST(exits_death, hooks_run_before_the_exit) {
    EXPECT_EXIT((quit_hook = loud_hook, quit("+2")), testing::ExitedWithCode(2), "hook:\\+2");
    EXPECT_DEATH((core_hook = loud_hook, core("broken")), "hook:broken");
}

TEST(exits_death, core_logs_and_aborts) {
    EXPECT_DEATH(core("it broke"), "it broke");
    EXPECT_DEATH(format_core("bad %s", "thing"), "bad thing");
}
