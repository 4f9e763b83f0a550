// The store owner file ow_info.txt: names, purses, greed and haggling, price factors, and the races and
// classes each owner likes or hates.
#include <algorithm>
#include <vector>

#include "foundation/format.h"
#include "gamedata/datafile.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"
#include "gamedata/player_info.h"
#include "gamedata/store_info.h"
#include "gamedata/tokenize.h"
#include "gamedata/world_loaders.h"

namespace {

// The bit sets of an owner: two words, so races and classes 0 to 63.
#define OWNER_BIT_LIMIT 64

// Fills ow_info from lines that each start with a letter and a colon. parse_ow_info passes
// owner_line to data_file_parse as the line handler, with an owner_parse on its own stack as the
// state kept between lines. An N line picks the owner record and adds its name; C, I, L and H
// lines then write into that record, so they are refused until an N line has set it.
struct owner_parse {
    info_parse_context* context;
    owner_type* current;
};

int owner_header(owner_parse& p, char* line) {
    data_record_header_type head;
    int err = data_file_record_header(line + 2, max_ow_idx, DATA_ORDER_NON_DECREASING, &head);
    if (err) return err;
    p.current = &ow_info[head.index];
    return text_block_add(&p.context->names[0], &p.current->name, head.name, TEXT_JOIN_PLAIN);
}

// C:hated:neutral:liked, kept as hated, liked, neutral.
int owner_costs(s16* costs, const char* line) {
    // All three numbers must be read before any cost is stored, so a short line leaves the owner's
    // costs as they were. C:130:110:100 ends as costs {130, 100, 110}.
    s32 n[3];
    if (read_line_numbers(line + 2, n, 3) < 3) return PARSE_ERROR_GENERIC;
    costs[0] = s16(n[0]);
    costs[2] = s16(n[1]);
    costs[1] = s16(n[2]);
    return 0;
}

int owner_info_line(owner_type* o, const char* line) {
    s32 n[5];
    if (read_line_numbers(line + 2, n, 5) < 5) return PARSE_ERROR_GENERIC;
    o->purse = s16(n[0]);
    o->asking_greed = byte(n[1]);
    o->final_greed = byte(n[2]);
    o->haggle_step = byte(n[3]);
    o->insult_limit = byte(n[4]);
    return 0;
}

// Name callback for record_names; the unused first parameter is there to fit its signature. A
// title offset of 0 means the race has no name and gives null, as does a table that is not loaded.
const char* race_name(const void*, int index) {
    return race_info && rp_name && race_info[index].title ? rp_name + race_info[index].title : nullptr;
}

const char* class_name(const void*, int index) {
    return class_info && c_name && class_info[index].title ? c_name + class_info[index].title : nullptr;
}

// Lowest set bit over all words, or -1 when none is set. Words {0, 0x20} give 32 + 5 = 37. The
// zero test is needed because __builtin_ctz is undefined for 0.
int first_bit(const std::vector<u32>& words) {
    for (size_t w = 0; w < words.size(); w++) {
        if (words[w]) return int(w * 32) + __builtin_ctz(words[w]);
    }
    return -1;
}

// Races first, then classes. The owner's words hold races and classes 0 to 63; a name found past them is
// refused as a full table rather than written beyond the words.
int owner_names(char* line, u32* race_words, u32* class_words) {
    int races = race_info ? max_rp_idx : 0;
    int classes = class_info ? max_c_idx : 0;
    record_names race_names{race_name, nullptr, races};
    record_names class_names{class_name, nullptr, classes};
    // Sized by the loaded tables, not by the owner's two words, so that a match past 63 can be
    // recorded and then refused below. The + 1 keeps one word even when a table is empty.
    std::vector<u32> race_bits(size_t(races / 32 + 1)), class_bits(size_t(classes / 32 + 1));
    char* cursor = line + 2;
    while (char* name = flag_line_next(&cursor)) {
        // Cleared for each name, or first_bit could return the bit of an earlier name on the line.
        std::fill(race_bits.begin(), race_bits.end(), 0u);
        std::fill(class_bits.begin(), class_bits.end(), 0u);
        if (grab_race_or_class_bit(race_bits.data(), race_names, class_bits.data(), class_names, name))
            return PARSE_ERROR_INVALID_FLAG;
        int race = first_bit(race_bits);
        int index = race >= 0 ? race : first_bit(class_bits);
        if (index >= OWNER_BIT_LIMIT) {
            data_file_message(
                format_shared("Race/class '%s' is past the %d an owner can name.", name, OWNER_BIT_LIMIT));
            return PARSE_ERROR_OUT_OF_MEMORY;
        }
        u32* words = race >= 0 ? race_words : class_words;
        // Bits are only added, so several L or H lines for one owner build up. Index 37 sets bit 5
        // of word 1.
        words[index / 32] |= 1u << (index % 32);
    }
    return 0;
}

int owner_line(char* line, void* context) {
    owner_parse& p = *static_cast<owner_parse*>(context);
    if (line[0] == 'N') return owner_header(p, line);
    if (!p.current) return PARSE_ERROR_MISSING_RECORD_HEADER;
    owner_type* o = p.current;
    switch (line[0]) {
    case 'C':
        return owner_costs(o->costs, line);
    case 'I':
        return owner_info_line(o, line);
    case 'L':
        return owner_names(line, o->liked_races, o->liked_classes);
    case 'H':
        return owner_names(line, o->hated_races, o->hated_classes);
    default:
        return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    }
}

} // namespace

int parse_ow_info(FILE* file, char* buffer, info_parse_context* context) {
    owner_parse p{context, nullptr};
    int err = data_file_parse(file, context->file_name, context->dir, buffer, data_parser{owner_line, &p, 0});
    if (err) return err;
    text_block_finish(&context->names[0]);
    return 0;
}
