// Descriptors of the skill, ability and player arrays for the generic loader, and the checks their
// caches must pass.
#include "gamedata/player_loaders.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "gamedata/datafile.h"
#include "gamedata/loaders.h"
#include "gamedata/player_file.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_file.h"
#include "gamedata/startup_tables.h"

namespace {

// Describes the skill, ability and player arrays to the generic loader: where the records keep
// their strings, which globals hold them, how the text file is parsed and which checks must pass.
// Skills and abilities form one group each, while the player array joins three groups with seven
// further tables. The parse functions pass the globals and the loader's name and text blocks to
// the file parsers. The validate functions then test numbers that serve as indexes, so the counts
// they compare with must already be set.
const info_string_field skill_strings[] = {
    {offsetof(skill_type, name), 4, INFO_NAMES},
    {offsetof(skill_type, desc), 4, INFO_TEXTS},
    {offsetof(skill_type, action_desc), 4, INFO_TEXTS},
};

const info_string_field ability_strings[] = {
    {offsetof(ability_type, name), 4, INFO_NAMES},
    {offsetof(ability_type, desc), 4, INFO_TEXTS},
    {offsetof(ability_type, action_desc), 4, INFO_TEXTS},
};

const info_string_field race_strings[] = {
    {offsetof(player_race, title), 4, INFO_NAMES},
    {offsetof(player_race, desc), 4, INFO_TEXTS},
};

const info_string_field subrace_strings[] = {
    {offsetof(player_race_mod, title), 4, INFO_NAMES},
    {offsetof(player_race_mod, desc), 4, INFO_TEXTS},
};

// The class name and text, its ten titles, and the name and text of each of its specialities.
constexpr int CLASS_STRING_COUNT = 2 + PLAYER_TITLES + 2 * PLAYER_SPECS;
// Built at compile time, so that loops supply the repeated offsets. The entries must match
// CLASS_STRING_COUNT: two for the class, one for each title and two for each speciality. One entry
// too many fails to compile, while one too few leaves a zeroed entry at the end, so a new string
// member needs both an entry and a larger count.
constexpr std::array<info_string_field, CLASS_STRING_COUNT> class_string_table() {
    std::array<info_string_field, CLASS_STRING_COUNT> t{};
    int n = 0;
    t[n++] = {offsetof(player_class, title), 4, INFO_NAMES};
    t[n++] = {offsetof(player_class, desc), 4, INFO_TEXTS};
    // Titles lie 4 bytes apart, so title 3 is described 12 bytes after the start of titles.
    for (int i = 0; i < PLAYER_TITLES; i++)
        t[n++] = {u16(offsetof(player_class, titles) + 4 * i), 4, INFO_TEXTS};
    for (int i = 0; i < PLAYER_SPECS; i++) {
        // Offset of speciality i from the start of the class record. The member offsets added to
        // it count from the start of player_spec and would point into the wrong part of the class
        // without this base.
        u16 spec = u16(offsetof(player_class, spec) + sizeof(player_spec) * i);
        t[n++] = {u16(spec + offsetof(player_spec, title)), 4, INFO_NAMES, true};
        t[n++] = {u16(spec + offsetof(player_spec, desc)), 4, INFO_TEXTS};
    }
    return t;
}
constexpr std::array<info_string_field, CLASS_STRING_COUNT> class_strings = class_string_table();

info_array_desc make_p_info_desc() {
    info_array_desc desc{};
    desc.name = "p_info";
    // The group numbers 0, 1 and 2 are also the indexes parse_p_info uses for the context's names
    // and texts and for its list of headers, so the order must change in all these places
    // together.
    desc.groups[0] = info_group(&rp_head, &race_info, &rp_name, &rp_text, &max_rp_idx, race_strings);
    desc.groups[1] =
        info_group(&rmp_head, &race_mod_info, &rmp_name, &rmp_text, &max_rmp_idx, subrace_strings);
    desc.groups[2] = info_group(&c_head, &class_info, &c_name, &c_text, &max_c_idx, class_strings);
    desc.group_count = 3;
    // Sizes are given as functions because the descriptor is built at program start, while the
    // counts are read when a function is called. A negative history count gives 0 bytes instead of
    // wrapping to a huge size_t.
    desc.extras[0] =
        info_extra(&bg, [] { return size_t(max_hist_idx > 0 ? max_hist_idx : 0) * sizeof(hist_type); });
    desc.extras[1] =
        info_extra(&meta_class_info, [] { return size_t(max_mc_idx) * sizeof(meta_class_type); });
    // A full grid with a row of max_c_idx entries for each meta class: 3 meta classes and 10
    // classes take 30 entries, or 60 bytes.
    desc.extras[2] =
        info_extra(&meta_class_lists, [] { return size_t(max_mc_idx) * max_c_idx * sizeof(s16); });
    desc.extras[3] = info_extra(&gen_skill_base, [] { return MAX_SKILLS * sizeof(s32); });
    desc.extras[4] = info_extra(&gen_skill_mod, [] { return MAX_SKILLS * sizeof(s16); });
    // One byte for each skill, as in the next table, where the two before take four and two.
    desc.extras[5] = info_extra(&gen_skill_basem, [] { return size_t(MAX_SKILLS); });
    desc.extras[6] = info_extra(&gen_skill_modm, [] { return size_t(MAX_SKILLS); });
    desc.extra_count = 7;
    desc.parse = parse_p_info;
    desc.validate = validate_player_tables;
    desc.df_typo = true;
    return desc;
}

// Both limits matter: max_s_idx bounds the loaded skills and MAX_SKILLS the general skill tables,
// so an index that passes fits either.
bool skill_index_ok(int skill) {
    return skill >= 0 && skill < max_s_idx && skill < MAX_SKILLS;
}
// A slot with a negative level passes whatever its ability number is. Any other slot must name an
// entry below max_ab_idx.
bool ability_ok(const ability_gain_type& a) {
    return a.level < 0 || (a.ability >= 0 && a.ability < max_ab_idx);
}

// Innate powers index the power table; -1 is none.
bool powers_ok(const s16 (&powers)[PLAYER_POWERS]) {
    for (s16 power : powers) {
        // With power_max at 50, the values -1 to 49 pass, while -2 and 50 fail.
        if (power < -1 || power >= power_max) return false;
    }
    return true;
}

bool abilities_ok(const ability_gain_type (&list)[PLAYER_ABILITIES]) {
    for (const ability_gain_type& a : list) {
        if (!ability_ok(a)) return false;
    }
    return true;
}

// Abilities and powers of every subrace and class, and the abilities of every speciality in use (the
// races are checked one by one).
bool player_abilities_ok() {
    for (int i = 0; i < max_rmp_idx; i++) {
        if (!abilities_ok(race_mod_info[i].abilities) || !powers_ok(race_mod_info[i].powers)) return false;
    }
    for (int i = 0; i < max_c_idx; i++) {
        if (!abilities_ok(class_info[i].abilities) || !powers_ok(class_info[i].powers)) return false;
        // The specialities in use are taken to come first: the loop ends at the first one that is
        // not usable and looks at none after it.
        for (int s = 0; class_spec_usable(class_info[i], s); s++) {
            if (!abilities_ok(class_info[i].spec[s].abilities)) return false;
        }
    }
    return true;
}

// The tables after the groups: history texts inside the race text block, terminated meta-class
// names with a colour, and member lists of known classes ending in -1.
bool player_tables_ok() {
    for (int i = 0; i < max_hist_idx; i++) {
        // An offset equal to the size is already outside: in a block of 100 bytes, 99 passes and
        // 100 fails.
        if (bg[i].text >= rp_head.text_size) return false;
    }
    for (int m = 0; m < max_mc_idx; m++) {
        const meta_class_type& mc = meta_class_info[m];
        // memchr searches the array alone, so a name that lacks its terminator is refused without
        // reading beyond it.
        if (!std::memchr(mc.name, '\0', sizeof(mc.name)) || mc.color > 15) return false;
        const s16* list = meta_class_classes(m);
        // A list that names every class fills its row and has no room for -1, so the row length
        // must end the loop too.
        for (int i = 0; i < max_c_idx && list[i] != -1; i++) {
            if (list[i] < 0 || list[i] >= max_c_idx) return false;
        }
    }
    return true;
}

} // namespace

