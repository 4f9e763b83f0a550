// Monster traps on a corridor: which monsters set a kit off, how many shots it fires, when it stays,
// the teleporting kit, broken traps, and setting one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/monster_traps.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "magic/skill_powers.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/spell_level.h"

namespace {

// Most tests lay a trap kit and its load on one corridor grid, turn that grid into a monster trap,
// stand a monster on it and call monster_trigger_trap, then look at the objects, the feature and
// the monster that remain. The last two work from the other end: they fill the pack, queue key
// presses and let do_cmd_set_monster_trap build the trap. In both directions the grid's special
// holds the object index of the load and special2 that of the kit. The object kinds are a small
// table that replaces the global one during a test, and tests that loop clear the grid before the
// next round.
enum { K_SLING_KIT = 1, K_SHOT, K_DEVICE_KIT, K_WAND, K_STAFF, K_COUNT };
// Bits for the kit's art_flags2. They can be combined, as the teleport test does with two of them.
constexpr u32 automatic_99 = 0x2, kill_ghost = 0x4, teleport_to = 0x8, only_undead = 0x200;
// The trap lies five columns from the player in column 1, so a monster found beside the player
// must have been moved.
constexpr int TY = 1, TX = 6;

const std::vector<std::string> corridor = {std::string(14, '#'), "#@...........#", std::string(14, '#')};

struct trap_kit_world : testing::Test {
    headless_session session;
    spell_level level{corridor};
    std::vector<object_kind> kinds = std::vector<object_kind>(K_COUNT);
    // Starts with one NUL so that offset 0 is an empty name and the real names begin at offset 1.
    std::string names = std::string(1, '\0');
    // These three are read while the fixture is constructed, before SetUp redirects the globals,
    // so they hold the session's own tables.
    object_kind* saved_kinds = k_info;
    u16 saved_max_k = max_k_idx;
    char* saved_k_name = k_name;
    int orc = monster_fixture::race("Orc warrior");
    int skeleton = monster_fixture::race("Skeleton kobold");
    int mould = monster_fixture::race("Blue mould");

