// The projection pass over objects: a fixture pile under each effect type (what goes, what stays, what
// is said), shattered potions and exploding corpses throwing their own blasts, raised corpses, and the
// pile walk surviving the objects those blasts take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "gamedata/cave_info.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "magic/effect_types.h"
#include "magic/object_harm.h"
#include "magic/projection.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

enum kind_ids {
    K_ARROW = 1,
    K_CLOAK,
    K_FIRE_CLOAK,
    K_SWORD,
    K_POTION_POISON,
    K_POTION_RUIN,
    K_POTION_WATER,
    K_CORPSE,
    K_CHEST,
    K_COUNT
};

const int PY = 5, PX = 10; // the pile

// The sample's monsters on a walled room (rows 1..9, columns 1..20) with the player in its corner, and
// a small kind table whose names the messages use.
// The feature table and level state the monster fixture replaces, put back when it goes (tests after
// these draw the map through f_info).
struct level_keeper {
    feature_type* features = f_info;
    u16 count = max_f_idx;
    bool ready = level_ready;
    ~level_keeper() {
        f_info = features;
        max_f_idx = count;
        level_ready = ready;
    }
};

struct pile_world {
    level_keeper keeper;
    monster_fixture monsters;
    std::vector<object_kind> kinds = std::vector<object_kind>(K_COUNT);
    std::string names = std::string(1, '\0');
    std::string artifact_names = std::string(1, '\0') + "'Ember'";
    char* saved_k_name = k_name;
    char* saved_a_name = a_name;

    pile_world() {
        for (int y = 0; y <= 10; y++)
            for (int x = 0; x <= 21; x++)
                cave_grid[y][x].feat = (y == 0 || y == 10 || x == 0 || x == 21) ? FEAT_WALL_EXTRA : FEAT_FLOOR;
        monsters.cave.set_flags(FEAT_WALL_EXTRA, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL);
        player->py = 1, player->px = 1;
        player->lev = 1;
        kind(K_ARROW, "Arrow~", TV_ARROW, 1);
        kind(K_CLOAK, "Cloak~", TV_CLOAK, 1);
        kind(K_FIRE_CLOAK, "Salamander Cloak~", TV_CLOAK, 2, TR3_IGNORE_FIRE);
        kind(K_SWORD, "Sword~", TV_SWORD, 1);
        kind(K_POTION_POISON, "Poison~", TV_POTION, 6);
        kind(K_POTION_RUIN, "Ruination~", TV_POTION, 15);
        kind(K_POTION_WATER, "Water~", TV_POTION, 0);
        kind(K_CORPSE, "Corpse~", TV_CORPSE, SV_CORPSE_CORPSE);
        kind(K_CHEST, "Chest~", TV_CHEST, 1);
        k_info = kinds.data();
        max_k_idx = K_COUNT;
        k_name = names.data();
        monsters.artifacts[1].name = 1;
        a_name = artifact_names.data();
    }
    ~pile_world() {
        k_name = saved_k_name;
        a_name = saved_a_name;
    }

    void kind(int k, const char* name, byte tval, byte sval, u32 flags3 = 0) {
        kinds[k].name = static_cast<u32>(names.size());
        names += name;
        names += '\0';
        kinds[k].tval = tval;
        kinds[k].sval = sval;
        kinds[k].flags3 = flags3;
        kinds[k].power = -1;
        kinds[k].aware = TRUE;
        kinds[k].easy_know = TRUE;
    }

    // A new object on top of the grid's pile.
    object_type* lay(int k_idx, int y = PY, int x = PX, int number = 1, bool marked = false) {
        s16 o_idx = o_pop();
        EXPECT_NE(o_idx, 0);
        object_type* o = &o_list[o_idx];
        object_prep(o, k_idx);
        o->number = static_cast<byte>(number);
        o->marked = marked;
        o->iy = static_cast<byte>(y);
        o->ix = static_cast<byte>(x);
        o->next_o_idx = cave_grid[y][x].o_idx;
        cave_grid[y][x].o_idx = o_idx;
        return o;
    }

    // How many live objects of the kind lie on the grid.
    static int count(int k_idx, int y = PY, int x = PX) {
        int n = 0;
        for (s16 i = cave_grid[y][x].o_idx; i; i = o_list[i].next_o_idx)
            n += o_list[i].k_idx == k_idx;
        return n;
    }
};

struct ObjectPass : testing::Test {
    byte saved_quick = Rand_quick;
    void SetUp() override {
        shown_start();
        Rand_quick = FALSE;
        rand_state_table.index = 0;
        rand_seed_state(7);
    }
    void TearDown() override {
        shown_stop();
        clear_hook_lists();
        Rand_quick = saved_quick;
    }
};

