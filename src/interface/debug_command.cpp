// The debug command's key table: each key runs one command with the typed count as its argument.
#include "interface/debug_commands.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "cave/area_mapping.h"
#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "cave/trap_place.h"
#include "cave/wilderness.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "game/quests.h"
#include "interface/commands.h"
#include "interface/debug_objects.h"
#include "interface/game_end.h"
#include "interface/small_commands.h"
#include "interface/spoilers.h"
#include "interface/status_screen.h"
#include "magic/detection.h"
#include "magic/item_identify.h"
#include "magic/player_damage.h"
#include "magic/script_functions.h"
#include "magic/self_knowledge.h"
#include "magic/teleport.h"
#include "magic/wizard_cure.h"
#include "monsters/monster_summon.h"
#include "objects/object_make.h"
#include "player/birth_rolls.h"
#include "player/corruptions.h"
#include "player/experience.h"
#include "player/fates.h"
#include "player/patron_rewards.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/wishes.h"

// The highest reward code a patron's reward can be forced to.
#define DEBUG_PATRON_REWARD_MAX 35

namespace {

// Pairs a key with the function it runs. Every row receives the typed count as n, so one plain
// function pointer type serves the whole table; commands of another signature are wrapped in
// lambdas without captures, which convert to that type.
struct debug_key {
    char key;
    void (*run)(int n);
};

// A count of 0 skips the script lookup and is stored as form 0; 1 to 255 must have a name in the
// script. The upper bound is what the byte mimic_form can hold.
void debug_mimic(int n) {
    // A form the module does not define would be read by every later body recalculation.
    if (n < 0 || n > 255 || (n && lua_get_mimic_info(n, "name").empty())) return;
    player->tim_mimic = 100;
    player->mimic_form = byte(n);
    player->redraw |= PR_TITLE;
    // The form's body parts, as every other change of form asks: slots it lacks would keep what is worn
    // in them until the next load took it off.
    player->update |= PU_BONUS | PU_BODY;
}

void debug_fate(int n) {
    if (n < 0 || n > FATE_DIE) return;
    gain_fate(byte(n));
    // The loop covers the whole fates table, so fates held before this command become known along
    // with the new one.
    for (fate_type& f : fates)
        f.know = TRUE;
}

void debug_summon_type(int n) {
    if (n < 0 || n > SUMMON_LUA) return;
    // The pointer and the index are both checked before max_dlv is read; if either fails, the
    // summon uses dun_level.
    const bool known = max_dlv && current_dungeon_idx >= 0 && current_dungeon_idx < max_d_idx;
    summon_specific(player->py, player->px, known ? max_dlv[current_dungeon_idx] : dun_level, n);
}

void debug_grid_mana(int n) {
    // Clamping comes before the narrowing: a count of 300 stores 255 and -5 stores 0, where a bare
    // cast would wrap them to 44 and 251.
    cave_grid[player->py][player->px].mana = byte(std::clamp(n, 0, 255));
}

void debug_grid_feature(int n) {
    // This is a reference to the live grid, not a copy, so the messages must come before
    // cave_set_feat for the old feature to be the one shown.
    const cave_type& c = cave_grid[player->py][player->px];
    msg_printf("Trap: %d", int(c.t_idx));
    msg_printf("Old feature: %d", int(c.feat));
    msg_printf("Special: %d", int(c.special));
    // A count outside the feature table changes nothing, which makes -1 a way to read the grid's
    // values without altering it.
    if (n >= 0 && n < max_f_idx) cave_set_feat(player->py, player->px, n);
}

void debug_grid_special(int n) {
    cave_grid[player->py][player->px].special = s16(n);
}

void debug_corruption(int n) {
    gain_corruption(n);
}

void debug_grid_trap(int n) {
    set_grid_trap(player->py, player->px, n);
}

void debug_town(int n) {
    // Towns count from 1 and the last number is valid too, hence <= here, unlike the table bounds
    // elsewhere in these commands.
    if (n > 0 && n <= max_real_towns)
        wiz_teleport_to_town(n);
    else
        msg_printf("There is no town %d: type its number (1-%d) before the command.", n, int(max_real_towns));
}

// Sets the flag, puts a sleeping monster of race 5 near the player and leaves one kill needed. The
// typed count plays no part. The update and redraw bits request the hit point work that goes with
// the change.
void debug_undead_form(int) {
    player->necro_flags |= NECRO_UNDEAD;
    wiz_summon_race(5, true);
    necro_kills_needed = 1;
    player->update |= PU_HP;
    player->redraw |= PR_HP;
    player->window |= PW_PLAYER;
}

// A count below 1 is raised to 1, so the keys 'g' and 'v' work with no number typed; they differ
// only in the value of great.
void debug_acquire(int n, bool great) {
    acquirement(player->py, player->px, std::max(n, 1), great, true);
}

void debug_edit(int) {
    wiz_edit_character();
    // Runs even after Escape, because answers given before it are already stored in the character.
    do_cmd_redraw();
}

// A quest's plot pointer is followed only into the plot table.
void debug_quest(int n) {
    // Every test must pass before quest_aux is indexed: the number is 1 to 25 but not 5, the table
    // exists, and it reaches that far.
    if (n < 1 || n > 25 || n == 5 || !quest_aux || n >= max_q_idx) return;
    quest_type& q = quest_aux[n];
    q.status = QUEST_STATUS_TAKEN;
    if (q.plot >= std::begin(quest_plots) && q.plot < std::end(quest_plots)) *q.plot = s16(n);
    // Comes last so that the init function finds the status and plot already set.
    if (q.type == 0 && q.init) q.init(n);
}

void debug_patron(int n) {
    if (n >= 0 && n <= DEBUG_PATRON_REWARD_MAX) patron_reward(n);
}

void debug_far_teleport(int) {
    // The override is raised for this one call and lowered straight after; left on, it would still
    // be set for later teleports.
    teleport_override = TRUE;
    teleport_player(100);
    teleport_override = FALSE;
}

// Marks each grid of the current level, whatever its feature, and does so before wiz_lite runs.
void debug_light_level(int) {
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            cave_info_add(y, x, CAVE_MARK | CAVE_GLOW);
    wiz_lite();
}

// A count of 0 doubles the experience and one more, held to the most a character can have.
void debug_experience(int n) {
    // Subtracted in 64 bits; the result is negative when the character is already above the cap.
    const s64 room = s64(PY_MAX_EXP) - player->exp;
    // With 500 experience, a count of 0 asks for 501; with only 10 of room left, that is cut to
    // 10. A negative count becomes 0. The inner max keeps the upper bound at 0 or more, since
    // std::clamp needs its bounds in order.
    gain_exp(s32(std::clamp<s64>(n ? n : s64(player->exp) + 1, 0, std::max<s64>(room, 0))));
}

// Keys are case-sensitive and must be unique: do_cmd_debug stops at the first match, so a second
// row with the same key would never run. Adding a row also takes that key away from
// HOOK_DEBUG_COMMAND.
constexpr debug_key debug_keys[] = {
    {.key = '"', .run = [](int) { do_cmd_spoilers(); }},
    {.key = '*', .run = debug_mimic},
    {.key = '+', .run = debug_fate},
    {.key = '-', .run = [](int) { wiz_create_item_by_number(); }},
    {.key = '/', .run = debug_summon_type},
    {.key = '=', .run = wiz_monster_status},
    {.key = '>', .run = [](int) { wiz_script_prompt(); }},
    {.key = '?', .run = [](int) { do_cmd_help(); }},
    {.key = '@', .run = wiz_monster_gain_levels},
    {.key = 'A', .run = [](int) { do_cmd_status_screen(); }},
    {.key = 'B', .run = wiz_change_body},
    {.key = 'C', .run = [](int) { wiz_create_artifact(); }},
    {.key = 'D', .run = wiz_enter_dungeon},
    {.key = 'E', .run = debug_grid_mana},
    {.key = 'F', .run = debug_grid_feature},
    {.key = 'H', .run = [](int) { wiz_summon_horde(); }},
    {.key = 'M', .run = debug_corruption},
    {.key = 'N', .run = wiz_summon_race_as_pet},
    {.key = 'P', .run = [](int) { emergency_save(); }},
    {.key = 'R', .run = debug_grid_trap},
    {.key = 'S', .run = debug_grid_special},
    {.key = 'T', .run = debug_town},
    {.key = 'U', .run = debug_undead_form},
    {.key = 'W', .run = [](int) { make_wish(); }},
    {.key = '_', .run = [](int) { wiz_show_script_a(); }},
    {.key = 'a', .run = [](int) { wiz_cure_all(); }},
    {.key = 'b', .run = [](int) { wiz_teleport_to_target(); }},
    {.key = 'c', .run = wiz_create_item},
    {.key = 'd', .run = [](int) { detect_all(25); }},
    {.key = 'e', .run = debug_edit},
    {.key = 'f', .run = [](int) { identify_fully(); }},
    {.key = 'g', .run = [](int n) { debug_acquire(n, false); }},
    {.key = 'h', .run = [](int) { reroll_hp_table(); }},
    {.key = 'i', .run = [](int) { ident_spell(); }},
    {.key = 'j', .run = [](int) { wiz_jump(); }},
    {.key = 'k', .run = [](int) { self_knowledge(nullptr); }},
    {.key = 'l', .run = wiz_learn_kinds},
    {.key = 'm', .run = [](int) { map_area(); }},
    {.key = 'n', .run = [](int n) { wiz_summon_race(n, true); }},
    {.key = 'o', .run = [](int) { wiz_play_item(); }},
    {.key = 'p', .run = [](int) { teleport_player(10); }},
    {.key = 'q', .run = debug_quest},
    {.key = 'r', .run = debug_patron},
    {.key = 's', .run = [](int n) { wiz_summon_random(std::max(n, 1)); }},
    {.key = 't', .run = debug_far_teleport},
    {.key = 'u', .run = debug_light_level},
    {.key = 'v', .run = [](int n) { debug_acquire(n, true); }},
    {.key = 'w', .run = [](int) { wiz_lite(); }},
    {.key = 'x', .run = debug_experience},
    {.key = 'z', .run = [](int) { wiz_zap_monsters(); }},
};

} // namespace

// Every character is checked before converting, so "+12" gives 12, while "-", "1a" and "--5" fail
// and leave *out unchanged.
bool wiz_parse_number(const char* text, long* out) {
    // The comparison adds 0 or 1, skipping at most one sign; for an empty text it adds 0 and the
    // next test rejects it.
    const char* p = text + (*text == '-' || *text == '+');
    if (!*p) return false;
    for (const char* d = p; *d; d++)
        if (*d < '0' || *d > '9') return false;
    *out = std::strtol(text, nullptr, 10);
    return true;
}

void do_cmd_debug() {
    char key = 0;
    if (!prompt_for_key("Debug Command: ", &key)) return;
    // These keys back out quietly; otherwise they would be passed to the hooks and could end in
    // the error message.
    if (key == '\r' || key == '\n' || key == ' ' || key == KEY_ESCAPE) return;
    for (const debug_key& row : debug_keys)
        if (row.key == key) {
            row.run(command_count);
            return;
        }
    // Hooks see the key only when no row matched, and the message appears only when process_hooks
    // returns false.
    if (!process_hooks(HOOK_DEBUG_COMMAND, "(d)", int(key))) msg_print("That is not a valid debug command.");
}