    void SetUp() override {
        shown_start();
        // A fixed seed makes the hit, damage and breakage rolls repeat from run to run.
        rand_seed_state(9);
        kind(K_SLING_KIT, "& Sling Trap Kit~", TV_TRAPKIT, SV_TRAPKIT_SLING);
        kind(K_SHOT, "& Iron Shot~", TV_SHOT, 1);
        kind(K_DEVICE_KIT, "& Device Trap Kit~", TV_TRAPKIT, SV_TRAPKIT_DEVICE);
        kind(K_WAND, "& Wand~", TV_WAND, 1);
        kind(K_STAFF, "& Staff~", TV_STAFF, 1);
        // The pointers are taken after the last kind() call, since appending to names can move its
        // buffer.
        k_info = kinds.data();
        max_k_idx = K_COUNT;
        k_name = names.data();
        for (int r : {orc, skeleton, mould})
            r_info[r].ac = 0;
    }
    // Runs before the members are destroyed. Without it the globals would still point into kinds
    // and names when those vectors go, and the session would be destroyed with dangling tables.
    void TearDown() override {
        k_info = saved_kinds, max_k_idx = saved_max_k, k_name = saved_k_name;
        shown_stop();
    }
    // Stores the name's offset before appending the text and its NUL. The sling kit's name starts
    // at 1 and takes 17 characters and a NUL, so the next kind's name starts at 19.
    void kind(int k, const char* name, byte tval, byte sval) {
        kinds[k].name = static_cast<u32>(names.size());
        names += name;
        names += '\0';
        kinds[k].tval = tval;
        kinds[k].sval = sval;
        kinds[k].dd = 1;
        kinds[k].ds = 1;
        kinds[k].weight = 4;
        kinds[k].power = -1;
        kinds[k].aware = TRUE;
        kinds[k].easy_know = TRUE;
    }
    // Puts the new object at the head of the grid's pile: it links to the old head first, and only
    // then does the grid name it. The other order would make the object link to itself and lose
    // the rest of the pile.
    s16 lay(int k_idx, int number) {
        s16 o = o_pop();
        object_prep(&o_list[o], k_idx);
        o_list[o].number = static_cast<byte>(number);
        o_list[o].iy = TY, o_list[o].ix = TX;
        o_list[o].next_o_idx = cave_grid[TY][TX].o_idx;
        cave_grid[TY][TX].o_idx = o;
        return o;
    }
    // A set sling kit: the load under the kit, both named by the grid. The kit is too hard to disarm.
    object_type* set_kit(u32 trap_flags, int shots, int extra_shots = 0) {
        s16 load = lay(K_SHOT, shots);
        s16 kit = lay(K_SLING_KIT, 1);
        o_list[kit].art_flags2 = trap_flags;
        // The number of extra shots sits in pval and comes on top of the normal shot, so a value
        // of 2 allows three shots.
        if (extra_shots) o_list[kit].art_flags3 = TR3_XTRA_SHOTS, o_list[kit].pval = extra_shots;
        o_list[kit].ac = 200;
        cave_grid[TY][TX].special = load;
        cave_grid[TY][TX].special2 = kit;
        cave_set_feat(TY, TX, FEAT_MON_TRAP);
        // The pointer leads into o_list, so a caller can still change the kit, as the test of the
        // stupid race does with its ac.
        return &o_list[kit];
    }
    int shots_left() { return o_list[cave_grid[TY][TX].special].number; }
    // Adds up stack sizes over the whole level and not just the trap's grid, because a fired shot
    // may come to rest elsewhere.
    int items(int k_idx) {
        int n = 0;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                for (s16 o = cave_grid[y][x].o_idx; o; o = o_list[o].next_o_idx)
                    if (o_list[o].k_idx == k_idx) n += o_list[o].number;
        return n;
    }
    // The default hit points are high enough to outlast the few shots a test fires; a test that
    // wants a death passes 1.
    s16 walker(int r_idx, s32 hp = 30000) {
        s16 m = level.monster(r_idx, TY, TX);
        m_list[m].hp = m_list[m].maxhp = hp;
        return m;
    }
};

TEST_F(trap_kit_world, which_monsters_set_a_kit_off) {
    struct row {
        const char* label;
        int r_idx;
        u32 pass_wall, kit_flags;
        bool fires;
    } cases[] = {
        {"a ghost walks over a plain kit", orc, RF2_PASS_WALL, 0, false},
        {"a ghost-killing kit catches it", orc, RF2_PASS_WALL, kill_ghost, true},
        {"an undead kit ignores an orc", orc, 0, only_undead, false},
        {"and fires at a skeleton", skeleton, 0, only_undead, true},
        {"an orc sets off a plain kit", orc, 0, 0, true},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        // The race record is shared by all rows, so the added flag must be taken back or the later
        // orc rows would be ghosts too.
        u32 saved = r_info[c.r_idx].flags2;
        r_info[c.r_idx].flags2 |= c.pass_wall;
        set_kit(c.kit_flags, 3);
        s16 m = walker(c.r_idx);
        monster_trigger_trap(m);
        // The left side is true only for an untouched trap: all three shots present and the
        // feature still set. Counting shots alone would not do, since a fired shot can survive and
        // still be counted on the floor.
        EXPECT_EQ(items(K_SHOT) == 3 && cave_grid[TY][TX].feat == FEAT_MON_TRAP, !c.fires);
        r_info[c.r_idx].flags2 = saved;
        delete_monster_idx(m);
        // A kit that ignored its monster is still set, so objects and feature are both cleared;
        // leftover shots would spoil the next row's count of three.
        delete_object(TY, TX);
        place_floor(TY, TX);
    }
}

TEST_F(trap_kit_world, a_stupid_race_never_notices_so_never_disarms) {
    // Noticing could fail by luck in a single run, so the test repeats it over thirty seeds.
    for (unsigned seed = 1; seed <= 30; seed++) {
        rand_seed_state(seed);
        set_kit(0, 1)->ac = -500; // any monster that noticed it would disarm it
        s16 m = walker(mould);
        m_list[m].smart = 0;
        shown_clear();
        monster_trigger_trap(m);
        for (const std::string& line : shown())
            EXPECT_EQ(line.find("disarms"), std::string::npos) << line;
        delete_monster_idx(m);
        delete_object(TY, TX);
        place_floor(TY, TX);
    }
}

// The kit and the shots it did not fire stay as plain objects; a fired shot never lands back in the load.
TEST_F(trap_kit_world, extra_shots_fire_at_most_three_and_stop_at_the_death) {
    struct row {
        const char* label;
        s32 hp;
        int fired;
    } cases[] = {{"a tough monster takes all three", 30000, 3}, {"a frail one dies of the first", 1, 1}};
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        r_info[orc].flags3 &= ~RF3_UNDEAD;
        set_kit(0, 5, 2);
        // The index is noted now because the grid no longer is a trap after the trigger, while the
        // unfired shots keep their object slot.
        s16 load = cave_grid[TY][TX].special;
        s16 m = walker(orc, c.hp);
        monster_trigger_trap(m);
        // Of five shots the tough monster leaves 2 and the frail one 4.
        EXPECT_EQ(o_list[load].number, 5 - c.fired);
        EXPECT_NE(cave_grid[TY][TX].feat, FEAT_MON_TRAP);
        EXPECT_EQ(items(K_SLING_KIT), 1);
        // A monster that died has r_idx 0 already, so only a survivor is deleted.
        if (m_list[m].r_idx) delete_monster_idx(m);
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                delete_object(y, x);
    }
}

