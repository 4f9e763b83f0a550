// The array limits: the M-line keys, their ranges, and the reading of the limits file.
#include "gamedata/map_limits.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "cave/wilderness.h"
#include "foundation/format.h"
#include "gamedata/cave_info.h"
#include "gamedata/datafile.h"
#include "gamedata/map_file.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "gamedata/store_info.h"
#include "gamedata/tokenize.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"

bool map_limits_allowed = false;

namespace {

struct limit_key {
    char player_key; // 0 for plain keys, else the key after "P:"
    char key;
    u16* limit;
    int max;
};

// Skills are read into a table of 200 at most.
// clang-format off
const limit_key limit_keys[] = {
    {0, 'T', &max_towns, 65535},
    {0, 't', &max_real_towns, 65535},
    {0, 'R', &max_r_idx, 65535},
    {0, 'r', &max_re_idx, 65535},
    {0, 'k', &max_s_idx, 200},
    {0, 'b', &max_ab_idx, 65535},
    {0, 'K', &max_k_idx, 65535},
    {0, 'V', &max_v_idx, 65535},
    {0, 'F', &max_f_idx, 65535},
    {0, 'A', &max_a_idx, 65535},
    {0, 'a', &max_al_idx, 65535},
    {0, 'E', &max_e_idx, 65535},
    {0, 'Z', &max_ra_idx, 65535},
    {0, 'O', &max_o_idx, 32767}, // object indexes are signed 16-bit in piles, hoards and item indexes
    {0, 'M', &max_m_idx, 65535},
    {0, 'U', &max_t_idx, 65535},
    {0, 'W', &max_wf_idx, 65535},
    {0, 'B', &max_ba_idx, 65535},
    {0, 'S', &max_st_idx, 65535},
    {0, 's', &max_set_idx, 65535},
    {0, 'N', &max_ow_idx, 65535},
    {0, 'X', &max_wild_x, 65535},
    {0, 'Y', &max_wild_y, 65535},
    {0, 'D', &max_d_idx, 65535},
    {'P', 'R', &max_rp_idx, 65535},
    {'P', 'S', &max_rmp_idx, 65535},
    {'P', 'C', &max_c_idx, 65535},
    {'P', 'M', &max_mc_idx, 65535},
};
// clang-format on

// A whole decimal number in min..max; -1 otherwise.
long limit_value(const char* s, long max, long min = 1) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (end == s || *end || errno == ERANGE || v < min || v > max) return -1;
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
        long v = limit_value(number, INT_MAX);
        if (v < 0) return 1;
        max_hist_idx = static_cast<s32>(v);
        return 0;
    }
    const limit_key* k = find_key(player_line ? 'P' : 0, key);
    if (!k) return 0;
    long v = limit_value(number, k->max, may_be_zero(*k) ? 0 : 1);
    if (v < 0) return 1;
    *k->limit = static_cast<u16>(v);
    limit_seen[k - limit_keys] = true;
    return 0;
}

int init_misc_limits() {
    for (const auto& k : limit_keys)
        *k.limit = 0;
    for (bool& seen : limit_seen)
        seen = false;
    max_hist_idx = 0;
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
