// Hit points and sanity the character loses, death by them, and the spellbinder they can set off.
#include "magic/player_damage.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "cave/disturb.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "foundation/colors.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "gamedata/startup_tables.h"
#include "interface/text_line_readers.h"
#include "magic/fetch.h"
#include "magic/spell_tables.h"
#include "magic/wizard_cure.h"
#include "monsters/monster_summon.h"
#include "objects/pack.h"
#include "objects/screen_dump.h"
#include "player/abilities.h"
#include "player/derived_pools.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "foundation/script_host.h"
#include "foundation/prompts.h"

unsigned char symbiote_blow_mark = 0;

namespace {

// Hit points and sanity are 16-bit: a hit past that range still kills instead of wrapping.
s16 lower_clamped(s16 value, int damage) {
    long long v = (long long)value - damage;
    if (v < SHRT_MIN) v = SHRT_MIN;
    if (v > SHRT_MAX) v = SHRT_MAX;
    return (s16)v;
}

// The death both pools share: the last words, the cause, and the end of the game.
// Keys typed in the fight are dropped at the death, so they neither pass its message nor answer its question.
void player_dies(const char* killer, bool clear_winner) {
    play_sound(7);
    flush();
    if (!last_words) {
        cmsg_print(TERM_RED, "You die.");
        msg_print(nullptr);
    } else {
        char line[1024];
        if (get_rnd_line("death.txt", line) == 0) cmsg_print(TERM_RED, line);
        else cmsg_print(TERM_RED, "You die.");
    }
    std::snprintf(died_from, sizeof(died_from), "%s%s", killer, player->image ? "(?)" : "");
    player->leaving = TRUE;
    if (clear_winner) total_winner = FALSE;
    player_dead = TRUE;
    flush();
    if (get_check("Dump the screen? ")) do_cmd_html_dump();
}

// A character with the undead-form ability walks on after death until enough monsters fall.
void enter_undead_form() {
    player->necro_flags |= NECRO_UNDEAD;
    int lev = player->lev;
    int need = lev + rand_div_int(lev / 2) - lev / 4;
    if (need == 0) need = 1;
    necro_kills_needed = need;
    cmsg_printf(TERM_L_DARK, "You have to kill %d monster%s to be brought back to life.", need,
                need == 1 ? "" : "s");
    calc_hp();
    player->chp = player->mhp;
    player->chp_frac = 0;
    wiz_cure_all();
    player->redraw |= PR_HP;
    player->window |= PW_PLAYER;
}

// Keys typed ahead are dropped, so the warning waits for a key typed after it was shown.
void low_pool_warning(int old, int warning, const char* text) {
    if (alert_hitpoint && old > warning) ring_error_bell();
    play_sound(28);
    cmsg_print(TERM_RED, text);
    flush();
    msg_print(nullptr);
}

// The symbiote's share of a hit; returns what the player still takes.
int symbiote_absorbs(int damage) {
    object_type* o = &player->inventory_real[INVEN_CARRY];
    if (!o->k_idx || symbiote_blow_mark) return damage;
    if (rand_div_int(100) >= get_skill(SKILL_SYMBIOTIC) + 5) return damage;
    player->redraw |= PR_MH;
    if (o->pval2 <= damage) {
        cmsg_printf(TERM_L_RED, "%s dies from protecting you, you feel very sad...", symbiote_name(true));
        int left = damage - o->pval2;
        inven_item_increase(INVEN_CARRY, -1);
        inven_item_optimize(INVEN_CARRY);
        return left;
    }
    msg_printf("%s takes the damage instead of you.", symbiote_name(true));
    o->pval2 = (s16)(o->pval2 - damage);
    return 0;
}

void melkor_help() {
    int chance = player->grace / 500;
    if (rand_div_int(100) >= chance - 10) return;
    int kind = rand_div_int(100) < 50 ? SUMMON_UNDEAD : SUMMON_DEMON;
    if (player->grace > 10000) kind = kind == SUMMON_UNDEAD ? SUMMON_HI_UNDEAD : SUMMON_HI_DEMON;
    int times = chance / 10 > 1 ? chance / 10 : 1;
    for (int i = 0; i < times; i++) summon_specific_friendly(player->py, player->px, dun_level / 2, kind, false);
    msg_print("Melkor summons monsters to help you!");
}

bool spellbinder_due(int percent) {
    switch (player->spellbinder_trigger) {
    case SPELLBINDER_HP75: return percent < 76;
    case SPELLBINDER_HP50: return percent < 51;
    case SPELLBINDER_HP25: return percent < 26;
    default: return false;
    }
}

} // namespace

