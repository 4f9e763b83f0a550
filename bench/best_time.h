// The benchmarks' one timing rule: the best of a number of rounds, in the unit asked for.
#pragma once

#include <algorithm>
#include <chrono>

template <typename Unit, typename F> double best_time(int rounds, F&& run) {
    double best = 1e300;
    for (int i = 0; i < rounds; i++) {
        auto start = std::chrono::steady_clock::now();
        run();
        std::chrono::duration<double, Unit> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}
