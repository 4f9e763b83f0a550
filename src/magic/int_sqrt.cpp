// Whole-number square root by Newton steps from n / 2.
#include "magic/int_sqrt.h"

long long int_sqrt(long long n) {
    if (n <= 1) return n;
    long long b = n / 2;
    for (;;) {
        long long c = (b - n / (b + 1)) / 2;
        if (c == 0) break;
        b -= c;
    }
    return n / b < b ? b - 1 : b;
}
