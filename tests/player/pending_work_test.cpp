// The pending-work dispatch: the order of the update work, deferral while the game is not on screen,
// the window mask, and a recalculation reached again from inside itself.
#include <gtest/gtest.h>

#include "support/cave_fixture.h"
#include "support/player_world.h"
#include "support/shown_messages.h"

#include <string>

#include "foundation/hooks.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/startup_tables.h"
#include "gamedata/options.h"
#include "interface/window_flags.h"
#include "objects/object_flags.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

std::string work_log;
u32 set_during_bonus, set_during_hp;

bool log_body(const char*) {
    return work_log += "body ", false;
}
bool log_powers(const char*) {
    return work_log += "powers ", false;
}
bool log_bonus(const char*) {
    player->update |= set_during_bonus;
    return work_log += "bonus ", false;
}
bool log_torch(const char*) {
    return work_log += "torch ", false;
}
bool log_hp(const char*) {
    player->update |= set_during_hp;
    return work_log += "hp ", false;
}
bool log_mana(const char*) {
    return work_log += "mana ", false;
}
bool log_redraw(const char*) {
    return work_log += "redraw ", false;
}

class pending_work : public testing::Test {
  protected:
    // The view and flow work read the level, so the player stands on one.
    cave_fixture cave;
    s8 powers[128] = {};
    cave_fixture level; // the view work runs over a real level
    void SetUp() override {
        shown_start();
        player_world_start();
        init_power_table();
        player->powers = powers;
        clear_hook_lists();
        work_log.clear();
        set_during_bonus = set_during_hp = 0;
        add_hook(HOOK_BODY_PARTS, log_body, "body");
        add_hook(HOOK_CALC_POWERS, log_powers, "powers");
        add_hook(HOOK_CALC_BONUS, log_bonus, "bonus");
        add_hook(HOOK_CALC_LITE, log_torch, "torch");
        add_hook(HOOK_CALC_HP, log_hp, "hp");
        add_hook(HOOK_CALC_MANA, log_mana, "mana");
        add_hook(HOOK_REDRAW, log_redraw, "redraw");
    }
    void TearDown() override {
        clear_hook_lists();
        player->powers = nullptr;
        player_world_stop();
        shown_stop();
    }
};

const u32 every_update = PU_BODY | PU_BONUS | PU_TORCH | PU_HP | PU_SANITY | PU_MANA | PU_SPELLS | PU_POWERS |
                         PU_UN_VIEW | PU_VIEW | PU_FLOW | PU_DISTANCE | PU_MONSTERS | PU_MON_LITE;

TEST_F(pending_work, UpdateWorkRunsOnceEachInTableOrderAndClearsEveryBit) {
    player->update = every_update;
    process_update_flags();
    // The bonus work recomputes the powers first, so the later powers bit has nothing left to do.
    EXPECT_EQ(work_log, "body powers bonus torch hp mana ");
    EXPECT_EQ(player->update, 0u);
}

TEST_F(pending_work, PowersAloneRecomputeOnlyThePowers) {
    player->update = PU_POWERS;
    process_update_flags();
    EXPECT_EQ(work_log, "powers ");
}

TEST_F(pending_work, WorkAskedForLaterInTheOrderIsDoneInTheSameCallAndEarlierWorkWaits) {
    set_during_bonus = PU_HP;
    set_during_hp = PU_BODY;
    player->update = PU_BONUS;
    process_update_flags();
    EXPECT_EQ(work_log, "powers bonus hp ");
    EXPECT_EQ(player->update, u32(PU_BODY));
    work_log.clear();
    process_update_flags();
    EXPECT_EQ(work_log, "body ");
}

