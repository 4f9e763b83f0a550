// The data-file reader: version line, record headers, directives, line counting and error reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datafile_support.h"
#include "gamedata/flag_tables.h"
#include "gamedata/name_lookup.h"

namespace {

struct parse_case {
    const char* what;
    std::string text;
    data_record_order order;
    int code;
    // Counted from 0 over every line read, comments and blank lines included; -1 means that no
    // line was read at all.
    s32 line; // error_line when the parse ends (the failing line's running number)
};

const parse_case parse_cases[] = {
    {"empty file has no version", "", DATA_ORDER_INCREASING, PARSE_ERROR_OBSOLETE_FILE, -1},
    {"comments and blank lines only", "# x\n\n", DATA_ORDER_INCREASING, PARSE_ERROR_OBSOLETE_FILE, 1},
    {"version accepted", "V:0.0.0\n", DATA_ORDER_INCREASING, 0, 0},
    {"version with two numbers", "V:1.2\n", DATA_ORDER_INCREASING, PARSE_ERROR_OBSOLETE_FILE, 0},
    {"version not numbers", "V:a.b.c\n", DATA_ORDER_INCREASING, PARSE_ERROR_OBSOLETE_FILE, 0},
    {"version beyond an int", "V:99999999999.0.0\n", DATA_ORDER_INCREASING, PARSE_ERROR_OBSOLETE_FILE, 0},
    {"include before the version", "# c\n<:other.txt\nV:1.2.3\n", DATA_ORDER_INCREASING,
     PARSE_ERROR_OBSOLETE_FILE, 1},
    {"record before the version", "N:1:A\nV:1.2.3\n", DATA_ORDER_INCREASING, PARSE_ERROR_OBSOLETE_FILE, 0},
    {"second character not a colon", "V:1.2.3\nN:1:A\nNx\n", DATA_ORDER_INCREASING, PARSE_ERROR_GENERIC, 2},
    {"one-letter line", "V:1.2.3\nN:1:A\nD\n", DATA_ORDER_INCREASING, PARSE_ERROR_GENERIC, 2},
    {"unknown letter", "V:1.2.3\nN:1:A\nZ:zap\n", DATA_ORDER_INCREASING, PARSE_ERROR_UNDEFINED_DIRECTIVE, 2},
    {"record line before any header", "V:1.2.3\nD:text\n", DATA_ORDER_INCREASING,
     PARSE_ERROR_MISSING_RECORD_HEADER, 1},
    {"header without a name field", "V:1.2.3\nN:1\n", DATA_ORDER_INCREASING, PARSE_ERROR_GENERIC, 1},
    {"header with an empty name", "V:1.2.3\nN:1:\n", DATA_ORDER_INCREASING, PARSE_ERROR_GENERIC, 1},
    // A negative index passed the "below the count" test and wrote before the array.
    {"negative index", "V:1.2.3\nN:-1:A\n", DATA_ORDER_ANY, PARSE_ERROR_OBSOLETE_FILE, 1},
    {"index equal to the count", "V:1.2.3\nN:10:A\n", DATA_ORDER_ANY, PARSE_ERROR_OBSOLETE_FILE, 1},
    {"index beyond an int", "V:1.2.3\nN:99999999999:A\n", DATA_ORDER_ANY, PARSE_ERROR_OBSOLETE_FILE, 1},
    {"index not a number reads as 0", "V:1.2.3\nN:abc:A\n", DATA_ORDER_INCREASING, 0, 1},
    {"repeat in an increasing file", "V:1.2.3\nN:3:A\nN:3:B\n", DATA_ORDER_INCREASING,
     PARSE_ERROR_NON_SEQUENTIAL_RECORDS, 2},
    {"lower in an increasing file", "V:1.2.3\nN:3:A\nN:2:B\n", DATA_ORDER_INCREASING,
     PARSE_ERROR_NON_SEQUENTIAL_RECORDS, 2},
    {"repeat in a non-decreasing file", "V:1.2.3\nN:3:A\nN:3:B\n", DATA_ORDER_NON_DECREASING, 0, 2},
    {"lower in a non-decreasing file", "V:1.2.3\nN:3:A\nN:2:B\n", DATA_ORDER_NON_DECREASING,
     PARSE_ERROR_NON_SEQUENTIAL_RECORDS, 2},
    {"any order", "V:1.2.3\nN:3:A\nN:2:B\nN:2:C\n", DATA_ORDER_ANY, 0, 3},
    {"flags", "V:1.2.3\nN:1:A\nF:FLOOR|WALL DOOR\n", DATA_ORDER_INCREASING, 0, 2},
    {"unknown flag", "V:1.2.3\nN:1:A\nF:FLOOR|NO_SUCH\n", DATA_ORDER_INCREASING, PARSE_ERROR_INVALID_FLAG, 2},
    {"space after the flag letter", "V:1.2.3\nN:1:A\nF: FLOOR\n", DATA_ORDER_INCREASING,
     PARSE_ERROR_INVALID_FLAG, 2},
    {"empty flag line", "V:1.2.3\nN:1:A\nF:\n", DATA_ORDER_INCREASING, 0, 2},
    {"display line", "V:1.2.3\nN:1:A\nG:#:W\n", DATA_ORDER_INCREASING, 0, 2},
    {"display colour not a letter", "V:1.2.3\nN:1:A\nG:#:x\n", DATA_ORDER_INCREASING, PARSE_ERROR_GENERIC, 2},
    {"display line cut short", "V:1.2.3\nN:1:A\nG:#:\n", DATA_ORDER_INCREASING, PARSE_ERROR_GENERIC, 2},
    {"comments counted", "# a\n\nV:1.2.3\n# b\n\nN:1:A\nZ:\n", DATA_ORDER_INCREASING,
     PARSE_ERROR_UNDEFINED_DIRECTIVE, 6},
    // The file layer ends an overlong line as if the file ended: the rest was dropped silently.
    {"overlong line", "V:1.2.3\nN:1:A\nD:" + std::string(1100, 'x') + "\nZ:\n", DATA_ORDER_INCREASING,
     PARSE_ERROR_GENERIC, 2},
};

// The parser holds its name and text buffers as members, so it is put on the heap instead of the
// stack. Each call gives an empty one, so no records carry over from an earlier parse.
std::unique_ptr<test_parse> new_parse(data_record_order order = DATA_ORDER_INCREASING) {
    auto p = std::make_unique<test_parse>();
    p->order = order;
    return p;
}

} // namespace

