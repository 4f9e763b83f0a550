// The arena: the opponent for each number of wins, the challenge board, its help and the way in.
#include "game/arena.h"

#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "game/building_helpers.h"
#include "gamedata/monster_info.h"
#include "interface/file_viewer.h"
#include "player/player_type.h"

// Decides whom the player meets in the arena and moves them in and out of it. The count of wins
// indexes this table, so 0 wins meets race 30 and 28 wins meets race 641; 29 wins bring the
// ceremony, and after it there are only words. The board and the way in share one lookup, so a
// fight starts only where the board could name an opponent. Entering and the gate do no fighting
// themselves: they set the player's flags and then `leaving`.
s16 arena_monsters[ARENA_MONSTERS] = {30,  43,  102, 118, 126, 149, 173, 183, 188, 191,
                                      216, 230, 238, 244, 255, 262, 293, 297, 321, 349,
                                      372, 401, 415, 454, 464, 485, 538, 631, 641};

namespace {

// The count at which the whole table is beaten. The ceremony moves it on by one, which tells a
// rewarded victor (30) from one still owed the prize (29).
constexpr int ARENA_VICTORY = ARENA_MONSTERS;
constexpr s32 ARENA_PRIZE = 10000;

// The next opponent's race; 0 for a count of wins outside the table (a damaged savefile) or a race the
// module lacks, so that no fight starts that no monster could end.
int arena_opponent(int wins) {
    if (wins < 0 || wins >= ARENA_MONSTERS) return 0;
    const int r = arena_monsters[wins];
    // Race 0 doubles as "no opponent", so callers can test the result as a truth value.
    return r > 0 && r < max_r_idx ? r : 0;
}

void no_challenger() {
    msg_print("No challenger awaits you yet.");
}

void arena_ceremony() {
    clear_rows(5, 19);
    prt("               Arena Victor!", 5, 0);
    prt("Congratulations!  You have defeated all before you.", 7, 0);
    prt("For that, receive the prize: 10,000 gold pieces", 8, 0);
    prt("", 10, 0);
    prt("", 11, 0);
    building_gain_gold(ARENA_PRIZE);
    msg_print("Press the space bar to continue");
    msg_print(nullptr);
    player->arena_wins = ARENA_VICTORY + 1;
}

void arena_enter() {
    const int w = player->arena_wins;
    if (w == ARENA_VICTORY) {
        arena_ceremony();
        return;
    }
    if (w > ARENA_VICTORY) {
        msg_print("You enter the arena briefly and bask in your glory.");
        msg_print(nullptr);
        return;
    }
    // This has to come before the flags below are touched: without an opponent the player simply
    // stays in the building.
    if (!arena_opponent(w)) {
        no_challenger();
        msg_print(nullptr);
        return;
    }
    player->inside_arena = 1;
    // The gate refuses to open while this is 0, so it is cleared on the way in.
    player->exit_bldg = 0;
    clear_timed_for_arena();
    player->leaving = 1;
    // The grid the fight is entered from, kept for the return to town.
    player->oldpx = player->px;
    player->oldpy = player->py;
}

void arena_board() {
    const int w = player->arena_wins;
    if (w == ARENA_VICTORY)
        msg_print("You are victorious. Enter the arena for the ceremony.");
    else if (w > ARENA_VICTORY)
        msg_print("You have won against all foes.");
    else if (const int r = arena_opponent(w))
        msg_printf("Do I hear any challenges against: %s", r_name ? r_name + r_info[r].name : "");
    else
        no_challenger();
    msg_print(nullptr);
}

} // namespace

void arena_action(int code) {
    switch (code) {
    case 8:
        arena_board();
        break;
    case 9:
        screen_save();
        show_file("arena.txt", nullptr, 0, 0);
        screen_load();
        break;
    case 10:
        arena_enter();
        break;
    default:
        break;
    }
}

void arena_gate() {
    if (!player->exit_bldg) {
        msg_print("The gate stays shut until the fight is won.");
        return;
    }
    player->inside_arena = 0;
    player->leaving = 1;
}

void clear_timed_for_arena() {
    // Zeros are written straight into the counters, which is why no effect announces its end. A
    // new timed effect has to be added to this list by hand.
    player_type* p = player;
    for (s16* t :
         {&p->fast,      &p->slow,        &p->blind,       &p->paralyzed,   &p->confused,    &p->afraid,
          &p->image,     &p->poisoned,    &p->cut,         &p->stun,        &p->protevil,    &p->protgood,
          &p->invuln,    &p->hero,        &p->shero,       &p->shield,      &p->blessed,     &p->tim_invis,
          &p->tim_infra, &p->oppose_acid, &p->oppose_elec, &p->oppose_fire, &p->oppose_cold, &p->oppose_pois})
        *t = 0;
    p->confusing = 0;
}
