// The built-in innate powers performed on a small room with fixed seeds: breaths and their scaling,
// resistances by level, eating rock, touches and bites, banishing, recall, the thunder road, cooking,
// sterility, and pets hypnotised into objects and woken again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/command_reader.h"
#include "foundation/random.h"
#include "foundation/repeat_buffer.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/startup_tables.h"
#include "interface/map_panel.h"
#include "magic/effect_types.h"
#include "magic/projection.h"
#include "magic/power_effects.h"
#include "magic/spare_effects.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "player/power_numbers.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"
#include "support/spell_level.h"

namespace {

// Performs innate powers on a one-room level with typed keys and checks what they leave behind.
// The path runs through use(), which queues the keys, calls power_effect and requires it to accept
// the number; a projection_recorder then shows what was projected, while shown() and the global
// player, cave and monster tables show the rest. SetUp gives a level 30 character with 500 hit
// points at dungeon level 5, and many expected numbers below follow from that. Messages pile up
// until shown_clear, so a test that expects silence clears them first. The derived fixture at the
// end adds what hypnotising needs.
const std::vector<std::string> room = {
    "################", "#..............#", "#..............#", "#......@.......#",
    "#..............#", "#..............#", "################",
};
// Has to agree with the '@' in the room above, which stands in row 3, column 7.
constexpr int PY = 3, PX = 7;

// Members are constructed in the order written, so the session exists before the level is built in
// it and outlives it on the way down.
struct innate_powers : testing::Test {
    headless_session session;
    spell_level level{room};
    std::vector<s16> depths = std::vector<s16>(3, 0);
    // Taken before SetUp points max_dlv at this fixture's own vector. TearDown has to put it back,
    // because the vector dies with the fixture.
    s16* saved_depths = max_dlv;
    void SetUp() override {
        shown_start();
        reseed(5);
        delay_factor = 0;
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
        max_dlv = depths.data();
        current_dungeon_idx = 0;
        player->lev = 30;
        player->mhp = player->chp = 500;
        player->msp = player->csp = 100;
        player->food = 2000;
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_cur[s] = 118;
        energy_use = 0;
        level_flags2 = 0;
        dun_level = 5;
    }
    void TearDown() override {
        max_dlv = saved_depths;
        level_flags2 = 0;
        dun_level = 0;
        shown_stop();
    }
    // Resets the table's index as well as its contents, so a seed gives the same sequence however
    // many numbers were drawn before it.
    static void reseed(u32 seed) {
        Rand_quick = FALSE;
        rand_state_table.index = 0;
        rand_seed_state(seed);
    }
    // Clears the stored direction and the repeat buffer first, so that an aim from an earlier
    // power cannot answer this one's prompt in place of the queued keys.
    void use(int power, const std::string& keys = "") {
        command_dir = 0;
        repeat_reset();
        test_keys::type_each(session.backend, keys);
        ASSERT_TRUE(power_effect(power));
    }
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
    void put_player(int y, int x) {
        player->py = s16(y);
        player->px = s16(x);
    }
    s16 rat(int y, int x) { return level.monster(monster_fixture::race("Cave rat"), y, x); }
};

TEST_F(innate_powers, breaths_and_balls_scale_with_the_level) {
    struct ball_case {
        int power, lev, typ, dam, rad;
        const char* keys;
    };
    // Empty keys mark the powers that need no aim. The breaths expect twice the level in damage,
    // such as 80 for fire at level 40, while the spit expects the level itself, 30 at level 30.
    const ball_case cases[] = {
        {PWR_BR_FIRE, 40, GF_FIRE, 80, 3, "6"},    {PWR_BR_FIRE, 10, GF_FIRE, 20, 1, "6"},
        {PWR_BR_COLD, 20, GF_COLD, 40, 2, "6"},    {PWR_BR_CHAOS, 50, GF_CHAOS, 100, 3, "6"},
        {PWR_BR_ELEM, 30, GF_MISSILE, 60, 3, "6"}, {PWR_SPIT_ACID, 30, GF_ACID, 30, 2, "6"},
        {PWR_RADIATION, 20, GF_NUKE, 40, 4, ""},   {PWR_SHRIEK, 10, GF_SOUND, 40, 8, ""},
    };
    for (const ball_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.power) + " at " + std::to_string(c.lev));
        player->lev = s16(c.lev);
        // A recorder made anew for each case keeps calls[0] the first projection of that power;
        // later projections are not compared.
        projection_recorder rec(projection_seam::spells);
        use(c.power, c.keys);
        ASSERT_FALSE(rec.calls.empty());
        EXPECT_EQ(rec.calls[0].typ, c.typ);
        EXPECT_EQ(rec.calls[0].dam, c.dam);
        EXPECT_EQ(rec.calls[0].rad, c.rad);
    }
}