TEST(datafile, line_grammar_cases) {
    // Takes the reports of the failing rows for the length of the test; their wording is not
    // checked here.
    captured_messages messages;
    for (const parse_case& c : parse_cases) {
        SCOPED_TRACE(c.what);
        auto p = new_parse(c.order);
        EXPECT_EQ(p->run_text(c.text), c.code);
        EXPECT_EQ(error_line, c.line);
        // The error record is compared only for failing rows, as a good parse is not expected to
        // fill it.
        if (c.code) {
            EXPECT_EQ(data_file_error.code, c.code);
            EXPECT_EQ(data_file_error.line, c.line);
            EXPECT_STREQ(data_file_error.file, "test_info.txt");
            EXPECT_EQ(data_file_error.file_line, c.line + 1);
        }
    }
}

TEST(datafile, records_names_and_descriptions) {
    // Record 3 has two N lines, which the increasing order would refuse as non-sequential.
    auto p = new_parse(DATA_ORDER_NON_DECREASING);
    // With this join a space is put between "A hard" and "grey stone.", but "Soft " already ends
    // in one and must not get a second.
    p->join = TEXT_JOIN_SPACE;
    ASSERT_EQ(p->run_text("V:1.2.3\nN:1:Granite\nD:A hard\nD:grey stone.\nN:3:Sand\nN:3:stone\n"
                          "D:Soft \nD:and dry.\nG:.:U\nF:FLOOR | CAN_RUN\n"),
              0);
    EXPECT_EQ(p->name_of(1), "Granite");
    EXPECT_EQ(p->text_of(1), "A hard grey stone.");
    EXPECT_EQ(p->name_of(3), "Sandstone"); // the reopened record's name is extended
    EXPECT_EQ(p->text_of(3), "Soft and dry.");
    EXPECT_EQ(p->records[3].symbol, '.');
    EXPECT_EQ(p->records[3].attr, 15);
    EXPECT_EQ(p->records[3].flags, (1u << 4) | (1u << 11));
    // Granite starts at offset 1 and takes 7 letters and a terminator, so Sandstone starts at 9
    // and takes 9 letters and a terminator. That makes 1 + 8 + 9 + 1 = 19 bytes in the finished
    // block.
    EXPECT_EQ(p->records[1].name, 1u); // offset 0 is never used
    // After the parse the current record is still the one the last header named.
    EXPECT_EQ(error_idx, 3);
    // The finished size counts the last terminator.
    EXPECT_EQ(p->name_block.fill, u32(1 + 8 + 9 + 1));
}

