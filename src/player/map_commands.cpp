// The map commands on the grid next to the player: doors, chests, tunnels, traps, spikes, searching
// and resting.
#include "player/map_commands.h"

#include <cstdlib>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/trap_place.h"
#include "cave/view_plane.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "objects/object_make.h"
#include "player/chests.h"
#include "player/commands.h"
#include "player/map_command_helpers.h"
#include "player/melee.h"
#include "player/movement.h"
#include "player/pending_work.h"
#include "player/player_exp.h"
#include "player/player_type.h"

namespace {

// Carries out the player's commands on a neighbouring grid, plus searching and resting. The open,
// close, tunnel, disarm and alter commands resolve a target and pass it to a step function, which
// spends energy, changes the grid and returns whether another try is worthwhile; on false the
// command calls disturb. A monster in the way is attacked before the step can run. Steps that
// alter the map also raise the player's update flags, so that view, light and monster visibility
// are worked out again later.
constexpr int door_sound = 22;
constexpr int close_sound = 23;
constexpr int dig_sound = 21;

cave_type& grid_here() {
    return cave_grid[player->py][player->px];
}

bool body_can_open_doors() {
    return map_body_allows(RF2_OPEN_DOOR, "You cannot open doors.");
}

// Monster traps are excluded even if flagged as floor, so digging code does not treat them as
// empty space.
bool open_floor(int feat) {
    return (f_info[feat].flags1 & FF1_FLOOR) && feat != FEAT_MON_TRAP;
}

void raise_open_hook() {
    process_hooks(HOOK_OPEN, "(d)", get_level_quest(dun_level));
}

// A door is opened: its trap goes off first.
void door_opens(int y, int x) {
    trigger_door_trap(y, x);
    cave_set_feat(y, x, FEAT_OPEN);
    player->update |= PU_VIEW | PU_MON_LITE | PU_MONSTERS;
    play_sound(door_sound);
}

// Only failed leads open_door_step to ask for a repeat; picked is kept apart from opened because
// open_door_at raises the open hook for it.
enum class door_result { stuck, opened, picked, failed };

// The door step shared by the open command and movement; energy is spent in every case.
door_result work_door(int y, int x) {
    energy_use = 100;
    int feat = cave_grid[y][x].feat;
    // Door features encode their state as an offset from FEAT_DOOR_HEAD: 0 is merely closed, 1 to
    // 7 are locks of rising power, and 8 or more is stuck. The stuck test has to come first, or a
    // jammed door would be treated as a lock.
    if (feat >= FEAT_DOOR_HEAD + 8) {
        msg_print("The door appears to be stuck.");
        return door_result::stuck;
    }
    if (feat == FEAT_DOOR_HEAD) {
        door_opens(y, x);
        return door_result::opened;
    }
    // Each lock level adds 4 to the difficulty: offset 3 gives 12, so a disarm skill of 50 picks
    // it 38 times in 100.
    if (map_skill_roll(map_disarm_skill(), 4 * (feat - FEAT_DOOR_HEAD))) {
        msg_print("You have picked the lock.");
        door_opens(y, x);
        gain_exp(1);
        return door_result::picked;
    }
    if (flush_failure) flush();
    msg_print("You failed to pick the lock.");
    return door_result::failed;
}

// Only one thing around the player to act on: it becomes the direction the prompt returns.
void aim_at_only_one(int count, int y, int x) {
    // The direction is left in command_dir before map_target_grid asks for one. With several
    // candidates nothing is set, since y and x then hold just the last one found.
    if (count == 1) command_dir = s16(direction_to_adjacent(y, x));
}

} // namespace

bool open_door_step(int y, int x) {
    if (!body_can_open_doors()) return false;
    return work_door(y, x) == door_result::failed;
}

// True means the grid was a door and has been dealt with, not that it opened: a refused body, a
// stuck door and a failed pick all return true.
bool open_door_at(int y, int x) {
    if (!is_door_feat(cave_grid[y][x].feat)) return false;
    if (!body_can_open_doors()) return true;
    if (work_door(y, x) == door_result::picked) raise_open_hook();
    return true;
}

