// The gamma correction table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "foundation/gamma.h"

TEST(gamma, the_logarithm_table_at_its_fixed_entries) {
    EXPECT_EQ(gamma_log_table[0], 0);
    EXPECT_EQ(gamma_log_table[1], -1420);
    EXPECT_EQ(gamma_log_table[2], -1242);
    EXPECT_EQ(gamma_log_table[128], -178);
    EXPECT_EQ(gamma_log_table[255], -1);
    EXPECT_EQ(gamma_log_table[29], -577);
    EXPECT_EQ(gamma_log_table[45], -455);
    for (int i = 1; i < 256; i++) {
        if (i == 29 || i == 45) continue;
        SCOPED_TRACE(i);
        EXPECT_LE(std::abs(gamma_log_table[i] - 256.0 * std::log(i / 256.0)), 1.0);
    }
}

TEST(gamma, gamma_256_is_the_identity) {
    gamma_table_init(256);
    for (int i = 0; i < 256; i++)
        EXPECT_EQ(gamma_table[i], i) << i;
}

TEST(gamma, ends_fixed_and_values_close_to_the_power) {
    for (int gamma : {102, 128, 170, 200, 256, 320, 400, 512}) {
        SCOPED_TRACE(gamma);
        gamma_table_init(gamma);
        EXPECT_EQ(gamma_table[0], 0);
        EXPECT_EQ(gamma_table[255], 255);
        for (int i = 1; i < 255; i++) {
            if (i == 29 || i == 45) continue;
            EXPECT_LE(std::abs(gamma_table[i] - 256.0 * std::pow(i / 256.0, gamma / 256.0)), 2.0) << i;
        }
    }
}

// For settings from 176 to 453 the table never falls. Elsewhere the computation's truncations may step
// back one level, and the two kept logarithms (29 and 45) stand above the entries after them.
TEST(gamma, the_table_rises) {
    for (int gamma = 100; gamma <= 1024; gamma++) {
        SCOPED_TRACE(gamma);
        gamma_table_init(gamma);
        for (int i = 1; i < 256; i++) {
            int allowed = (gamma >= 176 && gamma <= 453) ? 0 : i == 30 ? 4 : i == 46 ? 2 : 1;
            ASSERT_GE(gamma_table[i] + allowed, gamma_table[i - 1]) << i;
        }
    }
}

// Settings far from 1.0 overflowed 32-bit products; they still give bytes close to the power.
TEST(gamma, extreme_settings_stay_in_range) {
    for (int gamma : {1024, 4096, 65535, 0, -300}) {
        SCOPED_TRACE(gamma);
        gamma_table_init(gamma);
        EXPECT_EQ(gamma_table[0], 0);
        EXPECT_EQ(gamma_table[255], 255);
        for (int i = 1; i < 255; i++) {
            if (i == 29 || i == 45) continue;
            double power = 256.0 * std::pow(i / 256.0, gamma / 256.0);
            EXPECT_LE(std::abs(gamma_table[i] - std::fmin(power, 255.0)), 4.0) << i;
        }
    }
}
