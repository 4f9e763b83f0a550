// Power lists the scripts make: their records, the menu over them with a script's info texts, and the
// use roll.
#include <map>
#include <string>

#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/memory.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "gamedata/options.h"
#include "player/player_type.h"
#include "script/script_power_helpers.h"

namespace {

constexpr int fail_sound = 55;
constexpr size_t info_size = 80;

// Every list made, by its first record, with its length: a record from a script is placed in its list
// before an index or a count is trusted.
// Lists live as long as the process, like the scripts that hold them, so the index outlives every
// static that is torn down at exit.
std::map<const magic_power*, s32>& power_lists() {
    static auto* lists = new std::map<const magic_power*, s32>;
    return *lists;
}

// The info function's name, the package's own copy while the menu runs.
std::string& info_function() {
    static std::string name;
    return name;
}

void script_power_info(char* out, int row) {
    out[0] = '\0';
    const std::string& name = info_function();
    if (name.empty() || !script_has_function(name.c_str())) return;
    const char* text = nullptr;
    if (!call_lua(name.c_str(), "(d)", "s", row, &text) || !text) return;
    format_into(out, info_size, "%s", text);
}

} // namespace

magic_power* new_magic_power(s32 n) {
    if (n < 1 || n > MAGIC_POWER_LIST_MAX) return nullptr;
    auto* list = mem_acquire_array<magic_power>(static_cast<size_t>(n));
    for (s32 i = 0; i < n; i++)
        list[i] = magic_power{};
    power_lists()[list] = n;
    return list;
}

s32 magic_power_list_rest(const magic_power* power) {
    if (!power) return 0;
    auto& lists = power_lists();
    auto it = lists.upper_bound(power);
    if (it == lists.begin()) return 0;
    --it;
    const s32 offset = static_cast<s32>(power - it->first);
    return offset < it->second ? it->second - offset : 0;
}

magic_power* get_magic_power(magic_power* power, s32 i) {
    if (i < 0 || i >= magic_power_list_rest(power)) return nullptr;
    return power + i;
}

bool select_magic_power(int* sn, magic_power* list, s32 count, const char* info, s32 level, s32 stat) {
    info_function() = info ? info : "";
    return select_magic_power_aux(sn, list, count, script_power_info, level, stat);
}

bool magic_power_sucess(magic_power* power, s32 stat, const char* fail) {
    const int chance = magic_power_chance(power, player->lev, stat);
    if (rand_div_int(100) >= chance) return true;
    if (flush_failure) flush();
    msg_print("You failed to concentrate hard enough!");
    play_sound(fail_sound);
    if (fail) exec_lua((std::string(fail) + "(" + std::to_string(chance) + ")").c_str());
    return false;
}