// The same three flags are given on one line and over two, with and without spaces round the bar,
// and must give the same word.
TEST(datafile, flag_lines_split_at_spaces_and_bars) {
    captured_messages messages;
    auto a = new_parse();
    auto b = new_parse();
    ASSERT_EQ(a->run_text("V:1.2.3\nN:1:A\nF:FLOOR|WALL DOOR\n"), 0);
    ASSERT_EQ(b->run_text("V:1.2.3\nN:1:A\nF:FLOOR | WALL\nF:DOOR\n"), 0);
    EXPECT_EQ(a->records[1].flags, (1u << 4) | (1u << 5) | (1u << 12));
    EXPECT_EQ(b->records[1].flags, a->records[1].flags); // flag lines add up
    EXPECT_TRUE(messages.texts.empty());

    auto c = new_parse();
    // A space straight after the colon yields an empty first name, which the look-up refuses,
    // while the " | " between two names above yields none. The quotes in the message are therefore
    // empty.
    EXPECT_EQ(c->run_text("V:1.2.3\nN:1:A\nF: FLOOR\n"), PARSE_ERROR_INVALID_FLAG);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Unknown object flag ''.");
}

// With the flag set, Q and T lines are passed over even before the first header. Without it they
// reach test_line, which knows neither letter and answers with an undefined directive.
TEST(datafile, vault_files_skip_q_and_t_lines) {
    auto p = new_parse();
    p->flags = DATA_SKIP_Q_T;
    EXPECT_EQ(p->run_text("V:1.2.3\nQ:quest\nT:town\nN:1:A\n"), 0);
    auto q = new_parse();
    EXPECT_EQ(q->run_text("V:1.2.3\nQ:quest\n"), PARSE_ERROR_UNDEFINED_DIRECTIVE);
}

TEST(datafile, line_counter_passes_the_old_16_bit_limit) {
    // error_line was 16 bits wide and wrapped negative after 32,767 lines.
    std::string text = "V:1.2.3\nN:1:A\n";
    for (int i = 0; i < 40000; i++)
        text += "# filler\n";
    text += "Z:\n";
    auto p = new_parse();
    EXPECT_EQ(p->run_text(text), PARSE_ERROR_UNDEFINED_DIRECTIVE);
    EXPECT_EQ(error_line, 40002);
    EXPECT_EQ(data_file_error.file_line, 40003);
}