// The group takes the addresses of the pointers and the count, not their values, so whatever is
// stored in them after program start is seen through the descriptor.
info_array_desc s_info_desc =
    info_one_group_desc("s_info", info_group(&s_head, &s_info, &s_name, &s_text, &max_s_idx, skill_strings),
                        parse_s_info, validate_skill);

info_array_desc ab_info_desc = info_one_group_desc(
    "ab_info", info_group(&ab_head, &ab_info, &ab_name, &ab_text, &max_ab_idx, ability_strings),
    parse_ab_info, validate_ability);

info_array_desc p_info_desc = make_p_info_desc();

// These three lines stand for the functions the header declares under each array's name, such as
// init_s_info and read_s_info_cache.
INFO_ARRAY_ENTRY_POINTS(s_info)
INFO_ARRAY_ENTRY_POINTS(ab_info)
INFO_ARRAY_ENTRY_POINTS(p_info)

int parse_s_info(FILE* file, char* buffer, info_parse_context* context) {
    skill_file_target to{s_info, max_s_idx, &context->names[0], &context->texts[0]};
    return parse_skill_file(file, context->file_name, context->dir, buffer, to);
}

int parse_ab_info(FILE* file, char* buffer, info_parse_context* context) {
    ability_file_target to{ab_info, max_ab_idx, &context->names[0], &context->texts[0]};
    return parse_ability_file(file, context->file_name, context->dir, buffer, to);
}