void do_cmd_open() {
    // The body check precedes the search for targets, so a body that cannot open doors is refused
    // chests too.
    if (!body_can_open_doors()) return;
    int y = 0, x = 0;
    if (easy_open) {
        int doors = count_adjacent_grids(&y, &x, is_closed_door_grid, false);
        int chests = count_adjacent_chests(&y, &x, false);
        if (doors + chests == 0) {
            msg_print("You see nothing there to open.");
            return;
        }
        // The coordinates are meaningful only when the two counts add up to one, as both searches
        // write to the same y and x.
        aim_at_only_one(doors + chests, y, x);
    }
    map_take_repeat_count();
    int dir;
    if (!map_target_grid(&y, &x, &dir)) return;
    s16 chest = chest_at(y, x);
    bool more = false;
    if (!is_door_feat(cave_grid[y][x].feat) && !chest)
        msg_print("You see nothing there to open.");
    else if (map_attack_monster(y, x, true))
        more = false;
    else if (chest)
        more = open_chest(y, x, chest);
    else
        more = open_door_step(y, x);
    raise_open_hook();
    if (!more) disturb(0, 0);
}

// Closing either works or is impossible, so this returns false on every path and the command is
// not repeated. Trying to close a broken door still costs the turn.
bool close_door_step(int y, int x) {
    if (!map_body_allows(RF2_OPEN_DOOR, "You cannot close doors.")) return false;
    energy_use = 100;
    trigger_door_trap(y, x);
    if (cave_grid[y][x].feat == FEAT_BROKEN) {
        msg_print("The door appears to be broken.");
        return false;
    }
    cave_set_feat(y, x, FEAT_DOOR_HEAD);
    player->update |= PU_VIEW | PU_MON_LITE | PU_MONSTERS;
    play_sound(close_sound);
    return false;
}

void do_cmd_close() {
    int y = 0, x = 0;
    if (easy_open) {
        int doors = count_adjacent_grids(&y, &x, is_open_door_grid, false);
        if (!doors) {
            msg_print("You see nothing there to close.");
            return;
        }
        aim_at_only_one(doors, y, x);
    }
    map_take_repeat_count();
    int dir;
    if (!map_target_grid(&y, &x, &dir)) return;
    int feat = cave_grid[y][x].feat;
    bool more = false;
    if (feat != FEAT_OPEN && feat != FEAT_BROKEN)
        msg_print("You see nothing there to close.");
    else if (map_attack_monster(y, x, true))
        more = false;
    else
        more = close_door_step(y, x);
    if (!more) disturb(0, 0);
}

void do_cmd_search_once() {
    map_take_repeat_count();
    energy_use = 100;
    search_grids();
}

// Searching changes the bonuses, hence PU_BONUS. The speed display is redrawn here only when
// searching is switched on.
void do_cmd_toggle_search() {
    player->searching = !player->searching;
    player->update |= PU_BONUS;
    player->redraw |= PR_STATE;
    if (player->searching) player->redraw |= PR_SPEED;
}

void do_cmd_rest() {
    if (grid_here().feat == FEAT_BETWEEN) {
        flush();
        msg_printf("Resting on a %s is too dangerous!", f_name + f_info[FEAT_BETWEEN].name);
        return;
    }
    if (player->necro_flags & NECRO_UNDEAD) {
        flush();
        msg_print("Resting is impossible while undead!");
        return;
    }
    int count = command_count;
    // A count typed before the command is used as it is; otherwise the player is asked. The buffer
    // holds four characters and the terminator, enough for 9999. Text that atoi reads as zero or
    // less cancels the rest before any energy is spent.
    if (count <= 0) {
        char answer[5] = "&";
        if (!get_string("Rest (0-9999, '*' for HP/SP, '&' as needed): ", answer, 4)) return;
        if (answer[0] == '&')
            count = REST_AS_NEEDED;
        else if (answer[0] == '*')
            count = REST_UNTIL_DONE;
        else if ((count = std::atoi(answer)) <= 0)
            return;
    }
    if (count > 9999) count = 9999;
    energy_use = 100;
    resting = s16(count);
    player->searching = FALSE;
    player->update |= PU_BONUS;
    player->redraw |= PR_STATE;
    // The pending flags are processed and the screen refreshed at once, so that the resting state
    // shows before the rest goes on.
    process_pending_flags();
    Term_refresh();
}