TEST_F(trap_kit_world, an_automatic_kit_stays_until_its_load_is_gone) {
    set_kit(automatic_99, 2);
    for (int shot = 1; shot <= 2; shot++) {
        SCOPED_TRACE(shot);
        s16 m = walker(orc);
        monster_trigger_trap(m);
        // One shot is spent on each monster: after the first the trap still holds one, after the
        // second the load is empty and the trap is gone.
        EXPECT_EQ(cave_grid[TY][TX].feat == FEAT_MON_TRAP, shot < 2);
        delete_monster_idx(m);
    }
    EXPECT_EQ(items(K_SLING_KIT), 1);
}

TEST_F(trap_kit_world, a_teleporting_kit_moves_only_a_survivor) {
    for (s32 hp : {30000, 1}) {
        SCOPED_TRACE(hp);
        set_kit(teleport_to | automatic_99, 5);
        s16 m = walker(orc, hp);
        bool gone = monster_trigger_trap(m);
        if (hp > 1) {
            // True tells the caller that the monster has left the grid. Its index stays valid for
            // the survivor, so the new position can be read through it.
            EXPECT_TRUE(gone);
            ASSERT_NE(m_list[m].r_idx, 0);
            // The monster started in column 6, so column 2 or less means it moved at least four
            // columns.
            EXPECT_LE(std::abs(m_list[m].fx - player->px), 1);
            EXPECT_LE(std::abs(m_list[m].fy - player->py), 1);
            delete_monster_idx(m);
        } else {
            EXPECT_EQ(m_list[m].r_idx, 0);
        }
        delete_object(TY, TX);
        place_floor(TY, TX);
    }
}

// Held shut: a trap whose object indexes went stale (the load deleted) fired another object.
TEST_F(trap_kit_world, a_trap_with_stale_objects_turns_back_to_floor) {
    set_kit(0, 3);
    // Deletes the load but leaves its index in the grid, which is how a trap goes stale.
    delete_object_idx(cave_grid[TY][TX].special);
    s16 stranger = lay(K_SLING_KIT, 1);
    cave_grid[TY][TX].special = stranger; // names a kit, not a load
    s16 m = walker(orc);
    EXPECT_FALSE(monster_trigger_trap(m));
    EXPECT_NE(cave_grid[TY][TX].feat, FEAT_MON_TRAP);
    // The set kit and the stranger both survive: neither was fired or used up.
    EXPECT_EQ(items(K_SLING_KIT), 2);
}

