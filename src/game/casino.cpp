// The casino: the wager and its rules, In Between, Craps, the Wheel and the Dice Slots.
#include "game/casino.h"

#include <algorithm>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/building_helpers.h"
#include "interface/file_viewer.h"
#include "player/player_type.h"

namespace {

// Runs a gambling session at one fixed wager. take_wager settles the stake, a game draws its dice
// and returns a casino_outcome, and play_round alone turns that outcome into gold. The stake is
// not taken in advance: a win adds the wager times the payoff and a loss subtracts the wager once.
// Rounds repeat until the player stops or can no longer cover the wager. The screen saved on entry
// is restored on each way out, by sent_away when the player is turned out.
constexpr int ANSWER_LENGTH = 32;

// Each picture row and the label are 8 characters wide, so a new symbol fully covers the one drawn
// there in the round before.
struct reel_symbol {
    const char* name;
    byte colour;
    const char* rows[8];
    const char* label;
};

// The order is part of the rules: die face n shows entry n - 1, and dice_slots pays by face.
// draw_reel also relies on the sword being entry 2.
const reel_symbol reel_symbols[6] = {
    {.name = "Lemon",
     .colour = TERM_YELLOW,
     .rows = {"   ####.", "  #    #", " #     #", "#      #", "#      #", "#     # ", "#    #  ", ".####   "},
     .label = " Lemon  "},
    {.name = "Orange",
     .colour = TERM_ORANGE,
     .rows = {"   ##   ", "  #..#  ", " #....# ", "#......#", "#......#", " #....# ", "  #..#  ", "   ##   "},
     .label = " Orange "},
    {.name = "Sword",
     .colour = TERM_SLATE,
     .rows = {"   /\\   ", "   ##   ", "   ##   ", "   ##   ", "   ##   ", "   ##   ", " ###### ",
              "   ##   "},
     .label = " Sword  "},
    {.name = "Shield",
     .colour = TERM_SLATE,
     .rows = {" ###### ", "#      #", "# ++++ #", "# +==+ #", "#  ++  #", " #    # ", "  #  #  ", "   ##   "},
     .label = " Shield "},
    {.name = "Plum",
     .colour = TERM_VIOLET,
     .rows = {"   ##   ", " ###### ", "########", "########", "########", " ###### ", "  ####  ", "   ##   "},
     .label = "  Plum  "},
    {.name = "Cherry",
     .colour = TERM_RED,
     .rows = {"      ##", "   ###  ", "  #..#  ", "  #..#  ", " ###### ", "#..##..#", "#..##..#", " ##  ## "},
     .label = " Cherry "},
};

// A game's outcome: won or lost, and what a win pays per gold wagered.
struct casino_outcome {
    bool won;
    // Paid on top of the stake the player still holds: a wager of 100 at payoff 3 raises the gold
    // by 300. Ignored on a loss.
    int payoff;
};

// A cancelled prompt counts as 0, which take_wager raises to 1 and wheel takes as a bet on 0.
s32 ask_number(const char* prompt) {
    char answer[ANSWER_LENGTH + 1] = "";
    if (!get_string(prompt, answer, ANSWER_LENGTH)) answer[0] = '\0';
    const char* p = answer;
    while (*p == ' ')
        p++;
    return building_typed_number(p);
}

s32 rand_die(int sides) {
    return rand_div_int(sides) + 1;
}

casino_outcome in_between() {
    c_put_str(TERM_GREEN, "In Between", 5, 2);
    const s32 b1 = rand_die(10), b2 = rand_die(10), r = rand_die(10);
    prt(format_shared("Black die: %d       Black die: %d", b1, b2), 8, 3);
    prt(format_shared("Red die: %d", r), 11, 14);
    // Both comparisons are strict: with black dice 3 and 7 a red 5 wins, while a red 3 or 7 loses.
    // Equal black dice can't win.
    return {.won = (b1 < r && r < b2) || (b1 > r && r > b2), .payoff = 3};
}

casino_outcome craps() {
    c_put_str(TERM_GREEN, "Craps", 5, 2);
    s32 d1 = rand_die(6), d2 = rand_die(6);
    const s32 point = d1 + d2;
    prt(format_shared("First roll: %d %d    Total: %d", d1, d2, point), 7, 5);
    // Only 4, 5, 6, 8, 9 and 10 get past these two tests to become the point. After a point of 6,
    // a 9 rolls on, a 6 wins and a 7 loses.
    if (point == 7 || point == 11) return {.won = true, .payoff = 1};
    if (point == 2 || point == 3 || point == 12) return {.won = false, .payoff = 1};
    for (;;) {
        msg_print("Hit any key to roll again");
        msg_print(nullptr);
        d1 = rand_die(6), d2 = rand_die(6);
        const s32 t = d1 + d2;
        prt(format_shared("Roll result: %d %d   Total:     %d", d1, d2, t), 8, 5);
        if (t == point) return {.won = true, .payoff = 1};
        if (t == 7) return {.won = false, .payoff = 1};
    }
}

casino_outcome wheel() {
    c_put_str(TERM_GREEN, "Wheel", 5, 2);
    prt("0  1  2  3  4  5  6  7  8  9", 7, 5);
    prt("--------------------------------", 8, 3);
    s32 pick = ask_number("Pick a number (1-9): ");
    // Forces the pick into 0..9, the numbers the wheel can draw: -4 becomes 0 and 12 becomes 9.
    if (pick < 0) {
        msg_print("I'll put you down for 0.");
        pick = 0;
    } else if (pick > 9) {
        msg_print("Ok, I'll put you down for 9.");
        pick = 9;
    }
    msg_print(nullptr);
    const s32 n = rand_div_int(10);
    prt(format_shared("The wheel spins to a stop and the winner is %d", n), 13, 3);
    // The row is wiped first because the last round's star may stand elsewhere. The digits start
    // at column 5, three apart, so a 4 is marked at column 17.
    prt("", 9, 0);
    prt("*", 9, 3 * n + 5);
    return {.won = pick == n, .payoff = 10};
}

casino_outcome dice_slots() {
    c_put_str(TERM_GREEN, "Dice Slots", 5, 2);
    const s32 s1 = rand_die(6), s2 = rand_die(6), s3 = rand_die(6);
    prt(format_shared("%s %s %s", reel_symbols[s1 - 1].name, reel_symbols[s2 - 1].name,
                      reel_symbols[s3 - 1].name),
        15, 37);
    prt("/--------------------------\\", 7, 2);
    prt("\\--------------------------/", 17, 2);
    draw_reel(8, 3, s1 - 1);
    draw_reel(8, 12, s2 - 1);
    draw_reel(8, 21, s3 - 1);
    // Three alike pay 4 for face 1, 6 for face 2 and the square of the face above that, from 9 up
    // to 36.
    if (s1 == s2 && s2 == s3) return {.won = true, .payoff = s1 == 1 ? 4 : s1 == 2 ? 6 : s1 * s1};
    // Two cherries count only on the first two reels; a third reel showing face 2 then pays 3.
    if (s1 == 6 && s2 == 6) return {.won = true, .payoff = s3 + 1};
    return {.won = false, .payoff = 0};
}

casino_outcome play_game(int code) {
    switch (code) {
    case 12:
        return in_between();
    case 14:
        return craps();
    case 15:
        return wheel();
    default:
        return dice_slots();
    }
}

// Restores the screen itself, so casino_game must return this result directly without a second
// screen_load.
bool sent_away() {
    msg_print("Hey! You don't have the gold - get out of here!");
    msg_print(nullptr);
    screen_load();
    return false;
}

// The wager after its rules, or 0 when the player was sent away.
s32 take_wager() {
    // The limit jumps at level 10: level 9 may stake 900, level 10 may stake 10000.
    const s32 largest = player->lev < 10 ? player->lev * 100 : player->lev * 1000;
    s32 wager = ask_number(format_shared("Your wager (1-%ld) ? ", largest));
    // Tested before the limit, so a level 9 player with 500 gold who types 2000 is sent away, not
    // cut to 900.
    if (wager > player->au) return 0;
    if (wager > largest) {
        msg_printf("I'll take $%ld of that. Keep the rest.", largest);
        wager = largest;
    } else if (wager < 1) {
        if (player->au < 1) return 0;
        msg_print("Ok, we'll start with $1.");
        wager = 1;
    }
    msg_print(nullptr);
    return wager;
}

// One game and its payment.
void play_round(int code, s32 wager) {
    const casino_outcome out = play_game(code);
    if (out.won) {
        prt("YOU WON", 16, 37);
        building_gain_gold(s64(wager) * out.payoff);
        prt(format_shared("Payoff: %d", out.payoff), 17, 37);
    } else {
        prt("You Lost", 16, 37);
        building_gain_gold(-s64(wager));
        // Wipes the payoff line left by an earlier win.
        prt("", 17, 37);
    }
}

} // namespace