TEST_F(pending_work, ViewAndRedrawWorkWaitsWhileAFullScreenViewIsUpOrTheGameIsNotRunning) {
    for (int state = 0; state < 2; state++) {
        SCOPED_TRACE(state ? "not running" : "screen busy");
        screen_busy = state == 0;
        character_ready = state == 0;
        player->update = PU_HP | PU_VIEW | PU_MONSTERS | PU_FLOW;
        player->redraw = PR_HP | PR_MAP;
        process_pending_flags();
        EXPECT_EQ(player->update, u32(PU_VIEW | PU_MONSTERS | PU_FLOW));
        EXPECT_EQ(player->redraw, u32(PR_HP | PR_MAP));
    }
    screen_busy = false;
    character_ready = TRUE;
    work_log.clear();
    process_pending_flags();
    EXPECT_EQ(player->update, 0u);
    EXPECT_EQ(player->redraw, 0u);
    EXPECT_EQ(work_log, "redraw ");
}

TEST_F(pending_work, MonsterLightBitIsClearedEvenWithTheOptionOff) {
    byte old = monster_lite;
    monster_lite = FALSE;
    player->update = PU_MON_LITE;
    process_update_flags();
    EXPECT_EQ(player->update, 0u);
    monster_lite = old;
}

TEST_F(pending_work, GroupRedrawBitsClearTheirMembers) {
    player->redraw = PR_BASIC | PR_HP | PR_GOLD | PR_EXTRA | PR_STUN | PR_SANITY | PR_DTRAP | PR_WIPE;
    process_redraw_flags();
    EXPECT_EQ(player->redraw, 0u);
    EXPECT_EQ(work_log, "redraw ");
}

TEST_F(pending_work, WindowWorkNoOpenWindowShowsIsDropped) {
    term_type* saved[WINDOW_FLAG_WINDOWS];
    u32 saved_flags[WINDOW_FLAG_WINDOWS];
    term_type shown_window{};
    term_create(&shown_window, 80, 24, 16);
    for (int i = 0; i < WINDOW_FLAG_WINDOWS; i++) {
        saved[i] = term_windows[i], saved_flags[i] = window_flag[i];
        term_windows[i] = nullptr, window_flag[i] = 0;
    }
    // Window 2 shows the character; window 3 would show the pack but does not exist.
    term_windows[2] = &shown_window;
    window_flag[2] = PW_PLAYER;
    window_flag[3] = PW_INVEN;
    player->window = PW_PLAYER | PW_INVEN | PW_MESSAGE;
    process_window_flags();
    EXPECT_EQ(player->window, 0u);
    for (int i = 0; i < WINDOW_FLAG_WINDOWS; i++)
        term_windows[i] = saved[i], window_flag[i] = saved_flags[i];
    term_destroy(&shown_window);
}

// The roots of a rooted character end its stun from inside the bonus calculation; that asks for the
// dispatch again, and a nested recalculation used to add the later bonuses on top of its own.
TEST_F(pending_work, RecalculationReachedFromInsideItselfCountsEachBonusOnce) {
    player->tim_roots = 5;
    player->tim_roots_ac = 7;
    player->tim_roots_dam = 3;
    player->stun = 10;
    player->update = PU_BONUS;
    process_pending_flags();
    EXPECT_EQ(player->stun, 0);
    EXPECT_EQ(player->to_a, 7);
    EXPECT_EQ(player->to_d_melee, 3);
    EXPECT_EQ(player->to_h, -5); // the stun still counted in this run
    // No dispatch runs inside the calculation: the stun's redraw waits for the one after it.
    EXPECT_EQ(work_log, "powers bonus redraw ");
    // The work the stun change asked for is left for the next call, which counts the stun no more.
    EXPECT_TRUE(player->update & PU_BONUS);
    process_pending_flags();
    EXPECT_EQ(player->to_h, 0);
    EXPECT_EQ(player->to_a, 7);
}

TEST_F(pending_work, NoticeWorkClearsItsBits) {
    player->notice = PN_COMBINE | PN_REORDER;
    process_notice_flags();
    EXPECT_EQ(player->notice, 0u);
}

} // namespace