// Calls the header reader without a file, so that the current record can be set to any value
// first. The rows show that the name runs from the first colon to the end, later colons included,
// and that a repeated index counts as reopened where the order allows it.
TEST(datafile, record_header_alone) {
    struct header_case {
        const char* text;
        int count;
        data_record_order order;
        // Put into error_idx before the call as the record that is current; -1 stands for none
        // yet.
        s32 previous;
        int code;
        int index;
        const char* name;
        bool reopened;
    };
    const header_case cases[] = {
        {"5:Orc:chief", 10, DATA_ORDER_INCREASING, -1, 0, 5, "Orc:chief", false},
        {"0:Nothing", 1, DATA_ORDER_INCREASING, -1, 0, 0, "Nothing", false},
        {" 7:Spaced", 10, DATA_ORDER_INCREASING, -1, 0, 7, "Spaced", false},
        {"4:Again", 10, DATA_ORDER_NON_DECREASING, 4, 0, 4, "Again", true},
        {"4:Again", 10, DATA_ORDER_INCREASING, 4, PARSE_ERROR_NON_SEQUENTIAL_RECORDS, 0, nullptr, false},
        {"-5:Neg", 10, DATA_ORDER_ANY, -1, PARSE_ERROR_OBSOLETE_FILE, 0, nullptr, false},
        {"-2147483648:Min", 10, DATA_ORDER_ANY, -1, PARSE_ERROR_OBSOLETE_FILE, 0, nullptr, false},
        {"1:X", 0, DATA_ORDER_ANY, -1, PARSE_ERROR_OBSOLETE_FILE, 0, nullptr, false},
    };
    for (const header_case& c : cases) {
        SCOPED_TRACE(c.text);
        // The header reader takes a writable buffer, so the literal is copied. The copy must live
        // until the name has been compared.
        std::string text = c.text;
        error_idx = c.previous;
        data_record_header_type head{};
        // A wrong code ends the test here, since the header fields checked below count only when
        // the code is the expected one.
        ASSERT_EQ(data_file_record_header(text.data(), c.count, c.order, &head), c.code);
        if (c.code) {
            EXPECT_EQ(error_idx, c.previous); // a refused header leaves the current record alone
            continue;
        }
        EXPECT_EQ(head.index, c.index);
        EXPECT_STREQ(head.name, c.name);
        EXPECT_EQ(head.reopened, c.reopened);
        EXPECT_EQ(error_idx, c.index);
    }
}

TEST(datafile, error_code_names) {
    // The position in this array is the code. The entries at 0 and 8 lie just outside the named
    // codes 1 to 7 and pin both ends of the range.
    const char* const names[] = {"unknown",
                                 "parse error",
                                 "obsolete file",
                                 "missing record header",
                                 "non-sequential records",
                                 "invalid flag specification",
                                 "undefined directive",
                                 "out of memory",
                                 "unknown"};
    for (int code = 0; code <= 8; code++)
        EXPECT_STREQ(parse_error_name(code), names[code]) << code;
    EXPECT_STREQ(parse_error_name(-1), "unknown");
}

// The symbol and the colour are taken by their place in the line, not by splitting at colons, so
// "G:::U" has a colon as its symbol. A star means "keep what is there" only when the caller asks
// for it; otherwise "G:*:*" fails because a star is no colour letter. Symbol and colour are kept
// independently: "G:*:r" keeps the symbol and sets colour 4.
TEST(datafile, display_lines) {
    struct glyph_case {
        const char* line;
        bool keep_star;
        int code;
        char symbol;
        int attr;
    };
    const glyph_case cases[] = {
        {"G:#:w", false, 0, '#', 1},
        {"G:::U", false, 0, ':', 15},
        {"G:#:x", false, PARSE_ERROR_GENERIC, 0, 0},
        {"G:#:", false, PARSE_ERROR_GENERIC, 0, 0},
        {"G:#", false, PARSE_ERROR_GENERIC, 0, 0},
        {"G:", false, PARSE_ERROR_GENERIC, 0, 0},
        {"G:*:*", false, PARSE_ERROR_GENERIC, 0, 0},
        {"G:*:*", true, 0, char(DATA_GLYPH_KEEP), DATA_GLYPH_KEEP},
        {"G:*:r", true, 0, char(DATA_GLYPH_KEEP), 4},
        {"G:o:*", true, 0, 'o', DATA_GLYPH_KEEP},
    };
    for (const glyph_case& c : cases) {
        SCOPED_TRACE(c.line);
        // Failing rows expect 0 in both, so these starting values also show that a refused line
        // leaves the caller's symbol and colour as they were.
        char symbol = 0;
        byte attr = 0;
        ASSERT_EQ(data_file_glyph(c.line, &symbol, &attr, c.keep_star), c.code);
        EXPECT_EQ(symbol, c.symbol);
        EXPECT_EQ(attr, c.attr);
    }
}
