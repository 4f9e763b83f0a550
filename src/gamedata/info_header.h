// The 24-byte head of every raw cache and the in-memory description of every info array.
#pragma once

#include <cstddef>

#include "foundation/types.h"

// Little-endian, no padding; stored as it stands at the start of each cache group.
struct header {
    byte v_major; // the running module's version
    byte v_minor;
    byte v_patch;
    byte v_extra;  // always 0
    u16 info_num;  // records (the array's max_..._idx)
    u16 info_len;  // bytes of one record
    u32 head_size; // 24
    u32 info_size; // info_num * info_len
    u32 name_size; // bytes of the name block
    u32 text_size; // bytes of the text block
};

#define HEADER_SIZE 24
static_assert(sizeof(header) == HEADER_SIZE);
static_assert(offsetof(header, info_num) == 4 && offsetof(header, info_len) == 6);
static_assert(offsetof(header, head_size) == 8 && offsetof(header, info_size) == 12);
static_assert(offsetof(header, name_size) == 16 && offsetof(header, text_size) == 20);

// Pins a record field to the offset its cache layout gives it.
#define INFO_AT(type, field, offset) static_assert(offsetof(type, field) == (offset), #type "." #field)
