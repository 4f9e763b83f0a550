// The character's names for condition expressions, read through the player record's indexes.
#include "gamedata/condition_names.h"

#include "gamedata/player_info.h"
#include "gamedata/subrace_titles.h"
#include "player/player_type.h"

// Turns the character's race, race mod, class and specialty into names by using the player's
// indexes on the loaded tables. Each look-up first checks that tables and names exist and that the
// index is below its limit, so an early call yields an empty text.
std::string condition_text(const char* s) {
    return s ? std::string(s) : std::string();
}

std::string condition_race_name() {
    if (!race_info || !rp_name || player->prace >= max_rp_idx) return "";
    return rp_name + race_info[player->prace].title;
}

std::string condition_race_mod_name() {
    if (!race_mod_info || !rmp_name || player->pracem >= max_rmp_idx) return "";
    return subrace_title(player->pracem);
}

std::string condition_class_name() {
    if (!class_info || !c_name || player->pclass >= max_c_idx) return "";
    return c_name + class_info[player->pclass].title;
}

std::string condition_specialty_name() {
    if (!class_info || !c_name || player->pclass >= max_c_idx ||
        !class_spec_usable(class_info[player->pclass], player->pspec))
        return "";
    // A title of 0 means the specialty has no name, so it gives an empty text.
    u32 title = class_info[player->pclass].spec[player->pspec].title;
    return title ? std::string(c_name + title) : std::string();
}
