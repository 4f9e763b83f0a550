// The level creation driver: which builder makes the level, the attempt loop with its rejections, and
// what is settled once the level is final.
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/generate.h"
#include "cave/lasting_effects.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/area_mapping.h"
#include "cave/view_plane.h"
#include "cave/wilderness.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/savefile_levels.h"
#include "gamedata/cave_info.h"
#include "cave/dungeon_flags.h"
#include "gamedata/game_modules.h"
#include "gamedata/level_desc.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "magic/teleport.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_list.h"
#include "objects/object_magic.h"
#include "objects/object_make.h"
#include "player/fates.h"
#include "player/player_type.h"

// Every grid of the array back to solid permanent rock with nothing on it, out of sight.
static void reset_level_grids() {
    u16 wall = (f_info[FEAT_PERM_INNER].flags1 & FF1_NO_VISION) ? CAVE_WALL : 0;
    for (int y = 0; y < MAX_HGT; y++) {
        std::memset(static_cast<void*>(cave_grid[y]), 0, sizeof(cave_type) * MAX_WID);
        for (int x = 0; x < MAX_WID; x++) {
            cave_grid[y][x].feat = FEAT_PERM_INNER;
            cave_set_info(y, x, wall);
        }
    }
    view_plane_forget_marks();
}

static bool peek_messages() {
    return cheat_room || player->precognition;
}

// The size of a dungeon level, with its messages.
static void choose_level_size() {
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    if (d->size_x != -1) {
        // The size comes from the data file: held to 1..3 blocks so the level fits the array.
        int sx = d->size_x < 1 ? 1 : (d->size_x > 3 ? 3 : d->size_x);
        int sy = d->size_y < 1 ? 1 : (d->size_y > 3 ? 3 : d->size_y);
        set_level_size(sy * 22, sx * 66);
        if (peek_messages()) msg_print("A 'size' dungeon level.");
        if (cheat_room) msg_printf("X:%d, Y:%d.", max_panel_cols, max_panel_rows);
    } else if ((level_flags1 & DF1_SMALLEST) && !(level_flags1 & DF1_BIG)) {
        set_level_size(22, 66);
        max_panel_rows = max_panel_cols = 1;
        panel_row = 11;
        panel_col = 33;
        if (peek_messages()) msg_print("A 'small' dungeon level.");
        if (cheat_room) msg_print("X:1, Y:1.");
    } else if (!(level_flags1 & DF1_BIG) &&
               (always_small_level || (level_flags1 & DF1_SMALL) || (small_levels && rand_div_int(6) == 0))) {
        int h = (1 + rand_div_int(3)) * 22;
        int w = (1 + rand_div_int(2)) * 66;
        set_level_size(h, w);
        if (peek_messages()) msg_print("A 'small' dungeon level.");
        if (cheat_room) msg_printf("X:%d, Y:%d.", max_panel_cols, max_panel_rows);
    } else {
        set_level_size(MAX_HGT, MAX_WID);
    }
}

static int feeling_from_rating() {
    static const struct {
        int above, feeling;
    } cuts[] = {{100, 2}, {80, 3}, {60, 4}, {40, 5}, {30, 6}, {20, 7}, {10, 8}, {0, 9}};
    for (const auto& c : cuts)
        if (level_rating > c.above) return c.feeling;
    return 10;
}

static bool level_is_boring(int tries) {
    if (!auto_scum || tries >= 100 || player->inside_quest || !dun_level) return false;
    int f = level_feeling;
    return f > 9 || (f > 8 && dun_level >= 5) || (f > 7 && dun_level >= 10) || (f > 6 && dun_level >= 20) ||
           (f > 5 && dun_level >= 40);
}

// The special map of this depth moves out of the state "taken by this attempt": back to free when the
// attempt is thrown away, to kept when the level is final.
static void settle_special_map(int hook, byte to) {
    if (!dun_level) return;
    process_hooks(hook, "()");
    char map[LEVEL_DESC_LINE_SIZE];
    byte* state = special_map_state_here();
    if (!state || !get_dungeon_special(map)) return;
    if (*state == 2) *state = to;
}

// Whether the builder left the player somewhere standing: a builder that places nobody (a quest hook,
// a map without a player line) leaves the player at (0, 0).
static bool player_is_placed() {
    int y = player->py, x = player->px;
    if (!in_bounds_inner(y, x)) return false;
    return !(f_info[cave_grid[y][x].feat].flags1 & FF1_NO_WALK);
}

// The quest level of the visit, from its quest's callback. When none builds it (the quest is finished,
// not yet taken, or its map cannot be read) the visit ends: the next attempt builds the surface, where
// the player comes back to the entrance he took, instead of failing on every attempt.
static const char* build_quest_level() {
    process_hooks(HOOK_GEN_QUEST, "(d)", get_level_quest(dun_level));
    if (player_is_placed()) return nullptr;
    if (player->inside_quest) {
        msg_print("The way in cannot be found.");
        leaving_quest = player->inside_quest;
        player->inside_quest = 0;
    }
    dun_level = 0;
    return "";
}