// What the object form of the scripts' hook was asked: type, damage at the ring, ring, row, column.
std::vector<std::string> asked;
bool object_script(const char* fmt) {
    std::string kind = hook_arg_str(fmt);
    if (kind != "object") return false;
    std::string args;
    hook_arg_int(fmt); // who
    for (int i = 0; i < 5; i++)
        args += (i ? " " : "") + std::to_string(hook_arg_int(fmt));
    asked.push_back(args);
    return false;
}

bool ball(int typ, int dam, int rad = 0, int who = 0) {
    return project(who, rad, PY, PX, dam, typ, PROJECT_ITEM | PROJECT_JUMP | PROJECT_HIDE);
}

// The fixture pile, top first: seen arrows (3), an unseen cloak, a seen artifact arrow, a seen
// fire-proof cloak, an unseen poison potion, a rat's corpse, a seen trapped chest, a seen cursed sword.
struct fixture_pile {
    object_type *arrows, *cloak, *artifact, *fire_cloak, *potion, *corpse, *chest, *sword;
    explicit fixture_pile(pile_world& w) {
        sword = w.lay(K_SWORD, PY, PX, 1, true);
        sword->ident |= IDENT_CURSED;
        chest = w.lay(K_CHEST, PY, PX, 1, true);
        chest->pval = 5;
        corpse = w.lay(K_CORPSE);
        corpse->pval2 = static_cast<s16>(test_monster_name("Cave rat"));
        potion = w.lay(K_POTION_POISON);
        fire_cloak = w.lay(K_FIRE_CLOAK, PY, PX, 1, true);
        artifact = w.lay(K_ARROW, PY, PX, 1, true);
        artifact->name1 = 1;
        cloak = w.lay(K_CLOAK);
        arrows = w.lay(K_ARROW, PY, PX, 3, true);
    }
};

struct pile_case {
    const char* name;
    int typ;
    // What is left, by kind, top first.
    std::vector<int> left;
    bool noticed;
    std::vector<std::string> said;
};

const pile_case pile_cases[] = {
    {"fire burns what it hurts; the artifact and the fire-proof cloak stay and say so", GF_FIRE,
     {K_ARROW, K_FIRE_CLOAK, K_POTION_POISON, K_CORPSE, K_SWORD},
     true,
     {"The Arrows burn up!", "The Arrow 'Ember' is unaffected!", "The Salamander Cloak is unaffected!",
      "The Chest burns up!"}},
    {"acid melts arrows, cloaks and chests alike, for no cloak ignores acid", GF_ACID,
     {K_ARROW, K_POTION_POISON, K_CORPSE},
     true,
     {"The Arrows melt!", "The Arrow 'Ember' is unaffected!", "The Salamander Cloak melts!", "The Chest melts!",
      "The Sword melts!"}},
    {"mana destroys everything but the artifact", GF_MANA,
     {K_ARROW},
     true,
     {"The Arrows are destroyed!", "The Arrow 'Ember' is unaffected!", "The Salamander Cloak is destroyed!",
      "The Chest is destroyed!", "The Sword is destroyed!"}},
    {"holy fire destroys the cursed sword", GF_HOLY_FIRE,
     {K_ARROW, K_CLOAK, K_ARROW, K_FIRE_CLOAK, K_POTION_POISON, K_CORPSE, K_CHEST},
     true,
     {"The Sword is destroyed!"}},
    {"trap destruction disarms the chest with a click", GF_KILL_TRAP,
     {K_ARROW, K_CLOAK, K_ARROW, K_FIRE_CLOAK, K_POTION_POISON, K_CORPSE, K_CHEST, K_SWORD},
     true,
     {"Click!"}},
    {"identification knows everything and reports nothing", GF_IDENTIFY,
     {K_ARROW, K_CLOAK, K_ARROW, K_FIRE_CLOAK, K_POTION_POISON, K_CORPSE, K_CHEST, K_SWORD},
     false,
     {}},
};

std::vector<int> pile_kinds(int y = PY, int x = PX) {
    std::vector<int> out;
    for (s16 i = cave_grid[y][x].o_idx; i; i = o_list[i].next_o_idx)
        out.push_back(o_list[i].k_idx);
    return out;
}

TEST_F(ObjectPass, EachTypeOnTheFixturePile) {
    for (const pile_case& c : pile_cases) {
        SCOPED_TRACE(c.name);
        pile_world world;
        fixture_pile pile(world);
        shown_clear();
        EXPECT_EQ(ball(c.typ, 20), c.noticed);
        EXPECT_EQ(pile_kinds(), c.left);
        EXPECT_EQ(shown(), c.said);
        EXPECT_EQ(o_cnt, static_cast<s16>(c.left.size()));
    }
}

