// Subrace titles: the module's texts, overridden per subrace by the titles scripts give.
#include "gamedata/subrace_titles.h"

#include <cstring>
#include <string>
#include <vector>

#include "gamedata/player_info.h"

namespace {

// Titles given since the module's name block was loaded; a new block makes them stale.
struct given_titles {
    const char* block = nullptr;
    std::vector<std::string> text;
    std::vector<bool> given;
};
given_titles titles;

bool subrace_exists(int r) {
    return race_mod_info && rmp_name && r >= 0 && r < max_rmp_idx;
}

void drop_stale_titles() {
    if (titles.block == rmp_name && titles.text.size() == max_rmp_idx) return;
    titles.block = rmp_name;
    titles.text.assign(max_rmp_idx, std::string());
    titles.given.assign(max_rmp_idx, false);
}

} // namespace

const char* subrace_title(int r) {
    if (!subrace_exists(r)) return "";
    drop_stale_titles();
    if (titles.given[size_t(r)]) return titles.text[size_t(r)].c_str();
    return rmp_name + race_mod_info[r].title;
}

void subrace_title_set(int r, const char* text) {
    if (!subrace_exists(r) || !text) return;
    drop_stale_titles();
    titles.text[size_t(r)].assign(text, strnlen(text, SUBRACE_TITLE_SIZE - 1));
    titles.given[size_t(r)] = true;
}