// One attempt; the reason it must be thrown away, or null when it stands.
static const char* run_attempt(int tries) {
    effects_free_all();
    reset_level_grids();
    o_max = 1;
    player->py = player->px = 0;
    panel_row = panel_col = 0;
    monster_level = static_cast<s16>(dun_level);
    if (current_dungeon_idx == DUNGEON_DEATH)
        monster_level = static_cast<s16>(rand_div_int(40) + 2 * player->lev + 10);
    object_level = static_cast<s16>(dun_level);
    special_feeling_flag = false;
    level_rating = 0;
    ambush_active = false;
    fate_on_level = false;

    if (player->inside_arena) {
        build_arena_level();
    } else if (player->inside_quest) {
        if (const char* unbuilt = build_quest_level()) return unbuilt;
    } else if (build_special_map_level()) {
    } else if (!dun_level) {
        set_level_size(MAX_HGT, MAX_WID);
        if (player->wild_mode)
            build_overview_map();
        else
            generate_wilderness_level(false);
    } else {
        choose_level_size();
        if (!create_level()) return "could not place player";
    }
    if (!player_is_placed()) return "could not place player";

    level_feeling = static_cast<s16>(feeling_from_rating());
    if (special_feeling_flag && !player->birth_preserve) level_feeling = 1;
    if (turn - old_turn < 1000 || !dun_level) level_feeling = 0;
    if (o_max >= max_o_idx) return "too many objects";
    if (m_max >= max_m_idx) return "too many monsters";
    if (level_is_boring(tries))
        return (peek_messages() || cheat_hear || cheat_peek || cheat_xtra) ? "boring level" : "";
    return nullptr;
}

static void set_grid_mana() {
    bool magical = rand_div_int(10) == 0;
    if (magical && peek_messages()) msg_print("Magical level");
    const m_bonus_plan plan = m_bonus_prepare(255, dun_level);
    const int hgt = cur_hgt, wid = cur_wid;
    for (int y = 0; y < hgt; y++) {
        cave_type* row = cave_grid[y];
        for (int x = 0; x < wid; x++) {
            int mana = m_bonus_draw(plan);
            if (magical) mana = mana * 3 / 2 + 10 + rand_div_fixed<10>();
            row[x].mana = static_cast<byte>(mana < 0 ? 0 : (mana > 255 ? 255 : mana));
        }
    }
}

// Companions of the previous level follow the player to a free spot nearby.
static void bring_companions() {
    if (!m_list || !m_list_spare) return;
    for (int i = 1; i < max_m_idx; i++) {
        monster_type* old = &m_list_spare[i];
        if (!old->r_idx || old->status != MSTATUS_COMPANION) continue;
        int y, x;
        if (get_pos_player(5, &y, &x)) bring_kept_monster(old, y, x);
    }
    // The rest stay behind: their private records go with them.
    release_kept_monsters(m_list_spare);
}

static void use_up_fates() {
    for (int i = 0; i < MAX_FATES; i++) {
        fate_type* f = &fates[i];
        if (!f->placed) continue;
        if (f->kind == FATE_FIND_A && f->a_idx > 0 && f->a_idx < max_a_idx) a_info[f->a_idx].cur_num = 1;
        f->kind = 0;
        f->placed = false;
    }
}

static int dungeon_town_here(const dungeon_info_type* d) {
    int town = 0;
    for (int i = 0; i < 4; i++)
        if (d->t_level[i] == dun_level) town = d->t_idx[i];
    return town > 0 && town < max_towns ? town : 0;
}

static void discard_attempt(const char* reason) {
    if (reason && *reason) msg_printf("Generation restarted (%s)", reason);
    wipe_o_list();
    clear_m_list();
    for (int i = 0; i < MAX_FATES; i++)
        fates[i].placed = false;
    settle_special_map(HOOK_LEVEL_REGEN, 0);
}

// Attempts until one stands. A failure that repeats on every attempt (an unplaceable player, a
// list that is always full) would otherwise never end, so the attempts are bounded and the game ends
// naming what kept failing.
static void build_until_accepted(int town) {
    char desc[LEVEL_DESC_LINE_SIZE];
    byte* state = special_map_state_here();
    if (!(get_dungeon_special(desc) && state && *state)) get_level_flags();
    for (int tries = 0;; tries++) {
        const char* reason = run_attempt(tries);
        if (!reason || town) return;
        if (tries + 1 >= GENERATE_ATTEMPTS_MAX)
            format_quit("No level could be made for dungeon %d at depth %d (%s).", current_dungeon_idx,
                        dun_level, *reason ? reason : "boring level");
        discard_attempt(reason);
    }
}

void generate_level() {
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    u32 old_seed = seed_dungeon;
    level_ready = false;
    level_from_map = false;
    const dungeon_info_type* flags_from = dun_level ? d : &d_info[0];
    level_flags1 = flags_from->flags1;
    level_flags2 = flags_from->flags2;
    int town = dungeon_town_here(d);
    if (!player->old_wild_mode && m_list && m_list_spare) keep_monsters_for_next_level(m_list_spare);
    clear_m_list();
    if (seed_dungeon) {
        Rand_quick = TRUE;
        Rand_value = dun_level + seed_dungeon;
    }
    if (town) {
        seed_dungeon = town_info[town].seed;
        Rand_quick = TRUE;
        Rand_value = seed_dungeon;
    }
    process_hooks(HOOK_GEN_LEVEL_BEGIN, "");

    char save[LEVEL_DESC_LINE_SIZE];
    bool loaded = false;
    if (get_dungeon_save(save)) {
        effects_free_all();
        reset_level_grids();
        loaded = load_persistent_level(save);
    }
    if (!loaded) {
        build_until_accepted(town);
        set_grid_mana();
        if (!player->wild_mode) bring_companions();
    }
    use_up_fates();
    settle_special_map(HOOK_LEVEL_END_GEN, 1);
    last_teleportation_y = last_teleportation_x = -1;
    if (town) town_info[town].flags |= 2;

    level_ready = true;
    old_turn = turn;
    if (seed_dungeon) {
        Rand_quick = FALSE;
        seed_dungeon = old_seed;
    }
    if (player->astral && dun_level) wiz_lite_extra();
    player->energy = 100;
}
