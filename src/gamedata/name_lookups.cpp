// Name look-ups over the loaded info arrays.
#include "gamedata/name_lookups.h"

#include "foundation/format.h"
#include "foundation/text_helpers.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/player_info.h"
#include "gamedata/subrace_titles.h"

namespace {
// Records are walked by stride so one loop serves every array whose name offset comes first.
int first_named(const void* records, size_t stride, int count, const char* names, const char* name) {
    // An array that is not loaded gives the same 0 as a name that is not found.
    if (!records || !names || !name) return 0;
    const char* base = static_cast<const char*>(records);
    // Record 0 is skipped because 0 is the "none" result.
    for (int i = 1; i < count; i++) {
        // The first four bytes of a record are read as its name offset, so each record type passed
        // in must keep that u32 first.
        u32 offset = *reinterpret_cast<const u32*>(base + i * stride);
        // Offset 0 marks a record without a name; it is passed over, not compared.
        if (offset && !string_icmp(names + offset, name)) return i;
    }
    return 0;
}
} // namespace

int test_monster_name(const char* name) {
    return first_named(r_info, sizeof(monster_race), max_r_idx, r_name, name);
}

int test_monster_ego_name(const char* name) {
    return first_named(re_info, sizeof(monster_ego), max_re_idx, re_name, name);
}

int test_item_name(const char* name) {
    return first_named(k_info, sizeof(object_kind), max_k_idx, k_name, name);
}

const char* get_player_race_name(int race, int subrace) {
    static char buffer[160];
    // Neither index is checked, so both must be within their arrays.
    const char* race_name = rp_name + race_info[race].title;
    if (!subrace) {
        // The bare name is copied too, so callers get the same static buffer in each case.
        format_into(buffer, sizeof(buffer), "%s", race_name);
        return buffer;
    }
    const player_race_mod* sub = &race_mod_info[subrace];
    const char* sub_name = subrace_title(subrace);
    if (sub->place)
        format_into(buffer, sizeof(buffer), "%s %s", race_name, sub_name);
    else
        format_into(buffer, sizeof(buffer), "%s %s", sub_name, race_name);
    return buffer;
}
