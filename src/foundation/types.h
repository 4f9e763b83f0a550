// Fixed-width names for the widths records keep in files, caches and the script interface.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int8_t s8;
typedef uint8_t u8;
typedef int16_t s16;
typedef uint16_t u16;
typedef int32_t s32;
typedef uint32_t u32;
typedef int64_t s64;
typedef uint64_t u64;

// Booleans stored in records and shown to scripts are bytes holding 1 or 0.
typedef unsigned char byte;
typedef byte bool8;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Number of entries of a fixed array.
#define N_ELEMENTS(a) (sizeof(a) / sizeof((a)[0]))
