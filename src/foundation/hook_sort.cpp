// Sorting two parallel arrays: a quicksort whose pivot is whatever entry p holds at each comparison.
#include "foundation/hook_sort.h"

sort_comp_fn sort_comp_hook = nullptr;
sort_swap_fn sort_swap_hook = nullptr;

// The scans are kept inside p .. q, so a comparison that is not a consistent "before or with" cannot
// run them off the arrays. The larger part is sorted by the loop and the smaller by recursion, so the
// depth stays logarithmic even on sorted input; the order produced is the same.
void hook_quicksort(void* u, void* v, int p, int q) {
    if (!sort_comp_hook || !sort_swap_hook) return;
    while (p < q) {
        int a = p;
        int b = q;
        for (;;) {
            while (b > p && !sort_comp_hook(u, v, b, p))
                b--;
            while (a < q && !sort_comp_hook(u, v, p, a))
                a++;
            if (a >= b) break;
            sort_swap_hook(u, v, a, b);
            a++;
            b--;
        }
        // Only a comparison that puts p after itself leaves b at q; each part must shrink.
        if (b >= q) b = q - 1;
        if (b - p < q - b) {
            hook_quicksort(u, v, p, b);
            p = b + 1;
        } else {
            hook_quicksort(u, v, b + 1, q);
            q = b;
        }
    }
}

void hook_sort(void* u, void* v, int n) {
    hook_quicksort(u, v, 0, n - 1);
}
