// The command dispatcher: one table row per key, with the guards that forbid a command while the player
// controls a monster, travels on the overview map or fights in the arena.
#include "game/command_dispatch.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/scaled_map.h"
#include "cave/wilderness.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/repeat_buffer.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "game/store_commands.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "interface/cmovie.h"
#include "interface/commands.h"
#include "interface/target.h"
#include "interface/text_line_readers.h"
#include "magic/commands.h"
#include "magic/wild_mode.h"
#include "monsters/control.h"
#include "objects/automatizer.h"
#include "objects/commands.h"
#include "objects/object_flags.h"
#include "objects/screen_dump.h"
#include "platform/irc.h"
#include "player/commands.h"
#include "player/movement.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/race_flags.h"

namespace {

// Guards of a table row.
enum : unsigned {
    G_CONTROL = 0x01, // nothing while the player controls a monster
    G_WILD = 0x02,    // nothing on the overview map
    G_ARENA = 0x04,   // refused in the arena, with the message line flushed
    G_AUTO = 0x08,    // the automatizer rules run afterwards
    G_ARENA_MELEE = 0x10, // refused in the arena as a hand-to-hand fight, flushed
    G_ARENA_NOFLUSH = 0x20, // refused in the arena, the message line left as it is
};

constexpr const char* arena_magic = "The arena absorbs all attempted magic!";
constexpr const char* arena_melee = "You're in the arena now. This is hand-to-hand!";
constexpr int insanity_sound = 54;
// Game turns in one half of the day and night cycle. travel_refusal takes an even count of these
// as day and an odd one as night, so turn 60000 is in the night.
constexpr s32 day_length = 57600;
constexpr int travel_food = PY_FOOD_ALERT;
constexpr int travel_fuel = 100;

// One key's binding. The handler takes no arguments and returns nothing, so a command that needs
// an argument or its own check gets a small wrapper above the table. Guards other than G_AUTO are
// tested before the handler runs; G_AUTO acts after it.
struct command_row {
    int key;
    void (*run)();
    unsigned guards;
};

// Keeps the low five bits, the ASCII control code of a letter: 'A' (0x41) gives 1. By the same
// rule 'I' gives 9, the same key as '\t', so the two can't be bound separately.
constexpr int ctrl(char c) {
    return c & 0x1F;
}

bool controlling() {
    return player->control != 0;
}

// The controlled monster takes the keys it has a command for; without one, each passes the key on.
bool offered_to_controlled(int key) {
    switch (key) {
    case ',': return do_control_pick_up();
    case '-':
    // Both walking keys move the monster alike; the pickup difference between them applies only to
    // the player's own walk.
    case ';': return do_control_move();
    case 'd': return do_control_drop_all();
    case 'i': return do_control_list_items();
    case 'm': return do_control_powers();
    default: return false;
    }
}

// Leaving wizard mode asks nothing, while entering it must pass verify_wizard_mode. The update and
// redraw flags are set in either case, even after a refusal.
void toggle_wizard_mode() {
    if (wizard) {
        wizard = FALSE;
        msg_print("Wizard mode off.");
    } else if (verify_wizard_mode()) {
        wizard = TRUE;
        msg_print("Wizard mode on.");
    }
    player->update |= PU_MONSTERS;
    player->redraw |= PR_TITLE;
}

// Only raises the two flags; nothing is saved in this function.
void save_and_quit() {
    game_in_progress = FALSE;
    player->leaving = TRUE;
}

void debug_commands() {
    if (verify_debug_commands()) do_cmd_debug();
}

void save_command() {
    // Cleared first so that a save the player asks for is not taken for an autosave.
    autosave_in_progress = FALSE;
    do_cmd_save_game();
}

// Runs the automatizer itself instead of through G_AUTO, so that the rules are skipped when there
// is no fountain to drink from.
void drink_fountain() {
    byte feat = cave_grid[player->py][player->px].feat;
    if (feat != FEAT_FOUNTAIN && feat != FEAT_EMPTY_FOUNTAIN) {
        msg_print("You see no fountain here.");
        return;
    }
    do_cmd_drink_fountain();
    apply_automatizer_pack();
    apply_automatizer_floor();
}

void worship() {
    if (player_has_pr1(PR1_NO_GOD)) msg_print("You cannot worship gods.");
    else do_cmd_altar();
}

// The overview map is tested here and not by G_WILD because the redraw is requested there too; the
// guard would skip both.
void take_off() {
    if (!player->wild_mode) do_cmd_takeoff();
    player->redraw |= PR_MH;
}

void fire() {
    object_type* bow = &player->inventory_real[INVEN_BOW];
    // The hook sees the bow slot before anything is fired, and a true result cancels the shot.
    if (process_hooks(HOOK_FIRE, "(O)", bow)) return;
    // A boomerang sits in the bow slot but has its own command; anything else there, or an empty
    // slot, goes to do_cmd_fire.
    if (bow->tval == TV_BOOMERANG) do_cmd_boomerang();
    else do_cmd_fire();
}

void movie() {
    // Mode 1 means a recording is running, so the same key stops it; in other modes the key opens
    // the movie command.
    if (cmovie_mode == 1) {
        cmovie_stop();
        msg_print("Cmovie recording stopped.");
    } else {
        do_cmd_cmovie();
    }
}

void sense_and_engrave() {
    do_cmd_sense_grid_mana();
    do_cmd_engrave();
}

// The refusal of travelling onto the overview map, or nullptr when the player may travel.
const char* travel_refusal(bool light_flags_known, u32 f4) {
    // The first failing test supplies the message, so a player who is both hungry and poisoned
    // hears only about hunger.
    const player_type& p = *player;
    const object_type& light = p.inventory_real[INVEN_LITE];
    if (p.food < travel_food) return "You are too hungry to travel.";
    if (p.sensible_lite && (turn / day_length) % 2 == 0) return "You can't travel during the day!";
    // Reached by a light-sensitive player only at night, since the day was refused above. Subtypes
    // 100 to 106 are refused except 103, so 102 stops the journey and 103 does not.
    if (p.sensible_lite && light.tval == TV_LITE && light.sval >= 100 && light.sval <= 106 && light.sval != 103)
        return "Travel with your present light would be unsafe.";
    if (p.cut || p.poisoned) return "You are too injured to travel.";
    if (ambush_active) return "To flee the ambush you have to reach the edge of the map.";
    // Only a light whose flags were read and include TR4_FUEL_LITE is tested: 99 turns of fuel are
    // refused and 100 are enough.
    if (light_flags_known && (f4 & TR4_FUEL_LITE) && light.timeout < travel_fuel)
        return "Your light is too low on fuel for you to travel with it.";
    return nullptr;
}

void go_up() {
    const object_type* light = &player->inventory_real[INVEN_LITE];
    bool lit = light->tval == TV_LITE;
    // The flags are read only from a real light source; otherwise f4 stays 0 and the fuel test in
    // travel_refusal cannot apply.
    u32 f4 = lit ? object_flag_word(light, 3) : 0;
    if (controlling()) return;
    // On the overview map, below the surface or on a quest level the key is the ordinary way up.
    // Only what remains is a request to travel.
    if (player->wild_mode || dun_level > 0 || get_level_quest(dun_level)) {
        do_cmd_go_up();
        return;
    }
    if (const char* refusal = travel_refusal(lit, f4)) {
        msg_print(refusal);
        return;
    }
    // Asked only after the player has passed every built-in test, and a true result stops the
    // journey with no message from here.
    if (process_hooks(HOOK_FORBID_TRAVEL, "()")) return;
    // On the overview map px and py name a wilderness cell, as go_down shows, so the local
    // position must be kept before change_wild_mode switches over.
    player->oldpx = player->px;
    player->oldpy = player->py;
    change_wild_mode();
    reveal_wilderness_area(player->wilderness_y, player->wilderness_x, 0, 3);
}

bool wilderness_entrance_here() {
    // The player's position is used as an index into wild_map, so a missing map or a position
    // outside it counts as no entrance.
    if (!wild_map || player->py < 0 || player->py >= max_wild_y || player->px < 0 || player->px >= max_wild_x)
        return false;
    const wilderness_map& cell = wild_map[player->py][player->px];
    // A feature number outside wf_info only rules out the feature's entrance; the cell's own can
    // still count. The limits differ: exactly 1000 is enough for the feature but not for the cell.
    bool feature_entrance = wf_info && cell.feat >= 0 && cell.feat < max_wf_idx && wf_info[cell.feat].entrance >= 1000;
    return feature_entrance || cell.entrance > 1000;
}

void go_down() {
    if (controlling()) return;
    if (!player->wild_mode) {
        do_cmd_go_down();
        return;
    }
    // The overview position becomes the wilderness cell before anything can leave the map.
    player->wilderness_x = player->px;
    player->wilderness_y = player->py;
    if (wilderness_entrance_here()) {
        // The descent is tried with wild mode off. If dun_level is still 0 afterwards, nobody went
        // down, so the mode is put back and the player stays on the overview map.
        player->wild_mode = !player->wild_mode;
        do_cmd_go_down();
        if (dun_level == 0) {
            player->wild_mode = !player->wild_mode;
            return;
        }
        player->wilderness_x = player->px;
        player->wilderness_y = player->py;
    }
    change_wild_mode();
}

void user_hook() { Term_call_user_hook(0); }
// The option is passed as it stands or inverted, so these names fit only while always_pickup is
// on. With it off, ',' and ';' leave objects alone while 'g' and '-' pick them up.
void stay_pickup() { do_cmd_stay(always_pickup); }
void stay_no_pickup() { do_cmd_stay(!always_pickup); }
void walk_pickup() { do_cmd_walk(always_pickup); }
void walk_no_pickup() { do_cmd_walk(!always_pickup); }

// The keys of the original keyset; the roguelike keys reach these through the keymaps.
const command_row commands[] = {
    {ctrl('A'), debug_commands, 0},
    {ctrl('F'), do_cmd_feeling, G_WILD},
    {'\t', toggle_inven_equip, 0},
    {ctrl('O'), do_cmd_last_message, 0},
    {ctrl('P'), do_cmd_messages, 0},
    {ctrl('Q'), do_cmd_quest_status, 0},
    {CMD_QUEST_STATUS, do_cmd_quest_status, 0},
    {ctrl('R'), do_cmd_redraw, 0},
    {ctrl('S'), save_command, 0},
    {ctrl('T'), do_cmd_time, 0},
    {CMD_TIME, do_cmd_time, 0},
    {ctrl('W'), toggle_wizard_mode, 0},
    {ctrl('X'), save_and_quit, 0},
    {'!', user_hook, 0},
    {'"', do_cmd_pref, 0},
    {'#', do_cmd_command_line, 0},
    {'$', do_cmd_macro_record, 0},
    {CMD_MACRO_RECORD, do_cmd_macro_record, 0},
    {'%', do_cmd_visuals, 0},
    {'&', do_cmd_colors, 0},
    {'*', do_cmd_target, G_CONTROL | G_WILD},
    {'+', do_cmd_alter, G_CONTROL | G_WILD},
    {',', stay_pickup, 0},
    {'-', walk_no_pickup, 0},
    {'.', do_cmd_run, G_CONTROL | G_WILD},
    {'/', do_cmd_identify_symbol, 0},
    {':', do_cmd_note, 0},
    {';', walk_pickup, 0},
    {'<', go_up, 0},
    {'=', do_cmd_options, 0},
    {'>', go_down, 0},
    {'?', do_cmd_help, 0},
    {'@', do_cmd_macros, 0},
    {'A', do_cmd_activate, G_CONTROL | G_WILD | G_ARENA | G_AUTO},
    {'B', do_cmd_bash, G_CONTROL | G_WILD},
    {'C', do_cmd_character, 0},
    {'D', do_cmd_disarm, G_CONTROL | G_WILD},
    {'E', do_cmd_eat_food, G_CONTROL},
    {'F', do_cmd_refill, G_CONTROL},
    {'G', do_cmd_skill, G_CONTROL},
    {CMD_SKILL, do_cmd_skill, 0},
    {'H', drink_fountain, G_CONTROL},
    {'I', do_cmd_examine, 0},
    {'K', do_cmd_cure_meat, G_CONTROL | G_AUTO},
    {'L', do_cmd_locate, 0},
    {'M', do_cmd_full_map, G_WILD},
    {'N', do_cmd_ability, G_CONTROL},
    {'O', worship, G_CONTROL | G_WILD},
    {'P', do_cmd_pet, G_CONTROL | G_WILD},
    {'Q', do_cmd_suicide, 0},
    {'R', do_cmd_rest, G_CONTROL},
    {'S', do_cmd_toggle_search, G_CONTROL},
    {'T', do_cmd_tunnel, G_CONTROL | G_WILD},
    {'U', do_cmd_power, G_CONTROL | G_WILD | G_ARENA | G_AUTO},
    {'V', do_cmd_version, 0},
    {'Y', do_cmd_chat, G_CONTROL | G_WILD},
    {'Z', do_cmd_steal, G_CONTROL | G_WILD | G_AUTO},
    {'_', do_cmd_enter_store, G_CONTROL | G_WILD},
    {'a', do_cmd_aim_wand, G_CONTROL | G_WILD | G_ARENA | G_AUTO},
    {'b', do_cmd_browse, G_CONTROL},
    {'c', do_cmd_close, G_CONTROL | G_WILD},
    {'d', do_cmd_drop, G_WILD},
    {'e', do_cmd_equip, G_CONTROL},
    {'f', fire, G_CONTROL | G_WILD | G_ARENA_MELEE},
    {'g', stay_no_pickup, G_CONTROL},
    {'h', do_cmd_cut_corpse, G_CONTROL | G_WILD | G_AUTO},
    {'i', do_cmd_inven, 0},
    {'j', do_cmd_spike, G_CONTROL | G_WILD},
    {'k', do_cmd_destroy, G_CONTROL},
    {'l', do_cmd_look, 0},
    {'m', do_cmd_activate_skill, G_WILD | G_ARENA_NOFLUSH | G_AUTO},
    {'o', do_cmd_open, G_CONTROL | G_WILD},
    {'p', do_cmd_pray, G_CONTROL | G_WILD | G_AUTO},
    {'q', do_cmd_quaff_potion, G_CONTROL | G_WILD | G_ARENA | G_AUTO},
    {'r', do_cmd_read_scroll, G_CONTROL | G_WILD | G_ARENA | G_AUTO},
    {'s', do_cmd_search_once, G_CONTROL},
    {'t', take_off, G_CONTROL},
    {'u', do_cmd_use_staff, G_CONTROL | G_WILD | G_ARENA | G_AUTO},
    {'v', do_cmd_throw, G_CONTROL | G_WILD | G_ARENA_MELEE},
    {'w', do_cmd_wield, G_CONTROL | G_WILD},
    {'x', sense_and_engrave, G_CONTROL | G_WILD},
    {'y', do_cmd_give, G_CONTROL | G_WILD},
    {'z', do_cmd_zap_rod, G_CONTROL | G_WILD | G_ARENA | G_AUTO},
    {'{', do_cmd_inscribe, G_CONTROL},
    {'}', do_cmd_uninscribe, G_CONTROL},
    {'|', movie, 0},
    {'~', do_cmd_knowledge, 0},
    {CMD_COMMAND_LINE_HELP, do_cmd_command_line_help, 0},
    {CMD_IRC_CONNECT, irc_connect, 0},
    {CMD_IRC_CHAT, irc_chat, 0},
    {CMD_IRC_DISCONNECT, irc_disconnect, 0},
    {CMD_HTML_DUMP, do_cmd_html_dump, 0},
};

// Keys that reach the controlled-monster handler before their command.
bool offered_key(int key) {
    // Must list the same keys as the switch in offered_to_controlled. A new monster command has to
    // be added in both places, or the key goes straight to the table.
    return key == ',' || key == '-' || key == ';' || key == 'd' || key == 'i' || key == 'm';
}

// FALSE, after any refusal, when a guard keeps the command from running.
bool guards_allow(unsigned guards) {
    // These two refuse silently, and they come first, so a command they stop never prints an arena
    // message.
    if ((guards & G_CONTROL) && controlling()) return false;
    if ((guards & G_WILD) && player->wild_mode) return false;
    if (!player->inside_arena) return true;
    if (guards & (G_ARENA | G_ARENA_NOFLUSH)) {
        msg_print(arena_magic);
        if (guards & G_ARENA) msg_print(nullptr);
        return false;
    }
    if (guards & G_ARENA_MELEE) {
        msg_print(arena_melee);
        msg_print(nullptr);
        return false;
    }
    return true;
}

// An unbound key: the help line, or a line of madness for a character losing their mind.
void unbound_key() {
    // Also keeps the division below from dividing by zero.
    if (player->msane > 0) {
        // The share of sanity lost, in percent: 20 left of 50 gives 60, and the draw from 0..99
        // then picks madness 60 times in 100. At full sanity the value is 0 and never exceeds the
        // draw. If no line can be read from the file, the help line is shown instead.
        int insanity = (player->msane - player->csane) * 100 / player->msane;
        char line[1024];
        if (insanity > rand_div_int(100) && get_rnd_line("error.txt", line) == 0) {
            msg_print(line);
            play_sound(insanity_sound);
            return;
        }
    }
    prt("Type '?' for help.", 0, 0);
}

} // namespace

// Takes one key through a fixed order: the keypress hook, the keys to ignore, the controlled
// monster, then the table. Each stage can end the command, and only a key that no stage claims
// reaches unbound_key.
void process_command() {
    repeat_check();
    // The hook is given the key even when it is one of those ignored below, and a true result
    // consumes it.
    if (process_hooks(HOOK_KEYPRESS, "(d)", int(command_key))) return;
    // Made unsigned so that a negative value can't differ from the same 16-bit code in the table.
    int key = u16(command_key);
    // Dropped here because they have no table row and would otherwise bring up the help line or a
    // line of madness.
    if (key == 0 || key == '\r' || key == KEY_ESCAPE || key == ' ') return;
    if (offered_key(key) && offered_to_controlled(key)) return;
    for (const command_row& row : commands) {
        // The first row with the key wins and the search ends there, even when a guard refuses, so
        // a second row for the same key would never run.
        if (row.key != key) continue;
        if (!guards_allow(row.guards)) return;
        row.run();
        // Handlers report nothing back, so the rules run even when the player cancelled the
        // command.
        if (row.guards & G_AUTO) {
            apply_automatizer_pack();
            apply_automatizer_floor();
        }
        return;
    }
    unbound_key();
}
