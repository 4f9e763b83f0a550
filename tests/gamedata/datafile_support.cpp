// Helpers for data-file tests.
#include "datafile_support.h"

#include <cstring>

#include "foundation/files.h"
#include "gamedata/name_lookup.h"
#include "gamedata/tokenize.h"
#include "support/temp_dir.h"

namespace {

// The message hook is a plain function pointer with no context argument, so capture finds the
// object to fill through this pointer.
captured_messages* capturing = nullptr;

void capture(const char* text) {
    if (!capturing) return;
    if (text) capturing->texts.push_back(text);
    else capturing->flushes++;
}

// Returns 0 or a parse error code, which run hands back to the test. An accepted N line sets
// error_idx, and the D, F and G lines that follow use it to pick their record.
int test_line(char* buf, void* context) {
    test_parse& p = *static_cast<test_parse*>(context);
    if (buf[0] == 'N') {
        data_record_header_type head;
        if (int err = data_file_record_header(buf + 2, test_parse::count, p.order, &head)) return err;
        return text_block_add(&p.name_block, &p.records[head.index].name, head.name, TEXT_JOIN_PLAIN);
    }
    // Tested before the record check, so an unknown letter ahead of any header is an undefined
    // directive, not a missing header.
    if (!std::strchr("DFG", buf[0])) return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    if (error_idx < 0) return PARSE_ERROR_MISSING_RECORD_HEADER;
    test_record& r = p.records[error_idx];
    switch (buf[0]) {
    case 'D':
        return text_block_add(&p.text_block_, &r.text, buf + 2, p.join);
    case 'G':
        return data_file_glyph(buf, &r.symbol, &r.attr);
    default:
        char* s = buf + 2;
        while (char* name = flag_line_next(&s)) {
            // The flags word is not cleared first, so several F lines on one record add up.
            if (grab_feature_flag(&r.flags, name)) return PARSE_ERROR_INVALID_FLAG;
        }
        return 0;
    }
}

} // namespace

captured_messages::captured_messages() {
    capturing = this;
    data_file_message_hook = capture;
}

// Clears the hook instead of restoring an earlier one, so captures must not be nested: the end of
// an inner one would silence the outer.
captured_messages::~captured_messages() {
    capturing = nullptr;
    data_file_message_hook = nullptr;
}

test_parse::test_parse() {
    text_block_init(&name_block, names, sizeof(names));
    text_block_init(&text_block_, texts, sizeof(texts));
}

int test_parse::run(FILE* file, const char* name, const char* dir) {
    data_parser parser{test_line, this, flags};
    int err = data_file_parse(file, name, dir, line, parser);
    // The text blocks are finished only after a clean parse; a failed one leaves them as the last
    // line left them.
    if (!err) {
        text_block_finish(&name_block);
        text_block_finish(&text_block_);
    }
    return err;
}

int test_parse::run_text(const std::string& text) {
    temp_dir dir;
    std::string path = dir.write("test_info.txt", text);
    FILE* file = text_file_open(path.c_str(), "r");
    // Kept apart from the parser's own codes, so a test can tell a file that did not open from a
    // refused line.
    if (!file) return -100;
    int err = run(file, "test_info.txt", dir.path.c_str());
    text_file_close(file);
    return err;
}

std::string test_parse::name_of(int index) const {
    return text_block_at(&name_block, records[index].name);
}

std::string test_parse::text_of(int index) const {
    return text_block_at(&text_block_, records[index].text);
}
