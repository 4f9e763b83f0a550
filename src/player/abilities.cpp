// The character's abilities: learning them with skill points, the level grants, the screen and the dump.
#include "player/abilities.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/keymaps.h"
#include "foundation/menus.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/game_modules.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

bool has_ability(int ability) {
    if (!ab_info || ability < 0 || ability >= max_ab_idx) return false;
    return ab_info[ability].acquired != 0;
}

static bool needs_met(const ability_type& a) {
    for (int i = 0; i < ABILITY_NEEDS; i++) {
        if (a.need_skills[i] >= 0 && get_skill(a.need_skills[i]) < a.need_skill_levels[i]) return false;
        if (a.need_abilities[i] >= 0 && !has_ability(a.need_abilities[i])) return false;
        if (a.forbid_abilities[i] >= 0 && has_ability(a.forbid_abilities[i])) return false;
    }
    for (int s = 0; s < STAT_COUNT; s++)
        if (a.need_stats[s] >= 0 && player->stat_ind[s] < a.need_stats[s] - 3) return false;
    return true;
}

bool can_learn_ability(int ability) {
    if (!ab_info || ability < 0 || ability >= max_ab_idx) return false;
    const ability_type& a = ab_info[ability];
    if (a.acquired || player->skill_points < a.cost || !needs_met(a)) return false;
    return !process_hooks(HOOK_LEARN_ABILITY, "(d)", ability);
}

void gain_ability(int ability) {
    if (!can_learn_ability(ability)) {
        show_message_box("You cannot learn this ability.", -1, -1);
        return;
    }
    if (show_message_box("Learn this ability(this is permanent)? (y/n)", -1, -1) != 'y') return;
    ab_info[ability].acquired = 1;
    player->skill_points = s16(player->skill_points - ab_info[ability].cost);
}

static void grant_from(const ability_gain_type gains[PLAYER_ABILITIES], int slot, int level) {
    const ability_gain_type& g = gains[slot];
    if (g.level != level || g.ability < 0 || g.ability >= max_ab_idx) return;
    ability_type& a = ab_info[g.ability];
    if (level >= 2 && !a.acquired) msg_printf("You have learned the ability '%s'.", ab_name + a.name);
    a.acquired = 1;
}

void grant_level_abilities(int level) {
    if (!ab_info) return;
    for (int slot = 0; slot < PLAYER_ABILITIES; slot++) {
        if (cp_ptr) grant_from(cp_ptr->abilities, slot, level);
        if (spec_ptr) grant_from(spec_ptr->abilities, slot, level);
        if (race_ptr) grant_from(race_ptr->abilities, slot, level);
        if (race_mod_ptr) grant_from(race_mod_ptr->abilities, slot, level);
    }
}

// Every named ability, sorted by name; equal names keep their table order.
static std::vector<int> abilities_by_name(bool acquired_only) {
    std::vector<int> list;
    for (int i = 0; ab_info && i < max_ab_idx; i++)
        if (ab_name && ab_name[ab_info[i].name] && (!acquired_only || ab_info[i].acquired)) list.push_back(i);
    std::stable_sort(list.begin(), list.end(), [](int a, int b) {
        return std::strcmp(ab_name + ab_info[a].name, ab_name + ab_info[b].name) < 0;
    });
    return list;
}

static void draw_abilities(const std::vector<int>& list, int cursor, int first, int rows) {
    Term_clear();
    c_put_str(TERM_WHITE, format_shared("%s Abilities Screen", game_module ? game_module : ""), 0, 28);
    move_cursor(1, 0);
    text_out("#Bup#W/#Bdown#W to move, #Bright#W to buy, #B?#W for help");
    c_put_str(player->skill_points ? TERM_L_BLUE : TERM_L_RED,
              format_shared("Skill points left: %d", player->skill_points), 2, 0);
    if (list.empty()) return;
    const ability_type& here = ab_info[list[size_t(cursor)]];
    c_put_str(TERM_YELLOW, ab_text ? ab_text + here.desc : "", 3, 0);
    for (int i = first; i < int(list.size()) && i < first + rows - 7; i++) {
        int ab = list[size_t(i)];
        const ability_type& a = ab_info[ab];
        bool lit = i == cursor;
        byte colour = lit                     ? TERM_L_GREEN
                      : a.acquired            ? TERM_L_BLUE
                      : can_learn_ability(ab) ? TERM_WHITE
                                              : TERM_L_DARK;
        int row = 7 + i - first;
        c_put_str(colour, format_shared("%c.%c%s", lit ? '[' : ' ', lit ? ']' : ' ', ab_name + a.name), row,
                  0);
        c_put_str(colour, a.acquired ? "Known" : format_shared("%d", a.cost), row, 60);
    }
}

void do_cmd_ability() {
    std::vector<int> list = abilities_by_name(false);
    int cursor = 0, first = 0, w = 80, rows = 24;
    Term_get_size(&w, &rows);
    screen_save();
    for (;;) {
        if (cursor < first) first = cursor;
        if (cursor >= first + rows - 7) first = cursor - rows + 8;
        draw_abilities(list, cursor, first, rows);
        int key = inkey();
        if (key == KEY_ESCAPE) break;
        int n = int(list.size());
        if (!n) continue;
        if (key == 'n') cursor = std::min(cursor + rows - 7, n - 1);
        if (key == 'p') cursor = std::max(cursor - (rows - 7), 0);
        int dir = get_keymap_dir(char(key));
        if (dir == 2) cursor = (cursor + 1) % n;
        if (dir == 8) cursor = (cursor + n - 1) % n;
        int ab = list[size_t(cursor)];
        if (dir == 6) gain_ability(ab);
        if (wizard && key == '+') ab_info[ab].acquired = 1;
        if (wizard && key == '-') ab_info[ab].acquired = 0;
        if (key == '?' && script_has_function("ingame_help"))
            call_lua("ingame_help", "sss", "", "select_context", "ability", ab_name + ab_info[ab].name);
    }
    screen_load();
    player->update |= PU_BONUS | PU_BODY | PU_SANITY | PU_HP | PU_MANA | PU_SPELLS | PU_POWERS;
    player->redraw |= PR_EXTRA | PR_BASIC | PR_MAP | PR_WIPE;
}

void dump_abilities(FILE* file) {
    std::vector<int> list = abilities_by_name(true);
    if (list.empty()) return;
    std::fprintf(file, "\nAbilities");
    for (int ab : list)
        std::fprintf(file, "\n * %s", ab_name + ab_info[ab].name);
    std::fprintf(file, "\n");
}