TEST_F(innate_powers, every_built_in_power_runs_once_and_a_later_number_has_no_effect) {
    for (int power = 0; power < POWER_BUILTIN_COUNT; power++) {
        SCOPED_TRACE(power);
        // A power may have moved the player or asked to leave the level, so both are undone before
        // the next one runs.
        put_player(PY, PX);
        player->leaving = FALSE;
        // A key for any choice or aim, then Escapes for whatever else the power asks.
        use(power, "6{Escape}{Escape}{Escape}{Escape}");
    }
    player->leaving = FALSE;
    // Called directly because use() insists on true. The two numbers are the nearest ones outside
    // the table, just past its end and just below 0.
    EXPECT_FALSE(power_effect(POWER_BUILTIN_COUNT));
    EXPECT_FALSE(power_effect(-1));
}

// The key f picks the flash and 6 aims it. At level 9 it does 18 damage with radius 0, and at
// level 10 it does 20 with radius 2.
TEST_F(innate_powers, the_flash_aura_is_a_ball_past_level_nine) {
    struct flash_case {
        int lev, rad;
    };
    for (const flash_case& c : {flash_case{9, 0}, flash_case{10, 2}}) {
        SCOPED_TRACE(c.lev);
        player->lev = s16(c.lev);
        projection_recorder rec(projection_seam::spells);
        use(PWR_ROHAN, "f6");
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.calls[0].typ, GF_CONFUSION);
        EXPECT_EQ(rec.calls[0].dam, c.lev * 2);
        EXPECT_EQ(rec.calls[0].rad, c.rad);
    }
    player->lightspeed = 0;
    // The loop above left the player at level 10, so this first jump has to be refused.
    use(PWR_ROHAN, "L"); // the jump's own level is 30
    EXPECT_EQ(player->lightspeed, 0);
    player->lev = 30;
    use(PWR_ROHAN, "L");
    EXPECT_EQ(player->lightspeed, 3);
}

TEST_F(innate_powers, the_bear_and_the_balrog_are_the_modules_forms) {
    // Supplies the name lookup in Lua, so 3 and 4 below are numbers chosen here. An unknown name
    // gives 0.
    exec_lua("function resolve_mimic_name(name) if name == 'Bear' then return 3 end "
             "if name == 'Balrog' then return 4 end return 0 end");
    player->mimic_form = 0;
    player->tim_mimic = 0;
    use(PWR_BEAR);
    EXPECT_EQ(player->mimic_form, 3);
    // The 30 is the level from SetUp, which makes 450 turns for the bear; the balrog's 15 is
    // expected as a plain number.
    EXPECT_EQ(player->tim_mimic, 30 * 10 + 150);
    player->mimic_form = 0;
    player->tim_mimic = 0;
    use(PWR_BALROG);
    EXPECT_EQ(player->mimic_form, 4);
    EXPECT_EQ(player->tim_mimic, 15);
    // Takes the function away again, because a Lua global would otherwise stay defined for as long
    // as the script state lives.
    exec_lua("resolve_mimic_name = nil");
    player->mimic_form = 0;
    player->tim_mimic = 0;
}

