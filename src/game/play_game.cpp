// The game driver: the set-up that needs a character, then one level after another until the end.
#include "game/play_game.h"

#include <cstdio>
#include <ctime>

#include "cave/generate.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/tracking.h"
#include "cave/view.h"
#include "foundation/colors.h"
#include "foundation/exits.h"
#include "foundation/hooks.h"
#include "foundation/menus.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/run_level.h"
#include "game/savefile.h"
#include "game/savefile_state.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "gamedata/init_tables.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/pref_file.h"
#include "gamedata/skill_info.h"
#include "gamedata/startup_tables.h"
#include "interface/game_end.h"
#include "interface/notes.h"
#include "interface/player_name.h"
#include "interface/savefile_names.h"
#include "interface/panel.h"
#include "interface/target.h"
#include "objects/automatizer.h"
#include "objects/flavors.h"
#include "objects/object_list.h"
#include "player/birth.h"
#include "player/fates.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/savefile_chooser.h"
#include "player/skills.h"
#include "player/timed_effects.h"

// Drives a whole game from set-up to closing save. play_game calls start_game once, then
// alternates run_level and between_levels until the latter reports that the game is over.
// between_levels stores the level just left, settles death through cheat_death and revive_player,
// and has make_level build the next one. The steps communicate through globals: dun_level and
// old_dun_level for where the player goes and came from, level_ready for a usable level, and
// player_dead and game_in_progress for how the last level ended.
bool8 savefile_named = FALSE;

