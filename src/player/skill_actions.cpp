// The skill-action command: a menu of what the character's skills and abilities can do, and the dispatch.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/command_reader.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/messages.h"
#include "foundation/repeat_buffer.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "game/game_state.h"
#include "gamedata/skill_info.h"
#include "magic/alchemist_command.h"
#include "magic/skill_powers.h"
#include "monsters/monster_sides.h"
#include "player/abilities.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "player/timed_effects.h"

namespace {

// One menu line, whose number decides what runs. The number passes from skill_action_entries
// through the menu to do_cmd_activate_skill, which sends 0 to the melee style menu and the rest to
// run_skill_action; a negative number means that nothing was chosen.
struct skill_action_entry {
    int number;
    std::string text;
};

// Keeps one entry per action number: several skills or abilities may share an action, and the
// first one found supplies the text.
bool listed(const std::vector<skill_action_entry>& list, int n) {
    for (const skill_action_entry& e : list)
        if (e.number == n) return true;
    return false;
}

std::vector<skill_action_entry> skill_action_entries() {
    std::vector<skill_action_entry> list;
    bool usable[MELEE_STYLES];
    // With fewer than two usable styles there is nothing to switch between, so the entry is left
    // out.
    if (get_melee_skills(usable) >= 2) list.push_back({0, "Change melee mode"});
    for (int i = 1; s_info && i < max_s_idx; i++) {
        const skill_type& s = s_info[i];
        // A hidden skill offers no action, SKILL_LEARN excepted.
        if (!s.action_mkey || !s.value || (s.hidden && i != SKILL_LEARN) || listed(list, s.action_mkey))
            continue;
        list.push_back({s.action_mkey, s_text ? s_text + s.action_desc : ""});
    }
    // Abilities come after the skills, so an action that both grant keeps the skill's text.
    for (int i = 0; ab_info && i < max_ab_idx; i++) {
        const ability_type& a = ab_info[i];
        if (!a.action_mkey || !a.acquired || listed(list, a.action_mkey)) continue;
        list.push_back({a.action_mkey, ab_text ? ab_text + a.action_desc : ""});
    }
    return list;
}

void draw_page(const std::vector<skill_action_entry>& list, int start) {
    prt(format_shared("         %-31s", "Name"), 1, 20);
    int shown = 0;
    // Letters count from the top of the page, not of the list: with start 20, entry 23 is drawn as
    // 'd'. choose_skill_action turns them back in the same way.
    for (int i = start; i < int(list.size()) && shown < 20; i++, shown++) {
        const skill_action_entry& e = list[size_t(i)];
        prt(format_shared("  %c - %d) %-30s", char('a' + shown), e.number,
                          e.number ? e.text.c_str() : "Change melee style"),
            2 + shown, 20);
    }
    prt("", 2 + shown, 20);
}

// The entry whose text is typed; -2 for none, -1 when escaped.
int entry_by_name(const std::vector<skill_action_entry>& list) {
    char buf[80] = "Cast a spell";
    prt("Skill action? ", 0, 0);
    if (!askfor_aux(buf, 79)) return -1;
    // The match is exact, letter case included, and the first equal text wins.
    for (const skill_action_entry& e : list)
        if (e.text == buf) return e.number;
    return -2;
}

} // namespace

