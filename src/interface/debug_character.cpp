// The debug commands that edit the character: stats, gold, experience, luck, body and knowledge.
#include <algorithm>
#include <cstdlib>

#include "foundation/format.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "gamedata/flag_tables.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "interface/debug_commands.h"
#include "interface/small_commands.h"
#include "interface/targeting.h"
#include "magic/teleport.h"
#include "player/experience.h"
#include "player/player_type.h"

// Asks for a number on the top line with the current value as the default; false on Escape.
static bool wiz_ask_number(const char* prompt, long current, int len, long* out) {
    char buffer[16];
    format_into(buffer, sizeof buffer, "%ld", current);
    // Escape leaves *out untouched. Text with no leading digits is accepted and reads as 0, so
    // callers clamp what they get where a range matters.
    if (!get_string(prompt, buffer, len)) return false;
    *out = std::strtol(buffer, nullptr, 10);
    return true;
}

// Escape at one stat stops the loop but keeps the stats already entered; the false result also
// ends the caller's remaining questions.
static bool wiz_edit_stats() {
    player_type& p = *player;
    for (int i = 0; i < STAT_COUNT; i++) {
        char prompt[32];
        format_into(prompt, sizeof prompt, "%s:  (3-118): ", stat_names[i]);
        long value = 0;
        if (!wiz_ask_number(prompt, p.stat_max[i], 3, &value)) return false;
        // Maximum and current are set together, so no drain remains. Typing 200 stores 118 and
        // typing 0 stores 3.
        p.stat_max[i] = p.stat_cur[i] = s16(std::clamp(value, 3L, 118L));
    }
    return true;
}

void wiz_edit_character() {
    player_type& p = *player;
    if (!wiz_edit_stats()) return;
    long value = 0;
    if (!wiz_ask_number("Gold: ", p.au, 9, &value)) return;
    p.au = s32(std::max(value, 0L));
    if (!wiz_ask_number("Experience: ", p.max_exp, 9, &value)) return;
    // Both values change before check_experience runs, so it works from the new pair and not from
    // a stale maximum.
    p.exp = p.max_exp = s32(std::max(value, 0L));
    check_experience();
    if (!wiz_ask_number("Luck(base): ", p.luck_base, 3, &value)) return;
    p.luck_base = p.luck_max = s16(value);
}

void wiz_change_body(int race) {
    if (race < 0 || race >= max_r_idx) return;
    const monster_race& r = r_info[race];
    player->body_monster = u16(race);
    player->disembodied = 0;
    // The minimum is taken in 32 bits before narrowing: a maximum roll of 40000 becomes 32767 and
    // does not wrap negative.
    player->chp = s16(std::min<s32>(maxroll(r.hdice, r.hside), INT16_MAX));
    do_cmd_redraw();
}

// Kinds of exactly this level are included, and record 0 is skipped. Awareness is only ever added,
// so a lower count later takes nothing back.
void wiz_learn_kinds(int level) {
    for (int k = 1; k < max_k_idx; k++)
        if (k_info[k].level <= level) k_info[k].aware = TRUE;
}

void wiz_teleport_to_target() {
    if (target_who) teleport_player_to(target_row, target_col);
}