TEST_F(ObjectPass, AKilledTrapChestIsDisarmedAndKnown) {
    pile_world world;
    fixture_pile pile(world);
    pile.chest->marked = FALSE;
    EXPECT_FALSE(ball(GF_KILL_DOOR, 0));
    EXPECT_EQ(pile.chest->pval, -5);
    EXPECT_TRUE(object_is_known(pile.chest));
    EXPECT_TRUE(shown().empty()) << "no click for a chest never seen";
}

TEST_F(ObjectPass, StarIdentifyExaminesAndTellsTheScripts) {
    pile_world world;
    object_type* o = world.lay(K_SWORD);
    std::vector<std::string> heard;
    static std::vector<std::string>* out;
    out = &heard;
    add_hook(
        HOOK_IDENTIFY,
        [](const char* fmt) {
            int item = hook_arg_int(fmt);
            out->push_back(std::to_string(item) + " " + hook_arg_str(fmt));
            return false;
        },
        "heard");
    ball(GF_STAR_IDENTIFY, 0);
    EXPECT_TRUE(o->ident & IDENT_MENTAL);
    EXPECT_EQ(heard, (std::vector<std::string>{"-1 full"}));
}

// The fault held shut: the sval was read after the record was wiped, so every shattered potion threw
// the ball of sval 0 (none).
TEST_F(ObjectPass, AColdShatteredPoisonPotionThrowsItsBallOnItsGrid) {
    pile_world world;
    world.lay(K_POTION_POISON);
    world.lay(K_SWORD, PY, PX + 2);
    world.lay(K_SWORD, PY, PX + 3);
    asked.clear();
    add_hook(HOOK_GF_EXEC, object_script, "object script");
    ball(GF_COLD, 10);
    EXPECT_EQ(pile_world::count(K_POTION_POISON), 0);
    // Radius 2 and damage 3, centred on the potion's grid: a third of it two grids away, nothing beyond.
    EXPECT_EQ(asked, (std::vector<std::string>{"2 1 2 5 12"}));
}

TEST_F(ObjectPass, ACorpseExplodesIntoShardsOfItsHitDice) {
    pile_world world;
    int rat = test_monster_name("Cave rat");
    world.lay(K_CORPSE)->pval2 = static_cast<s16>(rat);
    // Potions shatter under shards: the ones within radius 3 (7 × 50 / 100) go, the one at 4 stays.
    world.lay(K_POTION_WATER);
    world.lay(K_POTION_WATER, PY, PX + 3);
    world.lay(K_POTION_WATER, PY, PX + 4);
    ball(GF_CORPSE_EXPL, 50);
    EXPECT_EQ(pile_world::count(K_CORPSE), 0);
    EXPECT_EQ(pile_world::count(K_POTION_WATER), 0);
    EXPECT_EQ(pile_world::count(K_POTION_WATER, PY, PX + 3), 0);
    EXPECT_EQ(pile_world::count(K_POTION_WATER, PY, PX + 4), 1);
}

// The fault held shut: hit dice times sides, and that times the damage, overflowed 32 bits; the radius
// grew past the engine's ring table.
TEST_F(ObjectPass, AHugeCorpseBlastStaysInRange) {
    pile_world world;
    int rat = test_monster_name("Cave rat");
    r_info[rat].hdice = r_info[rat].hside = 60000;
    r_info[rat].flags1 |= RF1_FORCE_MAXHP;
    world.lay(K_CORPSE)->pval2 = static_cast<s16>(rat);
    world.lay(K_POTION_WATER, 9, 20);
    ball(GF_CORPSE_EXPL, 1000000);
    EXPECT_EQ(pile_world::count(K_CORPSE), 0);
    EXPECT_EQ(pile_world::count(K_POTION_WATER, 9, 20), 0) << "the blast still reaches across the room";
}

// The fault held shut: a corpse of a race the module lacks read past the race table.
TEST_F(ObjectPass, ACorpseOfAnUnknownRaceGoesQuietly) {
    for (int typ : {GF_CORPSE_EXPL, GF_RAISE, GF_RAISE_DEMON}) {
        SCOPED_TRACE(typ);
        pile_world world;
        world.lay(K_CORPSE)->pval2 = 30000;
        world.lay(K_POTION_WATER);
        ball(typ, 50);
        EXPECT_EQ(pile_world::count(K_CORPSE), 0);
        EXPECT_EQ(pile_world::count(K_POTION_WATER), 1) << "no blast without a race";
        EXPECT_EQ(m_cnt, 0);
    }
}