TEST_F(innate_powers, a_cancelled_aim_does_nothing) {
    projection_recorder rec(projection_seam::spells);
    // use() still expects true here: a dropped aim counts as the power having been handled.
    use(PWR_BR_FIRE, "{Escape}");
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(innate_powers, resistances_grow_with_the_level) {
    for (u32 seed = 1; seed <= 6; seed++) {
        SCOPED_TRACE(seed);
        for (int lev : {9, 50}) {
            // The timers have to start from 0 on each pass, or resistances granted at level 50
            // would still be running when level 9 is checked with the next seed.
            player->oppose_acid = player->oppose_elec = player->oppose_fire = 0;
            player->oppose_cold = player->oppose_pois = 0;
            player->lev = s16(lev);
            reseed(seed);
            use(PWR_RESIST);
            const int granted = (player->oppose_acid > 0) + (player->oppose_elec > 0) +
                                (player->oppose_fire > 0) + (player->oppose_cold > 0) +
                                (player->oppose_pois > 0);
            if (lev == 9) {
                EXPECT_EQ(granted, 0); // n = 0 grants nothing
            } else {
                // The bounds 21 and 40 are those of 20 plus a roll from 1 to 20.
                EXPECT_GE(player->oppose_acid, 21); // n = 5 always grants acid
                EXPECT_LE(player->oppose_acid, 40);
                EXPECT_GE(granted, 1);
            }
        }
    }
}

TEST_F(innate_powers, eating_rock_by_the_wall_next_to_the_player) {
    struct rock_case {
        int feat;
        const char* message;
        int food_gain;
        bool moves;
    };
    // The gain is added to the 2000 food set before each case, so granite ends at 12000. A null
    // message means that the wording is not checked, and moves means that the player steps into
    // the eaten grid.
    const rock_case cases[] = {
        {FEAT_FLOOR, "You bite into thin air!", 0, false},
        {FEAT_PERM_SOLID, "Ouch!  This wall is harder than your teeth!", 0, false},
        {FEAT_WALL_EXTRA, "This granite is very filling!", 10000, true},
        {FEAT_DOOR_HEAD, nullptr, 3000, true},
        {FEAT_MAGMA_H, nullptr, 5000, true},
    };
    for (const rock_case& c : cases) {
        SCOPED_TRACE(c.feat);
        shown_clear();
        // An earlier case may have left the player one column to the right, inside the wall just
        // eaten.
        put_player(PY, PX);
        cave_set_feat(PY, PX + 1, c.feat);
        player->food = 2000;
        use(PWR_EAT_ROCK, "6");
        if (c.message) {
            EXPECT_TRUE(said(c.message));
        }
        EXPECT_EQ(player->food, 2000 + c.food_gain);
        EXPECT_EQ(player->px, c.moves ? PX + 1 : PX);
        if (c.moves) {
            EXPECT_TRUE(f_info[cave_grid[PY][PX + 1].feat].flags1 & FF1_FLOOR);
        }
    }
    put_player(PY, PX);
    // The last case turned this grid into floor. With granite restored and a rat inside it, the
    // power has to notice the monster instead of eating the wall.
    cave_set_feat(PY, PX + 1, FEAT_WALL_EXTRA);
    rat(PY, PX + 1);
    use(PWR_EAT_ROCK, "6");
    EXPECT_TRUE(said("There's something in the way!"));
}

TEST_F(innate_powers, touches_and_bites_need_a_monster_next_to_the_player) {
    struct touch_case {
        int power;
        const char* empty_message;
    };
    const touch_case cases[] = {
        {PWR_VAMPIRISM, "You bite into thin air!"},
        {PWR_COLD_TOUCH, "You wave your hands in the air."},
        {PWR_BANISH, "You sense no evil there!"},
        {PWR_PANIC_HIT, "You don't see any monster in this direction"},
    };
    for (const touch_case& c : cases) {
        SCOPED_TRACE(c.power);
        // This recorder ends with its pass of the loop, before the one for the real touch below is
        // made.
        projection_recorder rec(projection_seam::spells);
        use(c.power, "6");
        EXPECT_TRUE(said(c.empty_message));
        EXPECT_TRUE(rec.calls.empty());
    }
    rat(PY, PX + 1);
    projection_recorder rec(projection_seam::spells);
    use(PWR_COLD_TOUCH, "6");
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].typ, GF_COLD);
    // At level 30 from SetUp this is twice the level.
    EXPECT_EQ(rec.calls[0].dam, 60);
}

TEST_F(innate_powers, banishing_takes_only_evil_monsters) {
    const int race = monster_fixture::race("Cave rat");
    const s16 m = rat(PY, PX + 1);
    use(PWR_BANISH, "6");
    EXPECT_TRUE(said("Your invocation is ineffectual!"));
    EXPECT_EQ(m_list[m].r_idx, race);
    // Evil is a mark on the race, so the same rat that just resisted can now be banished.
    r_info[race].flags3 |= RF3_EVIL;
    use(PWR_BANISH, "6");
    EXPECT_TRUE(said("The evil creature vanishes in a puff of sulfurous smoke!"));
    EXPECT_EQ(cave_grid[PY][PX + 1].m_idx, 0);
}