namespace {

constexpr s32 start_turn = 19468801;        // half a game day in
constexpr s32 start_turn_undead = 19526401; // nightfall
// Seeds are drawn from 0 to 268435455, a range that still fits the signed argument of
// rand_div_int.
constexpr u32 seed_limit = 0x10000000;
// Astral characters begin at this depth and climb; play_game ends the astral state when they reach
// level 0.
constexpr s16 astral_start_depth = 98;
constexpr int revival_food = 14999;

// A generator that cannot make the level would leave the game looping over no level: the game ends
// instead, with the character saved.
void make_level() {
    generate_level();
    if (level_ready) return;
    close_game();
    quit("No level could be made for the player to enter.");
}

// The set-up that needs the character: loading or making it, seeds, preferences, vaults, quests, the
// first level. Returns whether this is a new game.
bool start_game(bool new_game) {
    // The screen stays marked busy until the level and the hooks are ready, near the end of this
    // function.
    screen_busy = TRUE;
    Term_select(term_windows[0]);
    term_windows[0]->resize_hook = resize_main_term;
    // Window 0 is the main one and was set above; the others may be missing, hence the null test.
    for (int i = 1; i < TERM_WINDOWS_MAX; i++)
        if (term_windows[i]) term_windows[i]->resize_hook = resize_sub_term;
    Term_set_cursor(0);

    // The chooser can itself turn this into a new game. A savefile named on the command line skips
    // it.
    if (!new_game && !savefile_named) new_game = choose_savefile();
    // Loading is tried for a new game too. Success without savefile_loaded means that there was no
    // character to take over, and the else branch below then forces a new game.
    if (!load_savefile()) quit("broken savefile");
    if (savefile_loaded) {
        // Skills numbered from old_max_s_idx up get their starting values, since the loaded
        // character has none for them. With 50 old skills and 53 now, skills 50, 51 and 52 are set
        // and the first 50 are left alone.
        for (int i = old_max_s_idx; i < max_s_idx; i++) {
            s32 value, mod;
            calc_start_skill(&value, &mod, i);
            init_skill_value(value, mod, i);
        }
    } else {
        new_game = true;
        level_ready = false;
    }
    if (!new_game) process_player_name(false);

    // Seeded from the clock before the seeds and the birth below are rolled, and the flag is
    // cleared so that it happens once.
    if (Rand_quick) {
        rand_seed_state(u32(std::time(nullptr)));
        Rand_quick = FALSE;
    }
    option_vars_from_words();

    if (new_game) {
        s32 allow_birth = 1;
        // Creation is refused only when the module answers and the answer is 0. A failed call
        // leaves the preset 1 or is ignored, so a module that says nothing allows it.
        if (call_lua("get_module_info", "(s)", "d", "allow_birth", &allow_birth) && allow_birth == 0) {
            show_message_box("Sorry, this module does not allow character creation.", -1, -1);
            close_game();
            quit(nullptr);
        }
        process_hooks(HOOK_INIT, "()");
        level_ready = false;
        seed_flavor = u32(rand_div_int(s32(seed_limit)));
        seed_spare = u32(rand_div_int(s32(seed_limit)));
        player_birth();
        // The starting depth and the starting turn depend on choices made in player_birth, so they
        // have to be set after it.
        dun_level = player->astral ? astral_start_depth : 0;
        player->inside_quest = 0;
        player->inside_arena = 0;
        turn = player_has_pr1(PR1_UNDEAD) ? start_turn_undead : start_turn;
    }

    prt("Please wait...", 0, 0);
    Term_refresh();
    quiet_powers = TRUE;

    init_flavors();
    reset_visuals();
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER | PW_MONSTER;
    process_window_flags();

    process_pref_file("user.prf");
    load_character_prefs();
    if (init_v_info()) quit("Cannot initialize vaults");
    // Quest inits add hooks such as one_gen and poison_gen that take part in making a level, so
    // they must run before make_level.
    run_quest_inits();
    stub_options_changed(player->reserved_flag);
    Term_xtra(TERM_XTRA_REACT, 0);

    // Row and column 0 are the level's edge; a character without a position gets the first inner
    // grid.
    if (player->py == 0 || player->px == 0) player->py = player->px = 1;
    if (!new_game && take_notes) add_note_type(NOTE_ENTER_DUNGEON);
    // A loaded game may bring its level along; a new one is made only when it did not.
    if (!level_ready) make_level();

    process_hooks(HOOK_GAME_START, "()");
    character_ready = TRUE;
    screen_busy = FALSE;
    game_in_progress = TRUE;
    // A character saved with negative hit points starts out dead. game_in_progress is already
    // TRUE, so between_levels still offers the ways back from death.
    if (player->chp < 0) player_dead = TRUE;
    if (old_colors) process_pref_file("422color.prf");
    return new_game;
}

// A death fate for the level about to be entered sends the player to the death dungeon.
void apply_death_fates() {
    for (fate_type& fate : fates) {
        if (fate.kind != FATE_DIE || fate.level != dun_level) continue;
        // A serious fate strikes every time, another one half the time. A fate that misses its
        // roll stays in the list and can strike on a later visit to the same depth.
        if (!fate.serious && rand_div_int(2)) continue;
        cmsg_print(TERM_L_DARK, "You were fated to die here, DIE!");
        current_dungeon_idx = s16(DUNGEON_DEATH);
        dun_level = 1;
        // Overwriting the entry with a blank one uses the fate up, so it cannot strike twice.
        fate = fate_type{};
    }
}

// The ways a dead character may come back, tried in turn; TRUE when one did.
bool cheat_death() {
    // Hooks come first, so one_die can keep a wearer of the Ring alive without spending the god's
    // grace or the Blood of Life.
    if (process_hooks(HOOK_DIE, "()")) return true;
    if (god_revives_player()) {
        // Grace falls far below the 100000 that god_revives_player asks for, so the same god will
        // not help again until it has been earned back.
        player->grace = -200000;
        const char* god = deity_info && player->pgod < max_gods ? deity_info[player->pgod].name : "your god";
        cmsg_printf(TERM_L_GREEN, "The power of %s raises you back from the grave!", god);
        msg_print(nullptr);
        return true;
    }
    if (player->allow_one_death > 0) {
        player->allow_one_death--;
        cmsg_print(TERM_L_GREEN, "You have been saved by the Blood of Life!");
        msg_print(nullptr);
        return true;
    }
    // The question is "Die?", so a no keeps the character alive. It is asked only in wizard mode
    // or with cheat_live on, and marks the game as unscored.
    if ((wizard || cheat_live) && !get_check("Die? ")) {
        if (player->sc) player->age = player->sc = 0;
        player->age++;
        noscore |= NOSCORE_CHEAT_DEATH;
        msg_print("You invoke wizard mode and cheat death.");
        msg_print(nullptr);
        return true;
    }
    return false;
}

// A character that came back from death: whole again, and on a new level at the same depth.
void revive_player() {
    total_winner = has_won;
    // one_hp applies one more cut for each life counted here.
    player->lives++;
    player->chp = player->mhp;
    player->chp_frac = 0;
    player->csane = player->msane;
    player->csane_frac = 0;
    player->csp = player->msp;
    player->csp_frac = 0;
    set_blind(0);
    set_confused(0);
    set_poisoned(0);
    set_afraid(0);
    set_paralyzed(0);
    set_image(0);
    set_stun(0);
    set_cut(0);
    player->black_breath = FALSE;
    // The undead bit alone is cleared; the other necromancy flags survive the revival.
    player->necro_flags &= ~u32(NECRO_UNDEAD);
    set_food(revival_food);
    if (player->word_recall) {
        msg_print("A tension leaves the air around you...");
        msg_print(nullptr);
        player->word_recall = 0;
    }
    std::snprintf(died_from, sizeof(died_from), "Cheating death");
    // between_levels tests player_dead again right after this call and would end the game if it
    // were still set.
    player_dead = FALSE;
    player->inside_arena = 0;
    leaving_quest = 0;
    player->inside_quest = 0;
    player->leaving = TRUE;
}

// One pass of the level loop after a level has run; FALSE when the game is over.
bool between_levels() {
    // A game that is ending keeps the level with its closing save.
    if (game_in_progress) {
        // By now dun_level names the level ahead, but the level to store is the one being left.
        // Going from 5 to 6, dun_level is set to 5 for the save and put back to 6 after it.
        s16 new_level = dun_level;
        dun_level = old_dun_level;
        save_persistent_level();
        dun_level = new_level;
    }

    apply_death_fates();

    run_pending_work();
    // Target, tracked monster, light and view all refer to the old level, so they are dropped
    // before its grids and lists are replaced.
    target_who = 0;
    track_monster_health(0);
    forget_monster_light();
    forget_view();

    // A living character who quit ends here with the object list untouched; a dead one goes on so
    // that the death can be settled.
    if (!game_in_progress && !player_dead) return false;
    wipe_o_list();
    msg_print(nullptr);
    // Only a death in play can be taken back; a character who quit stays gone.
    if (player_dead && game_in_progress && cheat_death()) revive_player();
    if (player_dead) return false;
    // The overhead travel mode belongs to level 0, so entering any deeper level turns it off.
    if (dun_level) player->wild_mode = FALSE;

    process_hooks(HOOK_NEW_LEVEL, "(d)", get_level_quest(dun_level));
    make_level();
    return true;
}

} // namespace

