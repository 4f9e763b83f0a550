// The engine's one assert for programmer errors; on in every build CI runs.
#pragma once

[[noreturn]] void check_failed(const char* expr, const char* file, int line);

#if defined(VYRE_ASSERTS) || !defined(NDEBUG)
#define VYRE_ASSERT(expr) ((expr) ? (void)0 : check_failed(#expr, __FILE__, __LINE__))
#else
#define VYRE_ASSERT(expr) ((void)0)
#endif
