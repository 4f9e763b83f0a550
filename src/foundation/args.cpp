// Reading typed argument arrays.
#include "foundation/args.h"

// Uses up one argument whatever its kind: a text read here gives 0, and the next read still moves
// on to the argument after it.
s64 arg_list::next_int() {
    const typed_arg* a = next();
    if (!a) return 0;
    switch (a->kind) {
    case arg_kind::sint: return a->i;
    // Values above the s64 maximum wrap: 2^64 - 1 comes out as -1.
    case arg_kind::uint: return static_cast<s64>(a->u);
    case arg_kind::real: return static_cast<s64>(a->d);
    default: return 0;
    }
}

double arg_list::next_real() {
    const typed_arg* a = next();
    if (!a) return 0.0;
    switch (a->kind) {
    case arg_kind::sint: return static_cast<double>(a->i);
    case arg_kind::uint: return static_cast<double>(a->u);
    case arg_kind::real: return a->d;
    default: return 0.0;
    }
}

const char* arg_list::next_text() {
    const typed_arg* a = next();
    return (a && a->kind == arg_kind::text) ? a->s : nullptr;
}
