// A whole game in a test.
#include "support/game_session.h"

#include "monsters/monster_list.h"

#include "player/prev_char.h"

#include <cstdio>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/exits.h"
#include "foundation/hooks.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "foundation/screen_text.h"
#include "foundation/script_host.h"
#include "foundation/timers.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "player/running.h"
#include "game/play_game.h"
#include "game/savefile.h"
#include "interface/game_end.h"
#include "interface/savefile_names.h"
#include "gamedata/options.h"
#include "gamedata/game_modules.h"
#include "gamedata/init_game.h"
#include "gamedata/init_tables.h"
#include "gamedata/loaders.h"
#include "gamedata/map_limits.h"
#include "gamedata/raw_cache.h"
#include "gamedata/startup_tables.h"
#include "magic/spell_tables.h"
#include "objects/pack.h"
#include "player/corruptions.h"
#include "player/fates.h"
#include "player/player_type.h"
#include "support/character_keys.h"
#include "support/input_state.h"
#include "support/key_script.h"

namespace {
void quit_by_throwing(const char* text) {
    throw game_ended{text ? text : ""};
}
} // namespace

void game_state_reset() {
    wizard = FALSE;
    noscore = 0;
    total_winner = has_won = FALSE;
    game_in_progress = player_dead = savefile_loaded = level_running = FALSE;
    autosave_in_progress = closing_save_done = FALSE;
    // The pack's count lives outside the player record: a game after a game would start with a full pack.
    pack_item_count = 0;
    panic_save = 0;
    character_ready = FALSE;
    screen_busy = quiet_update = quiet_powers = FALSE;
    connect_up_stair = connect_down_stair = connect_up_shaft = connect_down_shaft = FALSE;
    left_by_recall = FALSE;
    resting = running = command_repeat = 0;
    energy_use = 0;
    dun_level = 0;
    current_dungeon_idx = 0;
    level_flags1 = level_flags2 = 0;
    for (fate_type& f : fates)
        f = fate_type{};
}

game_session::game_session(void (*prepare)(const temp_lib&))
    : creation_keys(character_keys::sample()), closing_keys(character_keys::closing()) {
    if (prepare) prepare(lib);
    lib.use();
    quit_hook = quit_by_throwing;
    game_state_reset();
    input_state_reset();
    init_game();
    // The character's files go to the copy of lib.
    std::snprintf(savefile_base, sizeof(savefile_base), "%s", "Tester");
    set_savefile_path();
}

game_session::~game_session() {
    start_up_release();
}

std::string game_session::play(const std::string& keys, unsigned seed) {
    // Every game is a first one: creation asks its questions, never offers the previous character.
    prev_char = prev_char_type{};
    // Keys a game before this one left unread (the closing sequence's spare Escape) would answer this
    // game's first question.
    session.backend.clear_script();
    // The key that passes "Savefile does not exist", then the character's creation.
    test_keys::type_each(session.backend, "{Escape}" + creation_keys + keys + closing_keys);
    // Messages pass without "-more-", so the key script holds only the player's keys.
    option_type* more = option_find("auto_more");
    if (auto_more)
        option_words[more->page] |= 1u << more->bit;
    else
        option_words[more->page] &= ~(1u << more->bit);
    Rand_quick = FALSE;
    // Seeding mixes from the current index: without this a game's draws would depend on the games before.
    rand_state_table.index = 0;
    rand_seed_state(seed);
    try {
        play_game(true);
    } catch (const game_ended& end) {
        return end.text;
    }
    return "play_game returned";
}

std::string game_session::play_loaded(const std::string& keys, void (*started)()) {
    option_words_init();
    option_vars_from_words();
    game_state_reset();
    input_state_reset();
    init_game();
    if (started) started();
    prev_char = prev_char_type{};
    Rand_quick = FALSE;
    session.backend.clear_script();
    test_keys::type_each(session.backend, "c" + keys + "{Ctrl+x}{Escape}{Escape}");
    try {
        play_game(false);
    } catch (const game_ended& end) {
        return end.text;
    }
    return "play_game returned";
}

namespace {

// The game driver's state, the character's record and what lives beside it.
void release_game_state() {
    quit_hook = nullptr;
    clear_hook_lists();
    // The module's timers would tick on in the next start-up beside its own.
    while (first_timer)
        del_timer(first_timer);
    savefile_base[0] = savefile_path[0] = '\0';
    game_state_reset();
    // The record keeps its corruption table through a wipe; the start-up's init script made it.
    alloc_corruptions(0);
    player_record_wipe();
    race_ptr = nullptr, race_mod_ptr = nullptr, cp_ptr = nullptr, spec_ptr = nullptr, sex_ptr = nullptr;
    input_state_reset();
    // The character's background lines live outside its record.
    std::memset(player_history, 0, sizeof player_history);
    // The game's clock starts again with the next game.
    turn = old_turn = 0;
}

// Every table the start-up made, so tests that come next install their own over nothing.
void release_start_up_tables() {
    for (int i = 0; i < info_array_count; i++)
        info_release_arrays(*info_arrays[i]);
    // The allocation tables name races and kinds of the arrays just given back.
    release_alloc_tables();
    release_working_arrays();
    // The character's innate powers live in the start-up's power table, not in the record.
    release_powers();
    // The gods, schools and spells the module's scripts added.
    release_god_table();
    alloc_schools(0);
    alloc_spells(0);
    clear_misc_limits();
}

// The module chosen, and the options, palette and text state its files and savefile set.
void forget_module() {
    // A loaded savefile set the options its character played with.
    option_words_init();
    option_vars_from_words();
    // The autosave rows live outside the option words: a savefile's came back with it and stayed.
    autosave_l = autosave_t = FALSE;
    autosave_freq = 0;
    // The interpreter outlives the game: a test after it without a module must not get this module's
    // answers (its random-quest question, say).
    exec_lua("__current_module = nil");
    string_release(game_module);
    game_module = nullptr;
    for (auto& part : module_version)
        part = 0;
    // The module's preference files recoloured the palette.
    std::memset(color_table, 0, sizeof color_table);
    std::memcpy(color_table, color_table_start, sizeof color_table_start);
    // A character dump may end with its file column past the indent; the next file starts at 0.
    text_out_file_column = 0;
    // The level went with the feature table: a later test's draw must not find its grids on the panel.
    cur_hgt = cur_wid = 0;
}

} // namespace

void start_up_release() {
    release_game_state();
    release_start_up_tables();
    forget_module();
}

bool start_up_left() {
    for (int i = 0; i < info_array_count; i++)
        if (info_arrays[i]->held.records[0]) return true;
    return false;
}

bool game_send_folk_away(const char*) {
    for (int m = 1; m < m_max; m++)
        if (m_list[m].r_idx) delete_monster_idx(m);
    return false;
}