TEST_F(ObjectPass, ARaisedCorpseRisesNearThePlayerOnThePlayersSide) {
    pile_world world;
    int rat = test_monster_name("Cave rat");
    world.lay(K_CORPSE)->pval2 = static_cast<s16>(rat);
    ball(GF_RAISE, 0);
    EXPECT_EQ(pile_world::count(K_CORPSE), 0);
    ASSERT_EQ(m_cnt, 1);
    const monster_type& m = m_list[1];
    EXPECT_EQ(m.r_idx, rat);
    EXPECT_EQ(m.status, MSTATUS_PET);
    EXPECT_LE(distance(m.fy, m.fx, player->py, player->px), 7);
    EXPECT_EQ(shown(), (std::vector<std::string>{"A monster raises from the grave!"}));
}

// The fault held shut: with no free grid for the player anywhere, the corpse's grid was used as if one
// had been found.
TEST_F(ObjectPass, ACorpseRaisedWithNoRoomNearThePlayerRaisesNothing) {
    pile_world world;
    for (int y = 1; y <= 9; y++)
        for (int x = 1; x <= 20; x++)
            if ((y != 1 || x != 1) && (y != PY || x != PX)) cave_grid[y][x].feat = FEAT_WALL_EXTRA;
    world.lay(K_SWORD, 1, 1);
    world.lay(K_CORPSE)->pval2 = static_cast<s16>(test_monster_name("Cave rat"));
    ball(GF_RAISE, 0, 0, -2);
    EXPECT_EQ(pile_world::count(K_CORPSE), 0);
    EXPECT_EQ(m_cnt, 0);
}

// The fault held shut: a demon the module lacks was looked up as race 0 and placed anyway.
TEST_F(ObjectPass, ADemonTheModuleLacksIsNotCalledUp) {
    pile_world world;
    ASSERT_EQ(test_monster_name("Manes"), 0);
    world.lay(K_CORPSE)->pval2 = static_cast<s16>(test_monster_name("Cave rat"));
    ball(GF_RAISE_DEMON, 0);
    EXPECT_EQ(pile_world::count(K_CORPSE), 0);
    EXPECT_EQ(m_cnt, 0);
}

// The fault held shut: the walk kept only the next index, which the potion's own blast deleted; the
// walk then read a wiped record and stopped, and the cloak under it was never burnt.
TEST_F(ObjectPass, ThePileWalkGoesOnPastObjectsAShatteredPotionTook) {
    pile_world world;
    world.lay(K_CLOAK);
    world.lay(K_POTION_WATER);
    world.lay(K_POTION_RUIN);
    ball(GF_METEOR, 10);
    EXPECT_EQ(pile_kinds(), std::vector<int>{});
    EXPECT_EQ(o_cnt, 0);
}

TEST_F(ObjectPass, AChainOfShatteringPotionsEnds) {
    pile_world world;
    for (int i = 0; i < 40; i++)
        world.lay(K_POTION_RUIN);
    ball(GF_COLD, 10);
    EXPECT_EQ(pile_kinds(), std::vector<int>{});
    EXPECT_EQ(o_cnt, 0);
}

bool kills_swords(const char* fmt) {
    hook_arg_str(fmt);
    hook_results[0].set_int(1);
    hook_results[1].set_int(1);
    return true;
}

TEST_F(ObjectPass, ATypeWithoutARowGoesToTheScripts) {
    pile_world world;
    world.lay(K_SWORD);
    add_hook(HOOK_GF_EXEC, kills_swords, "kills");
    EXPECT_TRUE(ball(GF_POIS, 10));
    EXPECT_EQ(pile_world::count(K_SWORD), 0);
}

TEST_F(ObjectPass, TheElementTestersGoByClass) {
    struct tester_case {
        byte tval = 0;
        bool acid = false, elec = false, fire = false, cold = false;
    } cases[] = {
        {.tval = TV_ARROW, .acid = true, .fire = true},   {.tval = TV_BOLT, .acid = true},
        {.tval = TV_SWORD, .acid = true},                 {.tval = TV_DRAG_ARMOR, .acid = true},
        {.tval = TV_EGG, .acid = true, .elec = true, .fire = true, .cold = true},
        {.tval = TV_RING, .elec = true},                  {.tval = TV_WAND, .elec = true},
        {.tval = TV_MUSIC_BOOK, .fire = true},            {.tval = TV_POTION2, .cold = true},
        {.tval = TV_FLASK, .cold = true},                 {.tval = TV_AMULET},
        {.tval = TV_DIGGING},
    };
    for (const tester_case& c : cases) {
        SCOPED_TRACE(int(c.tval));
        object_type o{};
        o.tval = c.tval;
        EXPECT_EQ(acid_hurts_object(&o), c.acid);
        EXPECT_EQ(elec_hurts_object(&o), c.elec);
        EXPECT_EQ(fire_hurts_object(&o), c.fire);
        EXPECT_EQ(cold_hurts_object(&o), c.cold);
    }
}

} // namespace
