// The array limits: the M-line keys, their ranges, and the reading of the limits file.
#include "gamedata/map_limits.h"

#include <algorithm>
#include <cstddef>

#include "cave/cave_grid.h"
#include "cave/wilderness.h"
#include "foundation/format.h"
#include "gamedata/cave_info.h"
#include "gamedata/datafile.h"
#include "gamedata/line_numbers.h"
#include "gamedata/map_file.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "gamedata/store_info.h"
#include "gamedata/tokenize.h"
#include "monsters/monster_list.h"
#include "monsters/monster_type.h"
#include "objects/object_list.h"
#include "objects/object_type.h"

bool map_limits_allowed = false;

namespace {

struct limit_key {
    char player_key; // 0 for plain keys, else the key after "P:"
    char key;
    u16* limit;
    long max;
    const char* why; // what sets the bound, for the message
};

// Every limit sizes an array the start-up makes at once; a count the module cannot need must not ask
// for more memory than the machine has, so each array is held to 16 MiB.
constexpr size_t LIMIT_ARRAY_BYTES = size_t(16) << 20;
constexpr long limit_for(size_t record_size) {
    size_t n = LIMIT_ARRAY_BYTES / record_size;
    return n < 65535 ? long(n) : 65535;
}
const char* const ARRAY_BOUND = "its array is held to 16 MiB";
// Each class may list every class in each meta class: the meta-class lists are meta classes x classes.
constexpr long CLASS_LIMIT = limit_for(sizeof(player_class));

// clang-format off
const limit_key limit_keys[] = {
    {0, 'T', &max_towns, limit_for(sizeof(town_type)), ARRAY_BOUND},
    {0, 't', &max_real_towns, limit_for(sizeof(town_type)), ARRAY_BOUND},
    {0, 'R', &max_r_idx, limit_for(sizeof(monster_race)), ARRAY_BOUND},
    {0, 'r', &max_re_idx, limit_for(sizeof(monster_ego)), ARRAY_BOUND},
    {0, 'k', &max_s_idx, 200, "skills are read into a table of 200"},
    {0, 'b', &max_ab_idx, limit_for(sizeof(ability_type)), ARRAY_BOUND},
    {0, 'K', &max_k_idx, limit_for(sizeof(object_kind)), ARRAY_BOUND},
    {0, 'V', &max_v_idx, limit_for(sizeof(vault_type)), ARRAY_BOUND},
    {0, 'F', &max_f_idx, limit_for(sizeof(feature_type)), ARRAY_BOUND},
    {0, 'A', &max_a_idx, limit_for(sizeof(artifact_type)), ARRAY_BOUND},
    {0, 'a', &max_al_idx, limit_for(sizeof(alchemist_recipe)), ARRAY_BOUND},
    {0, 'E', &max_e_idx, limit_for(sizeof(ego_item_type)), ARRAY_BOUND},
    {0, 'Z', &max_ra_idx, limit_for(sizeof(randart_part_type)), ARRAY_BOUND},
    {0, 'O', &max_o_idx, std::min(limit_for(sizeof(object_type)), 32767L),
     "object indexes are signed 16-bit in piles, hoards and item indexes"},
    {0, 'M', &max_m_idx, limit_for(sizeof(monster_type)), ARRAY_BOUND},
    {0, 'U', &max_t_idx, limit_for(sizeof(trap_type)), ARRAY_BOUND},
    {0, 'W', &max_wf_idx, limit_for(sizeof(wilderness_type_info)), ARRAY_BOUND},
    {0, 'B', &max_ba_idx, limit_for(sizeof(store_action_type)), ARRAY_BOUND},
    {0, 'S', &max_st_idx, limit_for(sizeof(store_info_type)), ARRAY_BOUND},
    {0, 's', &max_set_idx, limit_for(sizeof(set_type)), ARRAY_BOUND},
    {0, 'N', &max_ow_idx, limit_for(sizeof(owner_type)), ARRAY_BOUND},
    {0, 'X', &max_wild_x, MAX_WID, "the overworld is drawn on the 66 x 198 map"},
    {0, 'Y', &max_wild_y, MAX_HGT, "the overworld is drawn on the 66 x 198 map"},
    {0, 'D', &max_d_idx, limit_for(sizeof(dungeon_info_type)), ARRAY_BOUND},
    {'P', 'R', &max_rp_idx, limit_for(sizeof(player_race)), ARRAY_BOUND},
    {'P', 'S', &max_rmp_idx, limit_for(sizeof(player_race_mod)), ARRAY_BOUND},
    {'P', 'C', &max_c_idx, CLASS_LIMIT, ARRAY_BOUND},
    {'P', 'M', &max_mc_idx, limit_for(sizeof(s16) * CLASS_LIMIT), "its class lists are held to 16 MiB"},
};
// clang-format on

// The history chart's count is 32-bit, so only its array's size holds it.
const long HISTORY_LIMIT = long(LIMIT_ARRAY_BYTES / sizeof(hist_type));

// A whole decimal number; -1 when the text is none (or one past 32 bits).
long limit_number(const char* s) {
    s32 v = 0;
    return read_whole_number(s, &v) ? v : -1;
}

// The limit's value when it lies in min..max; else a message naming the limit and its bound, and -1.
long limit_value(const char* number, char player_key, char key, long max, const char* why, long min = 1) {
    long v = limit_number(number);
    const char* prefix = player_key ? "P:" : "";
    if (v < min) {
        data_file_message(format_shared("Limit M:%s%c must be a number from %ld to %ld.", prefix, key, min, max));
        return -1;
    }
    if (v > max) {
        data_file_message(
            format_shared("Limit M:%s%c is %ld, past its bound of %ld: %s.", prefix, key, v, max, why));
        return -1;
    }
    return v;
}

// A module may have no item sets and no real towns; every other array needs a record.
bool may_be_zero(const limit_key& k) {
    return !k.player_key && (k.key == 's' || k.key == 't');
}

bool limit_seen[N_ELEMENTS(limit_keys)];

// The key's limit slot, null for keys the interpreter does not know (those lines are ignored).
const limit_key* find_key(char player_key, char key) {
    for (const auto& k : limit_keys)
        if (k.player_key == player_key && k.key == key) return &k;
    return nullptr;
}

} // namespace

