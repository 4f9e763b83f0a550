// The thaumaturgy command: choosing a generated spell and casting it at its shape's target.
#include "magic/thaumaturgy.h"

#include <cctype>

#include "cave/cave_grid.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "game/game_state.h"
#include "interface/targeting.h"
#include "magic/magic_power.h"
#include "magic/monster_area_effects.h"
#include "magic/projection_path.h"
#include "magic/skill_power_use.h"
#include "magic/skill_powers.h"
#include "magic/spell_batches.h"
#include "magic/spell_failure.h"
#include "magic/spell_projection.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Lets the player pick a generated spell from random_spells, rolls for failure and sends the spell
// out in the shape its flags give. The chooser works in batches: a letter gives a position in the
// batch, and batch * SPELL_BATCH_SIZE plus that position is the index in the array. The choosers
// return a pointer into that array, so renaming, commenting and clearing untried change the stored
// spell itself. do_cmd_thaumaturgy checks the mana before either outcome, because failing and
// casting both subtract it.
constexpr int list_col = 20;
// Longest text the player may enter. With its end it takes 30 bytes, so both name and damage_text
// must have at least that much room.
constexpr int name_len = 29;

// An untried spell shows only its name; level, failure, mana and dice appear once it has been
// cast.
void print_random_spell(const random_spell_type& s, int row, int position) {
    char line[160];
    if (s.untried)
        format_into(line, sizeof line, "  %c) %-30s  (Spell untried)  ", char('a' + position), s.name);
    else
        format_into(line, sizeof line, "  %c) %-30s %3d %4d%% %3d %2dd%d ", char('a' + position), s.name,
                    int(s.level), thaumaturgy_fail_chance(&s), int(s.mana), int(s.dice_count),
                    int(s.dice_sides));
    prt(line, row, list_col);
}

// Asks which spell of the batch to rewrite and lets the player edit that text; the prompt is the caller's.
void edit_spell_text(int batch, int n, const char* which, const char* ask, bool name) {
    char key;
    if (!prompt_for_key(which, &key)) return;
    const int r = spell_batch_position(key, n, false);
    if (r < 0) return;
    random_spell_type& s = random_spells[batch * SPELL_BATCH_SIZE + r];
    char* text = name ? s.name : s.damage_text;
    // The player edits a copy, so a cancelled prompt leaves the stored text as it was.
    char buffer[name_len + 1];
    format_into(buffer, sizeof buffer, "%s", text);
    if (get_string(ask, buffer, name_len)) format_into(text, name_len + 1, "%s", buffer);
}

void browse_spell(const random_spell_type& s) {
    char line[80];
    format_into(line, sizeof line, "%s : %s", s.name, s.damage_text);
    c_prt(TERM_L_BLUE, line, 0, 0);
    inkey();
}

// The grid an aimed spell goes to, adding PROJECT_THRU where the shape passes its first monster.
bool aim_random_spell(u32* flags, int* y, int* x) {
    int dir;
    if (!get_aim_dir(&dir)) return false;
    // A set target is used as the end point, and only a beam goes on past it. For a plain
    // direction the end point is just the next grid, so PROJECT_THRU is needed to carry the spell
    // farther than one step.
    if (dir == 5 && target_okay()) {
        *y = target_row;
        *x = target_col;
        if (*flags & PROJECT_BEAM) *flags |= PROJECT_THRU;
    } else {
        *y = player->py + ddy[dir];
        *x = player->px + ddx[dir];
        *flags |= PROJECT_THRU;
    }
    return true;
}

// Expects that the caller has checked the mana, as the subtraction here has no lower limit.
void cast_random_spell(random_spell_type& s) {
    player->csp = s16(player->csp - s.mana);
    s.untried = 0;
    // A copy, so that a PROJECT_THRU added while aiming doesn't stay in the stored spell.
    u32 flags = s.flags;
    int y = player->py, x = player->px;
    // Only beams and stopping shapes ask for a direction; the rest keep the player's grid as their
    // centre.
    if ((flags & (PROJECT_BEAM | PROJECT_STOP)) && !aim_random_spell(&flags, &y, &x)) return;
    const int dam = damroll(s.dice_count, s.dice_sides);
    // The order matters when several flags are set: PROJECT_VIEWABLE wins over
    // PROJECT_METEOR_SHOWER, and only the last branch uses the aimed grid.
    if (flags & PROJECT_VIEWABLE)
        project_los(s.effect, dam);
    else if (flags & PROJECT_METEOR_SHOWER)
        project_meteor(s.radius, s.effect, dam, flags);
    else
        spell_project(0, s.radius, y, x, dam, s.effect, flags);
    energy_use = made_spell_energy();
}

} // namespace

