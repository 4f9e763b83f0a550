// Sorting two parallel arrays with a comparison and a swap the caller installs.
#pragma once

// Entry a sorts before entry b or with it.
typedef bool (*sort_comp_fn)(void* u, void* v, int a, int b);
// Exchanges entries a and b.
typedef void (*sort_swap_fn)(void* u, void* v, int a, int b);

// Set by each caller just before it sorts.
extern sort_comp_fn sort_comp_hook;
extern sort_swap_fn sort_swap_hook;

// Sorts entries 0 .. n − 1 of the arrays u and v with the installed hooks.
void hook_sort(void* u, void* v, int n);
// Sorts entries p .. q.
void hook_quicksort(void* u, void* v, int p, int q);
