// The engine's text formatter: C conversions plus "^" (capitalise), "%v"/"%V" (user hook) and "%r".
// Arguments are typed (see args.h), so widths never mix up; format texts never come from outside input.
#pragma once

#include <cstddef>

#include "foundation/args.h"
#include "foundation/exits.h"

// Renders one %v/%V conversion: destination, its size, the conversion's text
// (for example "%-20v") and the argument; returns the number of characters written.
typedef size_t (*format_user_hook_fn)(char* dst, size_t max, const char* spec, const typed_arg* arg);

extern format_user_hook_fn format_user_hook;
size_t format_pointer_hook(char* dst, size_t max, const char* spec, const typed_arg* arg);

// The engine. Size 0 means 32,767. Returns the number of characters written; a malformed format
// leaves "" and returns 0. The destination is always terminated.
size_t vformat_into(char* dst, size_t size, const char* fmt, arg_list args);
// Formats into the shared growing buffer, valid until the next shared formatting.
char* vformat_shared(const char* fmt, arg_list args);

template <typename... Args> size_t format_into(char* dst, size_t size, const char* fmt, Args&&... args) {
    arg_pack<Args...> pack(std::forward<Args>(args)...);
    return vformat_into(dst, size, fmt, pack.list());
}

template <typename... Args> size_t format_into_big(char* dst, const char* fmt, Args&&... args) {
    return format_into(dst, 32767, fmt, std::forward<Args>(args)...);
}

template <typename... Args> char* format_shared(const char* fmt, Args&&... args) {
    arg_pack<Args...> pack(std::forward<Args>(args)...);
    return vformat_shared(fmt, pack.list());
}

template <typename... Args> void format_log(const char* fmt, Args&&... args) {
    log_line(format_shared(fmt, std::forward<Args>(args)...));
}

template <typename... Args> [[noreturn]] void format_quit(const char* fmt, Args&&... args) {
    quit(format_shared(fmt, std::forward<Args>(args)...));
}

template <typename... Args> [[noreturn]] void format_core(const char* fmt, Args&&... args) {
    core(format_shared(fmt, std::forward<Args>(args)...));
}

// Size of the shared buffer, for tests of its growth.
size_t format_shared_size();
