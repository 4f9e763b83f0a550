// Whole-number square root.
#pragma once

// The square root of n rounded down; n itself for n <= 1.
long long int_sqrt(long long n);
