// Name and text blocks: appending with the capacity test, and reading by offset.
#include "gamedata/text_blocks.h"

#include <cstring>

#include "foundation/check.h"
#include "gamedata/datafile.h"

namespace {

// Room for len more characters with the slack of 8 the blocks always keep, so the terminator and a
// final advance never pass the end.
bool block_fits(const text_block* block, size_t len) {
    return u64(block->fill) + len + 8 <= block->capacity;
}

} // namespace

void text_block_init(text_block* block, char* data, u32 capacity) {
    block->data = data;
    block->capacity = capacity;
    block->fill = 0;
}

int text_block_store(text_block* block, const char* text, u32* offset) {
    size_t len = std::strlen(text);
    if (!block_fits(block, len + 1)) return PARSE_ERROR_OUT_OF_MEMORY;
    block->fill++;
    *offset = block->fill;
    std::memcpy(block->data + block->fill, text, len + 1);
    block->fill += u32(len);
    return 0;
}

int text_block_append(text_block* block, const char* text, text_join join) {
    VYRE_ASSERT(block->fill > 0);
    size_t len = std::strlen(text);
    if (!block_fits(block, len + 1)) return PARSE_ERROR_OUT_OF_MEMORY;
    char* at = block->data + block->fill;
    if (join == TEXT_JOIN_NEWLINE || (join == TEXT_JOIN_SPACE && at[-1] != ' ')) {
        *at++ = (join == TEXT_JOIN_NEWLINE) ? '\n' : ' ';
        block->fill++;
    }
    std::memcpy(at, text, len + 1);
    block->fill += u32(len);
    return 0;
}

int text_block_add(text_block* block, u32* field, const char* text, text_join join) {
    if (!*field) return text_block_store(block, text, field);
    return text_block_append(block, text, join);
}

void text_block_finish(text_block* block) {
    block->fill++;
}

const char* text_block_at(const text_block* block, u32 offset) {
    if (!offset || offset >= block->fill + 1 || offset >= block->capacity) return "";
    return block->data + offset;
}
