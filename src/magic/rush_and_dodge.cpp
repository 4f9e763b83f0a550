// The Rush and the dodge estimate: two skill actions that take no time.
#include <algorithm>

#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "magic/skill_powers.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Starts The Rush once the player confirms it, and puts the chance of dodging a monster of the
// current dungeon level into words. show_dodge_chance walks dodge_grades from the top and prints
// the first row whose bound lies above the chance, so the rows must stay in rising order. A chance
// of 70 or more matches no row and gets the closing message.
struct dodge_grade {
    int below; // the grade holds chances under this
    const char* message;
};

constexpr dodge_grade dodge_grades[] = {
    {.below = 5, .message = "You have almost no chance of dodging a level %d monster."},
    {.below = 10, .message = "You have a slight chance of dodging a level %d monster."},
    {.below = 20, .message = "You have a significant chance of dodging a level %d monster."},
    {.below = 40, .message = "You have a large chance of dodging a level %d monster."},
    {.below = 70, .message = "You have a high chance of dodging a level %d monster."},
};

} // namespace

void do_cmd_rush() {
    // A running Rush cannot be renewed or extended; the command just tells the turns left.
    if (player->tim_rush > 0) {
        msg_printf("You have %d turns of The Rush remaining", player->tim_rush);
        return;
    }
    if (!get_check("Are you sure you want to invoke The Rush?")) return;
    const int lev = player->lev;
    // Level 30 gives 15 + 0..14 + 3, so 18 to 32 turns.
    set_rush(lev / 2 + rand_div_int(lev / 2) + 3);
}

void show_dodge_chance() {
    // Depth eats into the chance: at level 24 it loses 20, so 50 becomes 30, which falls under the
    // bound of 40. It never drops below 0.
    const int c = std::max(0, player->dodge_chance - dun_level * 5 / 6);
    if (wizard) msg_printf("You have exactly %d chances of dodging a level %d monster.", c, dun_level);
    for (const dodge_grade& g : dodge_grades)
        if (c < g.below) {
            msg_printf(g.message, dun_level);
            return;
        }
    msg_printf("You will usually dodge successfully a level %d monster.", dun_level);
}