TEST_F(innate_powers, recall_resets_its_depth_on_request_and_toggles) {
    // The recorded depth of 10 is below the current level 5, which gives the power something to
    // ask about; the y accepts, and the depth becomes 5.
    depths[0] = 10;
    use(PWR_RECALL, "y");
    EXPECT_EQ(depths[0], 5);
    EXPECT_GE(player->word_recall, 15);
    EXPECT_LE(player->word_recall, 35);
    EXPECT_TRUE(said("The air about you becomes charged..."));
    // No key is needed this time: with a recall already running, the power only cancels it.
    use(PWR_RECALL);
    EXPECT_EQ(player->word_recall, 0);
    EXPECT_TRUE(said("A tension leaves the air around you..."));
    // A dungeon type outside the table has no depth to reset, and is never read.
    current_dungeon_idx = 7;
    // The depth table has 3 entries, so index 7 lies past its end. The recall still has to start,
    // just without the question.
    use(PWR_RECALL);
    EXPECT_GT(player->word_recall, 0);
    player->word_recall = 0;
}

TEST_F(innate_powers, sterility_saturates_the_breeder_count) {
    // The 16-bit count pushed past its top wrapped negative, which let breeding start again.
    const s16 saved = breeder_count;
    // This is 15 short of the top value 0x7FFF, so adding anything larger would overflow without
    // the limit.
    breeder_count = 0x7FF0;
    use(PWR_STERILITY);
    EXPECT_EQ(breeder_count, 0x7FFF);
    EXPECT_TRUE(said("You suddenly have a headache!"));
    EXPECT_LT(player->chp, 500);
    breeder_count = saved;
}

TEST_F(innate_powers, the_thunder_road) {
    {
        // The inner block ends the recorder before the recall choices are tried.
        projection_recorder rec(projection_seam::spells);
        player->energy = 500;
        use(PWR_THUNDER, "t6");
        ASSERT_EQ(rec.calls.size(), 2u);
        EXPECT_EQ(rec.calls[0].typ, GF_ELEC);
        EXPECT_EQ(rec.calls[1].typ, GF_SOUND);
        EXPECT_EQ(rec.calls[1].dam, 60);
        // The ride costs 100 of the 500 energy set above.
        EXPECT_EQ(player->energy, 400);
    }
    player->word_recall = 0;
    use(PWR_THUNDER, "b");
    EXPECT_TRUE(said("You enter the straight road and fly beside the world. "));
    // A count of 1 is far below the 15 or more that the ordinary recall power sets.
    EXPECT_EQ(player->word_recall, 1);
    player->word_recall = 0;
    dun_level = 0;
    use(PWR_THUNDER, "B");
    EXPECT_TRUE(said("You are already in town!"));
    // The player is still at level 0, so the recall refusal below also shows that the special
    // level is checked before the town.
    level_flags2 = DF2_NO_TELEPORT;
    use(PWR_THUNDER, "r");
    EXPECT_TRUE(said("No teleport on special levels ..."));
    // The x is not among the choices; the prompt has to pass over it and take the B that follows.
    use(PWR_THUNDER, "xB");
    EXPECT_TRUE(said("No recall on special levels.."));
    shown_clear();
    use(PWR_THUNDER, "{Escape}");
    EXPECT_TRUE(shown().empty());
}

TEST_F(innate_powers, cooking_makes_the_food_kind_only_when_the_module_has_it) {
    // The first attempt runs without a food kind: the message appears but nothing lands on the
    // floor.
    use(PWR_COOK_FOOD);
    EXPECT_TRUE(said("You cook some food."));
    EXPECT_EQ(cave_grid[PY][PX].o_idx, 0);
    level.world.kinds.resize(22);
    level.world.kinds[21].tval = TV_FOOD;
    level.world.kinds[21].sval = 5;
    // Resizing may move the vector's storage, so k_info has to be pointed at it again, and
    // max_k_idx has to cover the new entry 21.
    k_info = level.world.kinds.data();
    max_k_idx = 22;
    use(PWR_COOK_FOOD);
    ASSERT_NE(cave_grid[PY][PX].o_idx, 0);
    EXPECT_EQ(o_list[cave_grid[PY][PX].o_idx].k_idx, 21);
}

TEST_F(innate_powers, wild_magic_of_no_power_only_teleports_or_darkens) {
    const std::string features = level.features();
    for (u32 seed = 1; seed <= 16; seed++) {
        SCOPED_TRACE(seed);
        shown_clear();
        put_player(PY, PX);
        // A summoned monster would take a new slot and raise m_max, so an unchanged value rules
        // that out.
        const s16 monsters = m_max;
        reseed(seed);
        wild_magic_effect(0);
        const bool moved = player->py != PY || player->px != PX;
        EXPECT_TRUE(moved || said("Darkness surrounds you."));
        EXPECT_EQ(m_max, monsters);
        put_player(PY, PX);
        EXPECT_EQ(level.features(), features);
    }
}

