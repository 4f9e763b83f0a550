// The real program in its window under Xvfb: it starts on a saved character, takes a step east, saves
// and quits cleanly, and writes its settings; the screenshots stay in the build folder for a person.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/character_keys.h"
#include "support/temp_lib.h"

namespace {

std::string run(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1 </dev/null").c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    int st = pclose(pipe);
    *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(window_play, a_step_in_the_window_under_xvfb) {
    temp_lib lib;
    int status = 0;
    std::string made = run("timeout 60 env ASAN_OPTIONS=detect_leaks=0 " VYRE_EXECUTABLE " --frontend=headless --lib " +
                               lib.path + " '--keys=" +
                               character_keys::as_bytes(" aHero{Return}{Escape}" + character_keys::sample() +
                                                        "{Ctrl+x}" + character_keys::closing()) +
                               "'",
                           &status);
    ASSERT_EQ(status, 0) << made;
    std::string ini = lib.file("vyre.ini");
    std::filesystem::copy_file(VYRE_SOURCE_DIR "/src/platform/vyre.ini", ini);
    std::string shots = std::filesystem::path(VYRE_EXECUTABLE).parent_path().string() + "/tests/";
    std::string before = shots + "window_play_before.png", after = shots + "window_play_after.png",
                menu = shots + "window_play_menu.png";
    for (const std::string& shot : {before, after, menu})
        std::filesystem::remove(shot);
    // Bounded below the test's own time limit, so a stuck run reports what it did.
    std::string out = run("timeout -k 5 90 bash " VYRE_SOURCE_DIR "/tests/platform/window_play.sh " VYRE_EXECUTABLE " " +
                              lib.path + " " + ini + " Hero " + before + " " + after + " " + menu,
                          &status);
    EXPECT_EQ(status, 0) << out;
    ASSERT_TRUE(std::filesystem::exists(before)) << out;
    ASSERT_TRUE(std::filesystem::exists(after)) << out;
    ASSERT_TRUE(std::filesystem::exists(menu)) << out;
    EXPECT_NE(file_text(before), file_text(after)) << "the step changed nothing on the screen";
    std::string settings = file_text(ini);
    EXPECT_EQ(settings.find("; Vyre's settings"), 0u) << settings;
    EXPECT_NE(settings.find("[Term-7]"), std::string::npos) << "every window's section written\n" << settings;
}

} // namespace