TEST_F(trap_kit_world, setting_a_trap) {
    cave_info_add(player->py, player->px, CAVE_GLOW | CAVE_SEEN);
    object_type* kit = &player->inventory_real[0];
    object_prep(kit, K_SLING_KIT);
    object_type* shots = &player->inventory_real[1];
    object_prep(shots, K_SHOT);
    shots->number = 4;
    // A grid that holds an object is refused.
    s16 o = o_pop();
    object_prep(&o_list[o], K_SHOT);
    o_list[o].iy = static_cast<byte>(player->py), o_list[o].ix = static_cast<byte>(player->px);
    cave_grid[player->py][player->px].o_idx = o;
    // Kit and shots are both in the pack, so the object on the floor is what stops the command.
    do_cmd_set_monster_trap();
    EXPECT_EQ(shown().back(), "You cannot set a trap on this.");
    delete_object(player->py, player->px);
    // The keys pick the kit in slot a, the shots in slot b, a quantity of 1, and confirm it.
    test_keys::type_each(session.backend, "ab1\r");
    do_cmd_set_monster_trap();
    const cave_type* c = &cave_grid[player->py][player->px];
    EXPECT_EQ(c->feat, FEAT_MON_TRAP);
    EXPECT_EQ(o_list[c->special].k_idx, K_SHOT);
    EXPECT_EQ(o_list[c->special].number, 1);
    EXPECT_EQ(o_list[c->special2].k_idx, K_SLING_KIT);
    // The only kit left the pack, so the remaining shots moved up from the second slot to the
    // first.
    EXPECT_EQ(player->inventory_real[0].k_idx, K_SHOT);
    EXPECT_EQ(player->inventory_real[0].number, 3);
}

// Held shut: a device kit loaded from a stack of wands put a wand holding the whole stack's charges on the
// grid while the wands left in the pack kept them all too, so the charges doubled. A staff holds its own
// charges, so its stack keeps them as they are.
TEST_F(trap_kit_world, loading_a_device_kit_from_a_stack_keeps_the_charges) {
    struct row {
        const char* label;
        int k_idx;
        s32 stack_pval;
        // For wands pval counts the charges of the whole stack: 31 among three gives 31 / 3 = 10
        // to the trap and leaves 21. For staffs it is the charge of each one, so both sides keep
        // 7.
        s32 trap_pval, pack_pval;
    } cases[] = {
        {"a wand takes its share", K_WAND, 30, 10, 20},
        {"a share rounds down, the stack keeps the rest", K_WAND, 31, 10, 21},
        {"a staff keeps its own charges", K_STAFF, 7, 7, 7},
    };
    cave_info_add(player->py, player->px, CAVE_GLOW | CAVE_SEEN);
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        object_prep(&player->inventory_real[0], K_DEVICE_KIT);
        object_type* stack = &player->inventory_real[1];
        object_prep(stack, c.k_idx);
        stack->number = 3;
        stack->pval = c.stack_pval;
        // No quantity is typed here, unlike with the sling kit; one device goes in and two stay.
        test_keys::type_each(session.backend, "ab");
        do_cmd_set_monster_trap();
        const cave_type* g = &cave_grid[player->py][player->px];
        ASSERT_EQ(g->feat, FEAT_MON_TRAP);
        EXPECT_EQ(o_list[g->special].k_idx, c.k_idx);
        EXPECT_EQ(o_list[g->special].number, 1);
        EXPECT_EQ(o_list[g->special].pval, c.trap_pval);
        const object_type* left = &player->inventory_real[0];
        EXPECT_EQ(left->k_idx, c.k_idx);
        EXPECT_EQ(left->number, 2);
        EXPECT_EQ(left->pval, c.pack_pval);
        delete_object(player->py, player->px);
        cave_set_feat(player->py, player->px, FEAT_FLOOR);
        // Wiping the pack puts the next row's kit and stack back into slots a and b, where the
        // typed keys expect them.
        for (object_type& o : player->inventory_real)
            object_wipe(&o);
    }
}

} // namespace