void play_game(bool new_game) {
    start_game(new_game);
    for (;;) {
        // Recorded before the level runs, because play on the level changes dun_level and
        // between_levels needs the old value.
        old_dun_level = dun_level;
        player->old_wild_mode = player->wild_mode;
        if (player->astral && dun_level == 0) {
            player->astral = FALSE;
            cmsg_print(TERM_L_GREEN, "Well done ! You reached the town ! You can now go down again.");
        }
        player->window |= PW_M_LIST;
        run_level();
        if (!between_levels()) break;
    }
    close_game();
    quit(nullptr);
}

// Needs all of: Eru as god, prayer in progress, grace above 100000, and a roll below 70 out of
// 100. The roll comes last, so no random number is drawn when another condition fails.
bool god_revives_player() {
    return player->pgod == GOD_ERU && player->praying && player->grace > 100000 && rand_div_int(100) < 70;
}

// Files are read from the general to the particular, race, then speciality, then name, so a later
// file can override an earlier one. A speciality title of 0 means that there is no name to build a
// file name from.
void load_character_prefs() {
    char name[1024];
    if (race_ptr && rp_name) {
        std::snprintf(name, sizeof(name), "%s.prf", rp_name + race_ptr->title);
        process_pref_file(name);
    }
    if (spec_ptr && spec_ptr->title && c_name) {
        std::snprintf(name, sizeof(name), "%s.prf", c_name + spec_ptr->title);
        process_pref_file(name);
    }
    std::snprintf(name, sizeof(name), "%s.prf", player_name);
    process_pref_file(name);
    std::snprintf(name, sizeof(name), "%s.atm", player_name);
    automatizer_load_rules(OSTVALE_DIR_USER, name);
}

void stub_options_changed(byte) {}
void stub_game_over() {}
