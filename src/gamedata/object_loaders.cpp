// Descriptors of the object kind, artifact, ego, random-artifact part, item-set and alchemy arrays for
// the generic loader.
#include "gamedata/object_loaders.h"

#include <cstddef>

#include "gamedata/loaders.h"
#include "gamedata/object_info.h"

namespace {

// Describes the object arrays to the generic loader. Each descriptor ties the addresses of an
// array's header, records, string blocks and count to its parser and its validator. As only
// addresses are taken, descriptors can be built before any data is loaded. The string-field tables
// tell which record members are offsets, and whether into the names or the texts; the 4 is the
// size of those u32 members.
const info_string_field kind_strings[] = {
    {offsetof(object_kind, name), 4, INFO_NAMES},
    {offsetof(object_kind, text), 4, INFO_TEXTS},
};

const info_string_field artifact_strings[] = {
    {offsetof(artifact_type, name), 4, INFO_NAMES},
    {offsetof(artifact_type, text), 4, INFO_TEXTS},
};

// Only the name is listed, as the text member of an ego stays 0.
const info_string_field ego_strings[] = {
    {offsetof(ego_item_type, name), 4, INFO_NAMES},
};

const info_string_field set_strings[] = {
    {offsetof(set_type, name), 4, INFO_NAMES},
    {offsetof(set_type, desc), 4, INFO_TEXTS},
};

// Egos have no descriptions: their text block is the one terminator.
const u32 ego_text_capacity = 16;

// The size is fixed at 30 entries of 16 bytes, 480 in all, and does not depend on how many parts
// are loaded.
size_t ra_gen_size() {
    return sizeof(randart_gen_type) * RANDART_GEN_MAX;
}

// A function is used because the extra block has to be added after the common descriptor is made.
// Parts have no strings, hence the two null pointers.
info_array_desc make_ra_desc() {
    info_array_desc desc =
        info_one_group_desc("ra_info", info_group(&ra_head, &ra_info, nullptr, nullptr, &max_ra_idx),
                            parse_ra_info, validate_randart_part, false);
    // The power-roll list travels with the parts as an extra block; extra_count must match the
    // number of filled entries.
    desc.extras[0] = info_extra(&ra_gen, ra_gen_size);
    desc.extra_count = 1;
    return desc;
}

} // namespace

info_array_desc k_info_desc =
    info_one_group_desc("k_info", info_group(&k_head, &k_info, &k_name, &k_text, &max_k_idx, kind_strings),
                        parse_k_info, validate_object_kind, false);

info_array_desc a_info_desc = info_one_group_desc(
    "a_info", info_group(&a_head, &a_info, &a_name, &a_text, &max_a_idx, artifact_strings), parse_a_info,
    validate_artifact, false);

// The capacities are given in the order names, texts, so only the text block is reduced.
info_array_desc e_info_desc =
    info_one_group_desc("e_info",
                        info_group(&e_head, &e_info, &e_name, &e_text, &max_e_idx, ego_strings,
                                   {NAME_BLOCK_CAPACITY, ego_text_capacity}),
                        parse_e_info, validate_ego_item, false);

info_array_desc ra_info_desc = make_ra_desc();

// The member called desc in a set is what the other records call text, so it is listed under
// INFO_TEXTS.
info_array_desc set_info_desc = info_one_group_desc(
    "set_info", info_group(&set_head, &set_info, &set_name, &set_text, &max_set_idx, set_strings),
    parse_set_info, validate_set, false);

// The alchemy text block holds the artifact-power table; the file is parsed at every start.
info_array_desc al_info_desc =
    info_one_group_desc("al_info", info_group(&al_head, &al_info, &al_name, &al_text, &max_al_idx),
                        parse_al_info, validate_alchemy_recipe, true);

// The list names the same six arrays as the descriptors above; a new array needs both.
INFO_ARRAY_ENTRY_POINTS(k_info)
INFO_ARRAY_ENTRY_POINTS(a_info)
INFO_ARRAY_ENTRY_POINTS(e_info)
INFO_ARRAY_ENTRY_POINTS(ra_info)
INFO_ARRAY_ENTRY_POINTS(set_info)
INFO_ARRAY_ENTRY_POINTS(al_info)