namespace {

// One row of the digging table: the roll to beat, what the grid becomes, what success says, and the
// skills below which a repeat is hopeless or slow.
struct dig_row {
    int base, roll;
    int becomes; // -1: the dungeon type's floor
    const char* success;
    int no_progress, some_time;
    bool vein, rubble, door_like; // door_like: the last row, secret doors and whatever else is left
};

constexpr const char* finished = "You have finished the tunnel.";

// Specific features are tested before the catch-all rows, so a new diggable feature needs its own
// test above them. For quartz, skill 120 beats 20 + 0..799 on 100 of 800 rolls, or 12.5 %.
// Sandwall with treasure is easier than plain sandwall, which shares the magma row.
dig_row dig_row_for(int feat) {
    if (feat == FEAT_TREES || feat == FEAT_DEAD_TREE)
        return {10, 400, FEAT_GRASS, "You have cleared away the trees.", 10, 14, false, false, false};
    if (feat >= FEAT_WALL_EXTRA && feat <= FEAT_WALL_SOLID)
        return {40, 1600, FEAT_FLOOR, finished, 40, 56, false, false, false};
    if (feat == FEAT_QUARTZ || feat == FEAT_QUARTZ_H || feat == FEAT_QUARTZ_K)
        return {20, 800, FEAT_FLOOR, finished, 20, 28, true, false, false};
    if (feat == FEAT_SANDWALL_H || feat == FEAT_SANDWALL_K)
        return {5, 250, FEAT_FLOOR, finished, 5, 8, true, false, false};
    if (feat == FEAT_MAGMA || feat == FEAT_MAGMA_H || feat == FEAT_MAGMA_K || feat == FEAT_SANDWALL)
        return {10, 400, FEAT_FLOOR, finished, 10, 14, true, false, false};
    if (feat == FEAT_RUBBLE) return {0, 200, -1, "You have removed the rubble.", 0, 2, false, true, false};
    if (feat < FEAT_SECRET) return {30, 1200, FEAT_FLOOR, finished, 30, 42, false, false, false};
    return {30, 1200, FEAT_FLOOR, finished, 30, 42, false, false, true};
}

bool is_sandwall(int feat) {
    return feat == FEAT_SANDWALL || feat == FEAT_SANDWALL_H || feat == FEAT_SANDWALL_K;
}

// Plain veins also have row.vein set; this decides which of them yield gold.
bool treasure_vein(int feat) {
    switch (feat) {
    case FEAT_MAGMA_H:
    case FEAT_QUARTZ_H:
    case FEAT_MAGMA_K:
    case FEAT_QUARTZ_K:
    case FEAT_SANDWALL_H:
    case FEAT_SANDWALL_K:
        return true;
    default:
        return false;
    }
}

// A grid worth digging at; otherwise says why not (and nothing is spent).
bool tunnel_target_ok(int y, int x) {
    const cave_type& c = cave_grid[y][x];
    // An unmarked grid gets the same answer whatever it holds, so the message gives nothing away
    // about unknown terrain.
    if (!(c.info & CAVE_MARK)) {
        msg_print("You see nothing there.");
        return false;
    }
    if (open_floor(c.feat)) {
        msg_print("You see nothing there to tunnel.");
        return false;
    }
    if (!(f_info[c.feat].flags1 & FF1_TUNNELABLE)) {
        msg_print(feature_text(f_info[c.feat].tunnel));
        return false;
    }
    return true;
}

// The dug grid is forgotten and becomes the new feature; FALSE for a grid that is already open floor.
bool tunnel_clear_grid(int y, int x, int feat) {
    cave_type& c = cave_grid[y][x];
    if (open_floor(c.feat)) return false;
    // The mark is dropped so that the player's memory of the old wall does not stay attached to
    // the new feature.
    c.info &= ~u16(CAVE_MARK);
    cave_set_feat(y, x, feat);
    player->update |= PU_VIEW | PU_FLOW | PU_MON_LITE | PU_MONSTERS;
    return true;
}

// The caller passes feat as it was before the dig, because the grid has already changed by the
// time the treasure check runs. A row with becomes at -1 takes the current dungeon's first floor
// type, or plain floor when the dungeon table is not loaded.
void dig_through(int y, int x, int feat, const dig_row& row) {
    int becomes = row.becomes >= 0 ? row.becomes : d_info ? d_info[current_dungeon_idx].floor1 : FEAT_FLOOR;
    if (!tunnel_clear_grid(y, x, becomes)) return;
    if (row.vein && treasure_vein(feat)) {
        place_gold(y, x);
        msg_print("You have found something!");
    } else {
        msg_print(row.success);
    }
    // Rubble sometimes hides something.
    if (row.rubble && rand_div_int(100) < 10) {
        place_object(y, x, false, false, OBJ_FOUND_RUBBLE);
        // The object is placed either way; the message appears only if the player can see the
        // grid.
        if (cave_seen(y, x)) msg_print("You have found something!");
    }
    // The mimic must be cleared and the grid redrawn, or the old disguise would outlast the door.
    // Any door trap is triggered last, once the grid has been cleared.
    if (row.door_like) {
        cave_grid[y][x].mimic = 0;
        redraw_grid(y, x);
        trigger_door_trap(y, x);
    }
}

// A failed dig: the feature's text, perhaps a search, and whether trying again is worth it.
bool dig_failed(const cave_type& c, const dig_row& row, int d) {
    // A disguised grid answers with the text of what it mimics, so a failed dig does not reveal a
    // secret door.
    int shown = row.door_like && c.mimic ? c.mimic : c.feat;
    msg_print(feature_text(f_info[shown].tunnel));
    bool trees = c.feat == FEAT_TREES || c.feat == FEAT_DEAD_TREE;
    if ((trees || row.door_like) && rand_div_int(100) < 25) search_grids();
    // Only 2 failures in 100 comment on the odds. Skill 15 on quartz is below 20, so the digging
    // then stops; skill 25 is below 28, so the player is warned but carries on.
    if (rand_div_int(100) < 2) {
        if (d < row.no_progress) {
            msg_print("You fail to make even the slightest of progress.");
            return false;
        }
        if (d < row.some_time) msg_print("This will take some time.");
    }
    return true;
}

} // namespace