void draw_reel(int row, int column, int k) {
    if (k < 0 || k >= 6) return;
    const reel_symbol& s = reel_symbols[k];
    for (int i = 0; i < 8; i++) {
        const bool hilt = k == 2 && i >= 6;
        c_put_str(hilt ? TERM_UMBER : s.colour, s.rows[i], row + i, column);
    }
    c_put_str(TERM_WHITE, s.label, row + 8, column);
}

bool casino_game(int code) {
    screen_save();
    if (code == 13) {
        show_file("gambling.txt", nullptr, 0, 0);
        screen_load();
        return true;
    }
    clear_rows(5, 23);
    const s32 wager = take_wager();
    if (!wager) return sent_away();
    const s32 before = player->au;
    prt(format_shared("Gold before game: %9ld", before), 20, 2);
    prt(format_shared("Current Wager:    %9ld", wager), 21, 2);
    for (;;) {
        play_round(code, wager);
        prt(format_shared("Current Gold:     %9ld", player->au), 22, 2);
        prt("Again(Y/N)?", 18, 37);
        Term_gotoxy(49, 18);
        const char key = inkey();
        // Tested before the answer is looked at, so a player short of the wager is sent away even
        // after answering no. It also ensures that each new round starts with enough gold to cover
        // a loss.
        if (player->au < wager) return sent_away();
        if (key != 'y' && key != 'Y') break;
    }
    prt("", 18, 37);
    // Compares the whole session with the gold at its start; breaking even counts as a win.
    msg_print(player->au >= before ? "You came out a winner! We'll win next time, I'm sure."
                                   : "You lost gold! Haha, better head home.");
    msg_print(nullptr);
    screen_load();
    return true;
}