int choose_skill_action() {
    std::vector<skill_action_entry> list = skill_action_entries();
    if (list.empty()) {
        msg_print("You don't have any activable skills or abilities.");
        return -1;
    }
    // The loop is left by break only, so the screen and this flag are put back below on every way
    // out.
    screen_busy = true;
    screen_save();
    int start = 0, chosen = -1;
    // The list starts undrawn, but its letters are accepted whether it is drawn or not.
    bool shown = false;
    for (;;) {
        // Offset of the page's last letter. With 45 entries and start 40 it is min(20, 5) - 1 = 4,
        // so the prompt reads a-e. It can't go below 0, since the list isn't empty and start stays
        // within it.
        int last = std::min<int>(20, int(list.size()) - start) - 1;
        prt(format_shared("Select a skill (a-%c), @ to select by name, +/- to scroll:", char('a' + last)), 0,
            0);
        if (shown) draw_page(list, start);
        int key = inkey();
        if (key == KEY_ESCAPE) break;
        if (key == ' ' || key == '*' || key == '?') {
            shown = !shown;
            // Hiding the list brings the old screen back, then saves it again so that the
            // screen_load after the loop still has a save to match.
            if (!shown) screen_load(), screen_save();
            continue;
        }
        // A page is turned only if there is one to turn to: 45 entries give starts 0, 20 and 40.
        // At either end the key falls through to the last test, which spares it the bell.
        if (key == '+' && start + 20 < int(list.size()))
            start += 20;
        else if (key == '-' && start >= 20)
            start -= 20;
        else if (key == '@') {
            int n = entry_by_name(list);
            // An unknown name returns to the menu, while an escaped prompt gives -1 and leaves it.
            if (n == -2) continue;
            chosen = n;
            break;
        } else if (key >= 'a' && key <= 'a' + last) {
            chosen = list[size_t(start + key - 'a')].number;
            break;
        } else if (key != '+' && key != '-')
            ring_error_bell();
    }
    screen_load();
    screen_busy = false;
    return chosen;
}

// Whether a typed action number belongs to a skill with a value or an acquired ability.
static bool action_available(int n) {
    // The caller passes only counts above 0, so records without an action, whose number is 0,
    // can't match.
    for (int i = 1; s_info && i < max_s_idx; i++)
        if (s_info[i].action_mkey == n && s_info[i].value) return true;
    for (int i = 0; ab_info && i < max_ab_idx; i++)
        if (ab_info[i].action_mkey == n && ab_info[i].acquired) return true;
    return false;
}

static void run_skill_action(int n) {
    switch (n) {
    case 2:
        do_cmd_mindcraft();
        break;
    case 3:
        do_cmd_antimagic();
        break;
    case 4:
        do_cmd_rush();
        break;
    case 5:
        do_cmd_alchemist();
        break;
    case 6:
        do_cmd_mimic();
        break;
    case 7:
        do_cmd_necromancer();
        break;
    case 8:
        do_cmd_thaumaturgy();
        break;
    case 9:
        do_cmd_runecraft();
        break;
    case 10:
        do_cmd_create_ammo();
        break;
    case 11:
        do_cmd_possessor();
        break;
    case 12:
        do_cmd_portable_hole();
        break;
    case 13:
        do_cmd_summoner();
        break;
    case 14:
        do_cmd_set_monster_trap();
        break;
    case 15:
        do_cmd_steal();
        break;
    case 16:
        show_dodge_chance();
        break;
    case 17:
        do_cmd_cast();
        break;
    case 19:
        do_cmd_copy_spell();
        break;
    case 20:
        do_cmd_symbiotic();
        break;
    case 21:
        do_cmd_create_boulder();
        break;
    case 22:
        // get_skill drops the fraction, so a value of 11999 counts as 11 and is refused.
        if (get_skill(SKILL_LORE) >= 12)
            make_pet_companion();
        else
            msg_print("You need a skill level of at least 12.");
        break;
    case 23:
        do_cmd_toggle_pierce();
        break;
    default:
        // Numbers without a case, such as 1, 18 or 24, go to the handlers of this hook with the
        // number as argument.
        process_hooks(HOOK_MKEY, "(d)", n);
        break;
    }
}

void do_cmd_activate_skill() {
    int n = -1;
    // A number from the repeat buffer skips both the menu and the availability check.
    if (!repeat_pull(&n)) {
        if (command_count > 0) {
            // The count typed before the command is the action number here, and is cleared so that
            // it doesn't also act as a count.
            n = command_count;
            command_count = 0;
            if (!action_available(n)) {
                msg_print("Uh?");
                return;
            }
        } else {
            n = choose_skill_action();
        }
        // Leaving before the push keeps a cancelled choice out of the repeat buffer.
        if (n < 0) return;
        repeat_push(n);
    }
    // Changing style returns before the two protections below are dropped.
    if (n == 0) {
        choose_melee_style();
        return;
    }
    // Both protections end before the action starts, whatever then comes of it.
    if (player->invuln) set_invuln(0);
    if (player->disrupt_shield) set_disrupt_shield(0);
    run_skill_action(n);
}