TEST_F(innate_powers, a_wild_shriek_has_four_outcomes) {
    const std::vector<std::string> outcomes = {"You made a high pitched shriek!", "Oups! You call a monster.",
                                               "The dungeon collapses!",
                                               "Your shriek is so horrible that you damage your health!"};
    dun_level = 0; // the collapse leaves the surface be
    for (u32 seed = 1; seed <= 12; seed++) {
        SCOPED_TRACE(seed);
        shown_clear();
        reseed(seed);
        wild_shriek();
        // Adds up the matches instead of stopping at the first, so two outcomes in one shriek fail
        // just as none would.
        int heard = 0;
        for (const std::string& o : outcomes)
            heard += said(o);
        EXPECT_EQ(heard, 1);
    }
}

// Turns object kind 3 into the one that holds a hypnotised monster and makes the rat's race unable
// to move. The base SetUp has to be called by name, since this override replaces it. The race is
// looked up after the base fixture, and with it the level, has been constructed.
struct hypnotised_pets : innate_powers {
    int race = monster_fixture::race("Cave rat");
    void SetUp() override {
        innate_powers::SetUp();
        level.world.kinds[3].tval = TV_HYPNOS;
        level.world.kinds[3].sval = 1;
        r_info[race].flags1 |= RF1_NEVER_MOVE;
    }
    s16 pet(int y, int x) {
        const s16 m = rat(y, x);
        m_list[m].status = MSTATUS_PET;
        // An arbitrary value that can be followed from the pet into the object's pval2 and back
        // into the woken monster.
        m_list[m].hp = 7;
        return m;
    }
};

TEST_F(hypnotised_pets, a_pet_that_cannot_move_becomes_an_object_and_wakes_again) {
    pet(PY, PX + 1);
    use(PWR_HYPNO, "6");
    EXPECT_EQ(cave_grid[PY][PX + 1].m_idx, 0);
    const s16 o = cave_grid[PY][PX + 1].o_idx;
    ASSERT_NE(o, 0);
    EXPECT_EQ(o_list[o].tval, TV_HYPNOS);
    EXPECT_EQ(o_list[o].pval, race);
    EXPECT_EQ(o_list[o].pval2, 7);
    put_player(PY, PX + 1);
    // The key - picks the object from the floor, which is why the player was moved onto it.
    use(PWR_UNHYPNO, "-");
    EXPECT_EQ(cave_grid[PY][PX + 1].o_idx, 0);
    // The player stands on the object's grid, so the pet wakes somewhere else; the whole list is
    // searched and exactly one must turn up.
    int pets = 0;
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx == race && m_list[i].status == MSTATUS_PET) {
            pets++;
            EXPECT_EQ(m_list[i].hp, 7);
        }
    EXPECT_EQ(pets, 1);
}

TEST_F(hypnotised_pets, only_pets_that_cannot_move_are_taken) {
    // The race already cannot move, so what this rat lacks is the pet status that pet() would have
    // given it. The same refusal covers both conditions.
    const s16 m = rat(PY, PX + 1);
    use(PWR_HYPNO, "6");
    EXPECT_TRUE(said("You can only hypnotize monsters that can't move."));
    EXPECT_EQ(cave_grid[PY][PX + 1].m_idx, m);
    use(PWR_HYPNO, "4");
    EXPECT_TRUE(said("There is no pet here !"));
}

TEST_F(hypnotised_pets, an_object_naming_no_race_wakes_nothing) {
    // The race comes from the object's value: one outside the race table would be read past its end.
    const s16 o = level.drop(TV_HYPNOS, PY, PX);
    // Gives the object the valid hypnotised kind, so that only its race number can be the cause of
    // the refusal.
    o_list[o].k_idx = 3;
    o_list[o].pval = max_r_idx + 5;
    const s16 before = m_max;
    use(PWR_UNHYPNO, "-");
    EXPECT_EQ(m_max, before);
    // The object has to survive the failed attempt, not be used up by it.
    EXPECT_EQ(cave_grid[PY][PX].o_idx, o);
}

TEST_F(hypnotised_pets, without_the_kind_the_pet_stays) {
    // A module without the hypnotised-monster kind has nothing to hold the pet in.
    level.world.kinds[3].tval = 0;
    const s16 m = pet(PY, PX + 1);
    use(PWR_HYPNO, "6");
    // Taking the pet off the level before finding a kind to hold it would lose it for good, so
    // both the monster and the empty floor are checked.
    EXPECT_EQ(cave_grid[PY][PX + 1].m_idx, m);
    EXPECT_EQ(cave_grid[PY][PX + 1].o_idx, 0);
}

} // namespace
