// Sorting two parallel arrays through the installed comparison and swap.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "foundation/hook_sort.h"
#include "foundation/random.h"

namespace {
bool by_key(void* u, void*, int a, int b) {
    const int* k = static_cast<int*>(u);
    return k[a] <= k[b];
}
void swap_both(void* u, void* v, int a, int b) {
    std::swap(static_cast<int*>(u)[a], static_cast<int*>(u)[b]);
    std::swap(static_cast<int*>(v)[a], static_cast<int*>(v)[b]);
}
bool never(void*, void*, int, int) {
    return false;
}
bool always(void*, void*, int, int) {
    return true;
}

// Sorts keys with tags that remember each key's original place.
void sort_and_check(std::vector<int> keys) {
    std::vector<int> tags(keys.size());
    std::iota(tags.begin(), tags.end(), 0);
    const std::vector<int> original = keys;
    sort_comp_hook = by_key;
    sort_swap_hook = swap_both;
    hook_sort(keys.data(), tags.data(), static_cast<int>(keys.size()));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    for (size_t i = 0; i < keys.size(); i++)
        ASSERT_EQ(original[tags[i]], keys[i]) << i;
}
} // namespace

TEST(hook_sort, sorts_parallel_arrays) {
    sort_and_check({});
    sort_and_check({5});
    sort_and_check({2, 1});
    sort_and_check({3, 3, 3, 1, 1, 2});
    std::vector<int> random_keys(1000);
    Rand_quick = TRUE;
    Rand_value = 7;
    for (int& k : random_keys)
        k = rand_div_int(50);
    Rand_quick = FALSE;
    sort_and_check(random_keys);
}

// Sorted and reversed input, this quicksort's worst case, at the size of the look list.
TEST(hook_sort, long_sorted_and_reversed_lists) {
    std::vector<int> keys(16384);
    std::iota(keys.begin(), keys.end(), 0);
    sort_and_check(keys);
    std::reverse(keys.begin(), keys.end());
    sort_and_check(keys);
}

// Comparisons that are no ordering at all must still end inside the arrays.
TEST(hook_sort, a_comparison_that_is_no_ordering_stays_inside_the_arrays) {
    std::vector<int> u(64, 0), v(64, 0);
    sort_swap_hook = swap_both;
    for (sort_comp_fn comp : {never, always}) {
        sort_comp_hook = comp;
        hook_sort(u.data(), v.data(), static_cast<int>(u.size()));
    }
    sort_comp_hook = nullptr;
    hook_sort(u.data(), v.data(), 10);
}
