/*
 * Compares a produced text with the golden file kept for it under the test data directory; with
 * VYRE_UPDATE_GOLDENS set, whatever its value, the text is written there instead and nothing is
 * compared.
 */
#include "support/golden_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

void check_golden(const std::string& name, const std::string& picture) {
    check_golden_in("cave", name, picture);
}

void check_golden_in(const std::string& folder, const std::string& name, const std::string& picture) {
    std::string path = std::string(VYRE_TEST_DATA_DIR) + "/" + folder + "/" + name + ".txt";
    if (std::getenv("VYRE_UPDATE_GOLDENS")) {
        std::ofstream(path) << picture;
        return;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << "missing golden " << path;
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(picture, ss.str()) << name;
}