int parse_p_info(FILE* file, char* buffer, info_parse_context* context) {
    // One text file fills the three groups and the extra tables, so the parser gets all of them in
    // a single target.
    player_file_target to{race_info,
                          max_rp_idx,
                          &context->names[0],
                          &context->texts[0],
                          race_mod_info,
                          max_rmp_idx,
                          &context->names[1],
                          &context->texts[1],
                          class_info,
                          max_c_idx,
                          &context->names[2],
                          &context->texts[2],
                          bg,
                          int(max_hist_idx),
                          meta_class_info,
                          max_mc_idx,
                          meta_class_lists,
                          gen_skill_base,
                          gen_skill_mod,
                          gen_skill_basem,
                          gen_skill_modm};
    int err = parse_player_file(file, context->file_name, context->dir, buffer, to);
    // The table checks run before the loader records the block sizes; they need the race texts' size.
    header* heads[] = {&rp_head, &rmp_head, &c_head};
    // The loop tests err as well, so a failed parse leaves the sizes in all three headers as they
    // were.
    for (int g = 0; err == 0 && g < 3; g++) {
        heads[g]->name_size = context->names[g].fill;
        heads[g]->text_size = context->texts[g].fill;
    }
    return err;
}

// A father of -1 means none. Only the range of the number is tested, so a father may stand before
// or after its skill.
int validate_skill(int index) {
    s16 father = s_info[index].father;
    return father == -1 || skill_index_ok(father) ? 0 : PARSE_ERROR_OBSOLETE_FILE;
}

int validate_ability(int index) {
    const ability_type& a = ab_info[index];
    for (int i = 0; i < ABILITY_NEEDS; i++) {
        if (a.need_skills[i] != -1 && !skill_index_ok(a.need_skills[i])) return PARSE_ERROR_OBSOLETE_FILE;
        // Needed and forbidden abilities follow one rule: -1 for an empty slot, else an index into
        // ab_info.
        for (s16 other : {a.need_abilities[i], a.forbid_abilities[i]}) {
            if (other != -1 && (other < 0 || other >= max_ab_idx)) return PARSE_ERROR_OBSOLETE_FILE;
        }
    }
    return 0;
}

int validate_player_tables(int index) {
    if (!abilities_ok(race_info[index].abilities) || !powers_ok(race_info[index].powers))
        return PARSE_ERROR_OBSOLETE_FILE;
    // The index is a race number. Tables that belong to no single race are checked along with race
    // 0, so that the work is not repeated for each race.
    if (index == 0 && !(player_abilities_ok() && player_tables_ok())) return PARSE_ERROR_OBSOLETE_FILE;
    return 0;
}
