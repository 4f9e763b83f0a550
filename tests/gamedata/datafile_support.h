// Helpers for data-file tests: captured reader messages and a small parser over a test record type.
#pragma once

#include <string>
#include <vector>

#include "gamedata/datafile.h"
#include "gamedata/text_blocks.h"

// Captures everything the reader and the look-ups show while it lives.
struct captured_messages {
    std::vector<std::string> texts;
    int flushes = 0; // the message line flushed (the hook given NULL)
    captured_messages();
    ~captured_messages();
};

// A record of the test parser: N (header), D (description, joined by `join`), F (feature flags),
// G (display); any other letter is undefined.
struct test_record {
    u32 name;
    u32 text;
    u32 flags;
    char symbol;
    byte attr;
};

struct test_parse {
    static const int count = 10;
    test_record records[count] = {};
    char names[NAME_BLOCK_CAPACITY] = {};
    char texts[TEXT_BLOCK_CAPACITY] = {};
    text_block name_block;
    text_block text_block_;
    data_record_order order = DATA_ORDER_INCREASING;
    text_join join = TEXT_JOIN_PLAIN;
    int flags = 0;
    char line[DATA_LINE_SIZE] = {};

    test_parse();
    // Parses an open file with its includes taken from dir.
    int run(FILE* file, const char* name, const char* dir);
    // Writes the text to a temporary file and parses it.
    int run_text(const std::string& text);
    std::string name_of(int index) const;
    std::string text_of(int index) const;
};
