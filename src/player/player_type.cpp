// The player record and the state kept beside it.
#include "player/player_type.h"

#include <cstring>

#include "gamedata/player_info.h"
#include "player/corruptions.h"

// Storage for the single character record, reached through the player pointer, sits here with the
// sex table and the five pointers to the rows that describe the character. Those pointers start
// null, and player_point_records sets them together from the row numbers in the record.
static player_type player_body;
player_type* player = &player_body;

const player_sex sex_info[MAX_SEXES] = {
    {"Female", "Queen"},
    {"Male", "King"},
    {"Neuter", "Ruler"},
};

const player_sex* sex_ptr = nullptr;
player_race* race_ptr = nullptr;
player_race_mod* race_mod_ptr = nullptr;
player_class* cp_ptr = nullptr;
player_spec* spec_ptr = nullptr;

s16 player_hp_table[PY_MAX_LEVEL];
char player_history[PLAYER_HISTORY_LINES][PLAYER_HISTORY_WIDTH];

int player_stat_index(int value) {
    // 18 gives row 15, and so do 19 to 27, since (27 - 18) / 10 is 0. 118 gives 10 + 15 = 25, 237
    // gives 36, and anything higher gives the last row.
    if (value <= 18) return value < 3 ? 0 : value - 3;
    if (value <= 237) return (value - 18) / 10 + 15;
    return STAT_INDEX_MAX;
}

void player_record_wipe() {
    s8* powers = player->powers;
    s8* corruptions = player->corruptions_aux;
    // The record holds only plain values and the two borrowed pointers, so zero bytes are its empty state.
    std::memset(static_cast<void*>(player), 0, sizeof(*player));
    player->powers = powers;
    player->corruptions_aux = corruptions;
    if (corruptions != nullptr && max_corruptions > 0) std::memset(corruptions, 0, size_t(max_corruptions));
}

bool player_point_records() {
    const player_type& p = *player;
    // Every test comes before the first assignment, so a refusal leaves all five pointers as they
    // were.
    if (p.psex >= MAX_SEXES || p.prace >= max_rp_idx || p.pracem >= max_rmp_idx || p.pclass >= max_c_idx ||
        !race_info || !race_mod_info || !class_info || !class_spec_usable(class_info[p.pclass], p.pspec)) {
        return false;
    }
    sex_ptr = &sex_info[p.psex];
    race_ptr = &race_info[p.prace];
    race_mod_ptr = &race_mod_info[p.pracem];
    cp_ptr = &class_info[p.pclass];
    spec_ptr = &cp_ptr->spec[p.pspec];
    return true;
}
