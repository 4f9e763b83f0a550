// The prisoner of Dol Guldur: cries heard on the prison level, the hidden prison on the next visit,
// and the helm Thrain leaves once both his guardians are dead.
#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/quest_map_room.h"
#include "game/quests.h"
#include "game/thrain_quest.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/floor.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "objects/random_artifacts.h"

namespace {

// Runs the quest through hooks that share one quest record: the status, the prison depth in
// data[0], whether the prison stands on this level in data[1], and the guardians killed on it in
// data[2]. The first arrival on the prison level turns the quest from untaken to taken, and a
// later generation of that level builds the room behind disguised walls. A move onto such a wall
// or the death of the second guardian lifts the disguise. That second death also finishes the
// quest, frees the prisoner's cell and leaves the helm.
quest_type& thrain() {
    return quest_aux[QUEST_THRAIN];
}

// Untaken counts as open too; thrain_gen therefore asks for the taken status separately.
bool thrain_open() {
    return thrain().status >= QUEST_STATUS_UNTAKEN && thrain().status < QUEST_STATUS_FINISHED;
}

// A prison depth of 0 means the module has no prison: no level is it.
bool on_prison_level() {
    return thrain().data[0] > 0 && current_dungeon_idx == DUNGEON_DOL_GULDUR && dun_level == thrain().data[0];
}

bool is_guardian(int r_idx) {
    // The test for r_idx above 0 shuts out an empty monster slot, whatever the name lookups
    // return.
    return r_idx > 0 && (r_idx == test_monster_name("Dwar, Dog Lord of Waw") ||
                         r_idx == test_monster_name("Hoarmurath of Dir"));
}

bool hidden_wall(int y, int x) {
    const cave_type& c = cave_grid[y][x];
    // Both marks are needed: CAVE_FREE is set over the whole prison area by fill_prison, and the
    // mimic picks out the disguised grids in it.
    return (c.info & CAVE_FREE) && c.mimic == FEAT_PERM_INNER;
}

void reveal_prison() {
    msg_print("The magic hiding the room dissipates.");
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (hidden_wall(y, x)) {
                // Only the disguise goes; the real feature underneath stays as the map laid it.
                cave_grid[y][x].mimic = 0;
                redraw_grid(y, x);
            }
}

// Serves both the new-level and the regeneration hook, so a level that is generated again can get
// its prison again and the count of dead guardians starts from 0.
bool thrain_new_lvl(const char*) {
    thrain().data[1] = 0;
    thrain().data[2] = 0;
    return false;
}

bool thrain_feel(const char*) {
    if (!on_prison_level() || thrain().status != QUEST_STATUS_UNTAKEN) return false;
    cmsg_print(TERM_YELLOW, "You hear someone shouting under the torture.");
    thrain().status = QUEST_STATUS_TAKEN;
    // The status must be changed first, because init reads it to decide whether to add the move
    // hook. The depth already chosen is kept.
    thrain().init(QUEST_THRAIN);
    return false;
}

void fill_prison(const quest_room_area& room) {
    const int prisoner = test_monster_name("Thrain, the King Under the Mountain");
    for (int y = room.y1; y < room.y1 + room.h; y++) {
        for (int x = room.x1; x < room.x1 + room.w; x++) {
            if (!in_bounds(y, x)) continue;
            cave_info_add(y, x, CAVE_ICKY | CAVE_ROOM | CAVE_FREE);
            cave_type& c = cave_grid[y][x];
            if (c.feat == FEAT_MARKER && prisoner > 0) {
                // The permission is open for this one placement and closed straight after, so the
                // prisoner is not let in elsewhere through it.
                m_allow_special[prisoner] = 1;
                place_monster_one(y, x, prisoner, 0, false, MSTATUS_NEUTRAL);
                m_allow_special[prisoner] = 0;
            }
            // Marks guardians that already stand in the area; the two are recognised by name, not
            // by their place in the room.
            if (c.m_idx && is_guardian(m_list[c.m_idx].r_idx)) m_list[c.m_idx].mflag |= MFLAG_QUEST;
        }
    }
}

bool thrain_gen(const char* fmt) {
    // Each call takes the next hook argument, so the order of the two declarations matters: by
    // comes first, then bx.
    const s32 by = hook_arg_int(fmt), bx = hook_arg_int(fmt);
    // data[1] limits the prison to one per level, however many rooms are built.
    if (!on_prison_level() || thrain().status < QUEST_STATUS_TAKEN || !thrain_open() || thrain().data[1])
        return false;
    quest_room_area room;
    // A failed build leaves data[1] at 0, so a later room on the same level can try again.
    if (!build_quest_map_room(by, bx, "thrain.map", &room)) return false;
    fill_prison(room);
    thrain().data[1] = 1;
    return true;
}

bool thrain_move(const char* fmt) {
    const s32 y = hook_arg_int(fmt), x = hook_arg_int(fmt);
    if (!on_prison_level() || !in_bounds(y, x) || !hidden_wall(y, x)) return false;
    reveal_prison();
    return false;
}

void open_cell_at(int fy, int fx) {
    // Clears the 3 by 3 block around the prisoner but spares the outermost ring of the level.
    for (int y = fy - 1; y <= fy + 1; y++)
        for (int x = fx - 1; x <= fx + 1; x++)
            if (y > 0 && y < cur_hgt - 1 && x > 0 && x < cur_wid - 1) cave_set_feat(y, x, FEAT_FLOOR);
}

void leave_helm_at(int y, int x) {
    const s16 k = lookup_kind(TV_HELM, SV_DRAGON_HELM);
    if (k <= 0) return;
    object_type helm;
    object_prep(&helm, k);
    helm.number = 1;
    helm.found = OBJ_FOUND_REWARD;
    create_artifact(&helm, false, false);
    // Has to follow create_artifact, so that this name replaces one given there.
    helm.art_name = u16(quark_add("of Thrain"));
    drop_near(&helm, -1, y, x);
}

void thrain_freed() {
    cmsg_print(TERM_YELLOW, "Thrain speaks:");
    for (const char* line : {"'Ah at last you came to me! but... I fear it is too late for me.",
                             "However your quest continues, you must beware for the Necromancer",
                             "is in fact Sauron, the Dark Lord! He stole the Ring of Durin and tortured",
                             "me ... arrgh ... please make him pay!'"})
        cmsg_print(TERM_YELLOW, line);
    const int prisoner = test_monster_name("Thrain, the King Under the Mountain");
    for (int i = m_max - 1; prisoner > 0 && i >= 1; i--) {
        if (m_list[i].r_idx != prisoner) continue;
        // The position is copied before the monster is deleted, as both the opened cell and the
        // helm need it afterwards.
        const int y = m_list[i].fy, x = m_list[i].fx;
        delete_monster_idx(i);
        open_cell_at(y, x);
        leave_helm_at(y, x);
        return;
    }
}

bool thrain_death(const char* fmt) {
    const s32 m = hook_arg_int(fmt);
    if (!on_prison_level() || !thrain_open() || m <= 0 || m >= m_max || !is_guardian(m_list[m].r_idx))
        return false;
    // Both guardians must die during the same stay: leaving after the first death resets the count
    // to 0.
    if (++thrain().data[2] < 2) return false;
    reveal_prison();
    thrain().status = QUEST_STATUS_FINISHED;
    thrain_freed();
    del_hook(HOOK_MONSTER_DEATH, thrain_death);
    // The hook has just removed itself from the list being walked, and returning false lets that
    // walk go on, so a restart is asked for.
    process_hooks_restart = 1;
    return false;
}

// A prison level strictly inside the dungeon's depths; a module without the dungeon has no prison,
// and one too shallow for a level strictly inside keeps the prison on its first level below the top.
void choose_prison_level() {
    // A depth once chosen is kept, so running init again does not move the prison.
    if (thrain().data[0] || DUNGEON_DOL_GULDUR >= max_d_idx) return;
    const dungeon_info_type& d = d_info[DUNGEON_DOL_GULDUR];
    const int span = d.maxdepth - d.mindepth - 1;
    // Depths 10 to 14 give a span of 3 and a prison on level 11, 12 or 13; depths 10 to 11 give a
    // span of 0 and level 10.
    thrain().data[0] = span > 0 ? d.mindepth + 1 + rand_div_int(span) : std::max<int>(d.mindepth, 1);
    if (wizard) message_add(MESSAGE_GAME, format_shared("Thrain lvl %d", thrain().data[0]), TERM_WHITE);
}

} // namespace

int quest_thrain_init(int q) {
    choose_prison_level();
    const s16 s = quest_aux[q].status;
    // The move hook is of use only once the quest is taken, since no prison with disguised walls
    // is built before that.
    if (s >= QUEST_STATUS_TAKEN && s < QUEST_STATUS_FINISHED) add_hook(HOOK_MOVE, thrain_move, "thrain_move");
    if (s >= QUEST_STATUS_UNTAKEN && s < QUEST_STATUS_FINISHED) {
        add_hook(HOOK_LEVEL_REGEN, thrain_new_lvl, "thrain_regen_lvl");
        add_hook(HOOK_NEW_LEVEL, thrain_new_lvl, "thrain_new_lvl");
        add_hook(HOOK_BUILD_ROOM1, thrain_gen, "thrain_gen");
        add_hook(HOOK_FEELING, thrain_feel, "thrain_feel");
        add_hook(HOOK_MONSTER_DEATH, thrain_death, "thrain_death");
    }
    return 0;
}