// Wraps the spell in a temporary magic_power so that the common power formula applies, with a base
// failure of level plus 25: a level 10 spell starts from 35. The name and text pointers are
// borrowed from the spell for this call only.
int thaumaturgy_fail_chance(const random_spell_type* spell) {
    const magic_power as_power = {.min_lev = spell->level,
                                  .mana_cost = spell->mana,
                                  .fail = spell->level + 25,
                                  .name = spell->name,
                                  .desc = spell->damage_text};
    return magic_power_chance(&as_power, get_skill(SKILL_THAUMATURGY), A_INT);
}

void print_random_spells(int batch, int count) {
    char heading[80];
    format_into(heading, sizeof heading, "      %-30s Lev Fail Mana Damage ", "Name");
    prt(heading, 1, list_col);
    for (int i = 0; i < count; i++)
        print_random_spell(random_spells[batch * SPELL_BATCH_SIZE + i], i + 2, i);
    // Blanks the row under the list: three spells fill rows 2 to 4 and row 5 is cleared.
    prt("", count + 2, list_col);
}

// Keeps asking until a spell is chosen or the prompt is cancelled; both ways pass the overlay's
// close, which must match its opening. With show false the list appears only on request.
random_spell_type* choose_random_spell_in_batch(int batch, bool show) {
    const int n = spell_batch_count(batch, random_spell_num);
    char prompt[100];
    format_into(prompt, sizeof prompt,
                "(a-%c, * to list, A-%cto browse, / to rename, - to comment) Select a power: ",
                char('a' + n - 1), char('A' + n - 1));
    spell_batch_overlay_open();
    if (show) print_random_spells(batch, n);
    random_spell_type* chosen = nullptr;
    char key;
    // Small letters choose and capitals browse, while listing, renaming, commenting and browsing
    // return to the prompt. Enter counts only when the batch holds a single spell, where it can't
    // be ambiguous.
    while (!chosen && prompt_for_key(prompt, &key)) {
        if ((key == '\r' || key == '\n') && n == 1)
            chosen = &random_spells[batch * SPELL_BATCH_SIZE];
        else if (key == ' ' || key == '*' || key == '?')
            print_random_spells(batch, n);
        else if (key == '/')
            edit_spell_text(batch, n, "Rename which power: ", "Name this power: ", true);
        else if (key == '-')
            edit_spell_text(batch, n, "Comment which power: ", "Comment this power: ", false);
        else if (std::isupper(static_cast<unsigned char>(key)) && spell_batch_position(key, n, true) >= 0)
            browse_spell(random_spells[batch * SPELL_BATCH_SIZE + spell_batch_position(key, n, true)]);
        else if (spell_batch_position(key, n, false) >= 0)
            chosen = &random_spells[batch * SPELL_BATCH_SIZE + spell_batch_position(key, n, false)];
        else
            ring_error_bell();
    }
    spell_batch_overlay_close();
    return chosen;
}

random_spell_type* choose_random_spell(bool show) {
    if (player->confused) {
        msg_print("You can't use your powers while confused!");
        return nullptr;
    }
    if (random_spell_num <= 0) {
        msg_print("There are no spells you can cast.");
        return nullptr;
    }
    const int batch = choose_spell_batch(random_spell_num);
    // A negative batch means that none was picked.
    if (batch < 0) return nullptr;
    return choose_random_spell_in_batch(batch, show);
}

void do_cmd_thaumaturgy() {
    if (skill_antimagic_refused()) return;
    random_spell_type* s = choose_random_spell(false);
    if (!s) return;
    if (player->csp < s->mana) {
        msg_print("You do not have enough mana.");
        return;
    }
    // A chance of 25 fails on rolls 0 to 24. Failure costs the turn and the mana but leaves the
    // spell marked untried.
    if (rand_div_int(100) < thaumaturgy_fail_chance(s)) {
        made_spell_failed();
        energy_use = made_spell_energy();
        player->csp = s16(player->csp - s->mana);
    } else {
        cast_random_spell(*s);
    }
    player->window |= PW_PLAYER;
    player->redraw |= PR_MANA;
}