int map_line_limit(char* fields) {
    char* zz[3];
    int num = tokenize(fields, 3, zz, ':', '/');
    if (num < 2) return 1;
    if (!map_limits_allowed) return 0;
    bool player_line = zz[0][0] == 'P' && !zz[0][1];
    if (player_line && num < 3) return 1;
    char key = player_line ? zz[1][0] : zz[0][0];
    const char* number = player_line ? zz[2] : zz[1];
    if (player_line && key == 'H') {
        long v = limit_value(number, 'P', 'H', HISTORY_LIMIT, ARRAY_BOUND);
        if (v < 0) return 1;
        max_hist_idx = static_cast<s32>(v);
        return 0;
    }
    const limit_key* k = find_key(player_line ? 'P' : 0, key);
    if (!k) return 0;
    long v = limit_value(number, k->player_key, k->key, k->max, k->why, may_be_zero(*k) ? 0 : 1);
    if (v < 0) return 1;
    *k->limit = static_cast<u16>(v);
    limit_seen[k - limit_keys] = true;
    return 0;
}

void clear_misc_limits() {
    for (const auto& k : limit_keys)
        *k.limit = 0;
    for (bool& seen : limit_seen)
        seen = false;
    max_hist_idx = 0;
}

misc_limit_values save_misc_limits() {
    misc_limit_values saved;
    for (const auto& k : limit_keys)
        saved.values.push_back(*k.limit);
    saved.history = max_hist_idx;
    return saved;
}

void restore_misc_limits(const misc_limit_values& saved) {
    size_t i = 0;
    for (const auto& k : limit_keys)
        if (i < saved.values.size()) *k.limit = saved.values[i++];
    max_hist_idx = saved.history;
}

int init_misc_limits() {
    clear_misc_limits();
    int y = 0, x = 0;
    map_limits_allowed = true;
    int err = process_map_file(nullptr, "misc.txt", &y, &x, 0, 0, true);
    map_limits_allowed = false;
    if (err) return err;
    // Every limit sizes an array the start-up makes; one left at 0 would break the game later.
    for (const auto& k : limit_keys) {
        if (*k.limit || (limit_seen[&k - limit_keys] && may_be_zero(k))) continue;
        const char* prefix = k.player_key ? "P:" : "";
        data_file_message(format_shared("Limit M:%s%c is missing from misc.txt.", prefix, k.key));
        return 1;
    }
    if (!max_hist_idx) {
        data_file_message("Limit M:P:H is missing from misc.txt.");
        return 1;
    }
    return 0;
}