int necro_kills_needed = 0;

void take_hit(int damage, const char* killer_text) {
    if (player_dead) return;
    // The caller's text may sit in a buffer the messages below reuse.
    char killer[DIED_FROM_SIZE];
    std::snprintf(killer, sizeof(killer), "%s", killer_text ? killer_text : "");
    int old = player->chp;
    int warning = player->mhp * hitpoint_warn / 10;
    disturb(1, 0);

    bool penetrated = false;
    if (player->invuln && damage < 9000) {
        if (rand_div_int(13) != 0) return;
        penetrated = true;
    }
    if (player->disrupt_shield) {
        if (2LL * damage < player->csp) {
            player->csp = (s16)(player->csp - 2 * damage);
            damage = 0;
        } else {
            damage -= player->csp / 2;
            player->csp = 0;
            player->csp_frac = 0;
        }
        player->redraw |= PR_MANA;
    }
    damage = symbiote_absorbs(damage);

    player->chp = lower_clamped(player->chp, damage);
    player->redraw |= PR_HP;
    player->window |= PW_PLAYER;
    if (penetrated) cmsg_print(TERM_YELLOW, "The attack penetrates your shield of invulnerability!");

    if (player->chp < 0) {
        if (!has_ability(AB_UNDEAD_FORM) || (player->necro_flags & NECRO_UNDEAD)) {
            player_dies(killer, true);
            return;
        }
        enter_undead_form();
    }
    if (player->chp < warning) {
        low_pool_warning(old, warning,
                         (player->necro_flags & NECRO_UNDEAD) ? "*** LOW DEATHPOINT WARNING! ***"
                                                              : "*** LOW HITPOINT WARNING! ***");
    }
    int percent = player->mhp > 0 ? player->chp * 100 / player->mhp : 0;
    if (spellbinder_due(percent)) trigger_spellbinder();
    if (percent < 25 && player->pgod == GOD_MELKOR && player->praying) melkor_help();
    if (player_char_health) redraw_grid(player->py, player->px);
}

void take_sanity_hit(int damage, const char* killer_text) {
    if (player_dead) return;
    char killer[DIED_FROM_SIZE];
    std::snprintf(killer, sizeof(killer), "%s", killer_text ? killer_text : "");
    int old = player->csane;
    int warning = player->msane * hitpoint_warn / 10;
    disturb(1, 0);
    player->csane = lower_clamped(player->csane, damage);
    player->redraw |= PR_SANITY;
    player->window |= PW_PLAYER;
    if (player->csane < 0) {
        play_sound(7);
        cmsg_print(TERM_VIOLET, "You turn into an unthinking vegetable.");
        player_dies(killer, false);
        return;
    }
    if (player->csane < warning) low_pool_warning(old, warning, "*** LOW SANITY WARNING! ***");
}

void trigger_spellbinder() {
    // The spells are taken out before any is cast: a stored spell that hurts the player comes back
    // through take_hit and must find the spellbinder empty.
    int count = player->spellbinder_num < SPELLBINDER_COUNT ? player->spellbinder_num : SPELLBINDER_COUNT;
    u32 spells[SPELLBINDER_COUNT];
    for (int i = 0; i < count; i++) spells[i] = player->spellbinder[i];
    player->spellbinder_num = 0;
    player->spellbinder_trigger = 0;

    cmsg_print(TERM_L_GREEN, "The spellbinder is triggered!");
    for (int i = 0; i < count; i++) {
        int s = (int)spells[i];
        const char* name = (s >= 0 && s < max_spells && spell_info[s].name) ? spell_info[s].name : "";
        msg_printf("Triggering spell %s.", name);
        char script[80];
        std::snprintf(script, sizeof(script), "cast_school_spell(%d, spell(%d), TRUE)", s, s);
        exec_lua(script);
    }
}