// Sandwalls can be dug by hand; other features need a digging tool in the tool slot. Both refusals
// come before energy is spent. The direction argument is unused.
bool tunnel_at(int y, int x, int) {
    cave_type& c = cave_grid[y][x];
    int feat = c.feat;
    if (!is_sandwall(feat) && player->inventory_real[INVEN_TOOL].tval != TV_DIGGING) {
        msg_print("You need to have a shovel or pick in your tool slot.");
        return false;
    }
    if (!tunnel_target_ok(y, x)) return false;
    energy_use = 100;
    play_sound(dig_sound);
    bool more = false;
    // Permanent features show their text and cost the turn, but return false because no number of
    // tries would help.
    if (f_info[feat].flags1 & FF1_PERMANENT) {
        msg_print(feature_text(f_info[feat].tunnel));
    } else {
        dig_row row = dig_row_for(feat);
        int d = player->skill_dig;
        if (row.base + rand_div_int(row.roll) < d)
            dig_through(y, x, feat, row);
        else
            more = dig_failed(c, row, d);
    }
    if (!open_floor(cave_grid[y][x].feat)) player->update |= PU_VIEW | PU_FLOW | PU_MON_LITE | PU_MONSTERS;
    return more;
}

void do_cmd_tunnel() {
    if (player->wild_mode) return;
    map_take_repeat_count();
    int y, x, dir;
    if (!map_target_grid(&y, &x, &dir)) return;
    int feat = cave_grid[y][x].feat;
    bool more = false;
    // Doors and shops are turned away here rather than in tunnel_at, so a direct caller of
    // tunnel_at must filter them itself, as do_cmd_alter does by testing for doors first.
    if (is_door_feat(feat) || feat == FEAT_SHOP)
        msg_print("You cannot tunnel through doors.");
    else if (open_floor(feat))
        msg_print("You cannot tunnel through air.");
    else if (map_attack_monster(y, x, true))
        more = false;
    else
        more = tunnel_at(y, x, dir);
    if (!more) disturb(0, 0);
}

