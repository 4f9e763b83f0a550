// The artifact-power table as the power screen reads it: choice states, experience costs and naming.
#pragma once

#include <string>
#include <vector>

#include "foundation/types.h"

struct art_power_type;
struct object_type;

#define ALCHEMY_GROUP_ACTIVATION 88
// Object flags live in six words; corpse flags in a race's nine.
#define ALCHEMY_OBJECT_FLAG_LIMIT 192
#define ALCHEMY_RACE_FLAG_LIMIT 288
// The new pval is held here so that pval + pval * pval / 4 times any row's experience fits in 64 bits.
#define ALCHEMY_PVAL_MAX 32767

enum alchemy_state : s32 {
    ALCHEMY_CHOSEN = 1,
    ALCHEMY_FREE = 0,
    ALCHEMY_HAS = -1,
    ALCHEMY_UNKNOWN = -2,
    ALCHEMY_HAS_UNKNOWN = -3,
    ALCHEMY_TOO_HARD = -4,
};

// One state per table row, set up at the start of each power screen.
extern std::vector<s32> alchemy_flag_state;
// The activation picked on the power screen; 0: none.
extern s32 alchemy_chosen_activation;

// The row, or null past the table's end.
const art_power_type* alchemy_power_row(int i);
int alchemy_power_rows();
// Sets every row's state for this object and skill; TRUE when the pval may not change.
bool alchemist_setup_flag_states(const object_type* o_ptr, int skill);
s64 alchemist_flags_cost(s32 new_pval, s32 old_pval);
int alchemist_flag_weight(int row, s32 new_pval, s32 old_pval);
// The menu colour of a state (the unknown colour depends on wizard mode or the aid).
byte alchemy_state_colour(s32 state, bool show_unknown);
// The artifact's name from what the player typed.
std::string alchemist_artifact_name(const std::string& typed);
