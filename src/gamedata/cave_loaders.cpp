// Descriptors of the feature, trap and vault arrays for the generic loader.
#include "gamedata/cave_loaders.h"

#include <cstddef>

#include "gamedata/cave_info.h"
#include "gamedata/loaders.h"

namespace {

// Ties each of the three arrays to what the generic loader needs: its header, record array, name
// and text blocks, record limit, line parser and validator. The string tables give the place and
// width of every record member that holds an offset into one of those blocks. Each descriptor
// takes its table in, and the entry points at the end are made from the array names.
const info_string_field feature_strings[] = {
    {offsetof(feature_type, name), 4, INFO_NAMES},
    {offsetof(feature_type, text), 4, INFO_TEXTS},
    {offsetof(feature_type, tunnel), 4, INFO_TEXTS},
    {offsetof(feature_type, block), 4, INFO_TEXTS},
};

// Two bytes wide, unlike the neighbouring tables: such an offset reaches 65535 at most.
const info_string_field trap_strings[] = {
    {offsetof(trap_type, name), 2, INFO_NAMES},
    {offsetof(trap_type, text), 2, INFO_TEXTS},
};

const info_string_field vault_strings[] = {
    {offsetof(vault_type, name), 4, INFO_NAMES},
    {offsetof(vault_type, text), 4, INFO_TEXTS},
};

} // namespace

info_array_desc f_info_desc =
    info_one_group_desc("f_info", info_group(&f_head, &f_info, &f_name, &f_text, &max_f_idx, feature_strings),
                        parse_f_info, validate_feature, false);

// The trap offsets are 16-bit: blocks stay below TRAP_BLOCK_LIMIT.
info_array_desc tr_info_desc =
    info_one_group_desc("tr_info",
                        info_group(&tr_head, &tr_info, &tr_name, &tr_text, &max_t_idx, trap_strings,
                                   {TRAP_BLOCK_LIMIT, TRAP_BLOCK_LIMIT}),
                        parse_tr_info, validate_trap, false);

info_array_desc v_info_desc =
    info_one_group_desc("v_info", info_group(&v_head, &v_info, &v_name, &v_text, &max_v_idx, vault_strings),
                        parse_v_info, validate_vault, true);

INFO_ARRAY_ENTRY_POINTS(f_info)
INFO_ARRAY_ENTRY_POINTS(tr_info)
INFO_ARRAY_ENTRY_POINTS(v_info)