bool disarm_trap_at(int y, int x, int dir, bool do_pickup) {
    cave_type& c = cave_grid[y][x];
    energy_use = 100;
    // The pointer stays null when the trap table is missing or the index is out of range. The trap
    // then counts as unknown, with difficulty 0 and no experience.
    const trap_type* trap = tr_info && c.t_idx > 0 && c.t_idx < max_t_idx ? &tr_info[c.t_idx] : nullptr;
    const char* name = trap && trap->ident ? tr_name + trap->name : "unknown trap";
    int i = map_disarm_skill();
    int power = trap ? trap->difficulty : 0;
    bool door = (f_info[c.feat].flags1 & FF1_DOOR) != 0;
    if (map_skill_roll(i, power)) {
        msg_printf("You have disarmed the %s.", name);
        gain_exp(power);
        // The trap is removed before the player moves, so the step onto the grid does not meet it.
        // A trap on a door is disarmed from where the player stands.
        c.info &= ~u16(CAVE_MARK | CAVE_TRDT);
        c.t_idx = 0;
        if (!door) move_player(dir, do_pickup, false, true);
        cave_grid[y][x].info |= CAVE_MARK;
        redraw_grid(y, x);
        return false;
    }
    // A failed roll can still be harmless: with skill 20, a randint result of 6 to 20 allows
    // another try and 1 to 5 sets the trap off. At skill 5 or less every failure sets it off.
    if (i > 5 && randint(i) > 5) {
        if (flush_failure) flush();
        msg_printf("You failed to disarm the %s.", name);
        return true;
    }
    msg_printf("You set off the %s!", name);
    if (!door) move_player(dir, do_pickup, false, false);
    return false;
}

// No skill roll is made, so this cannot fail. The two special fields are cleared so that the new
// floor does not inherit the trap's data.
bool disarm_monster_trap(int y, int x) {
    msg_print("You disarm the monster trap.");
    place_floor(y, x);
    cave_grid[y][x].special = cave_grid[y][x].special2 = 0;
    return false;
}

void do_cmd_disarm() {
    int y = 0, x = 0;
    if (easy_disarm) {
        // The player's own grid is included, unlike for doors. A lone trap underfoot gives
        // direction 0, because direction_to_adjacent has no direction for that grid.
        int traps = count_adjacent_grids(&y, &x, is_detected_trap_grid, true);
        int chests = count_adjacent_chests(&y, &x, true);
        aim_at_only_one(traps + chests, y, x);
    }
    map_take_repeat_count();
    int dir;
    if (!map_target_grid(&y, &x, &dir)) return;
    cave_type& c = cave_grid[y][x];
    s16 chest = chest_at(y, x);
    bool more = false;
    if (!is_detected_trap_grid(y, x) && !chest && c.feat != FEAT_MON_TRAP)
        msg_print("You see nothing there to disarm.");
    else if (map_attack_monster(y, x, true))
        more = false;
    else if (chest)
        more = disarm_chest(y, x, chest);
    else if (c.feat == FEAT_MON_TRAP)
        more = disarm_monster_trap(y, x);
    else
        more = disarm_trap_at(y, x, dir, always_pickup);
    if (!more) disturb(0, 0);
}

void do_cmd_alter() {
    map_take_repeat_count();
    int y, x, dir;
    if (!map_target_grid(&y, &x, &dir)) return;
    // The turn is spent as soon as a direction is given, even if only empty air is struck. The
    // order of the tests sets priority: monster, door, diggable feature, then trap.
    energy_use = 100;
    cave_type& c = cave_grid[y][x];
    bool more = false;
    if (c.m_idx)
        melee_attack_grid(y, x, -1);
    else if (is_door_feat(c.feat))
        more = open_door_step(y, x);
    else if (f_info[c.feat].flags1 & FF1_TUNNELABLE)
        more = tunnel_at(y, x, dir);
    else if (c.t_idx)
        more = disarm_trap_at(y, x, dir, always_pickup);
    else
        msg_print("You attack the empty air.");
    if (!more) disturb(0, 0);
}

void do_cmd_spike() {
    int y, x, dir;
    if (!map_target_grid(&y, &x, &dir)) return;
    cave_type& c = cave_grid[y][x];
    if (!is_door_feat(c.feat)) {
        msg_print("You see nothing there to spike.");
        return;
    }
    int spike = find_spike();
    if (spike < 0) {
        msg_print("You have no spikes!");
        return;
    }
    if (map_attack_monster(y, x, true)) return;
    energy_use = 100;
    msg_print("You jam the door with a spike.");
    // The jam changes the feature in place: a door keeps its grid bits.
    if (c.feat < FEAT_DOOR_HEAD + 8) c.feat = byte(c.feat + 8);
    if (c.feat < FEAT_DOOR_TAIL) c.feat++;
    inven_item_increase(spike, -1);
    // The remaining count is described before the slot is optimised, since optimising may remove
    // an emptied stack.
    inven_item_describe(spike);
    inven_item_optimize(spike);
}
