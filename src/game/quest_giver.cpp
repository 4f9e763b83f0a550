// The quest giver of a town building: the quest offered on the grid's plot line, taken, finished or
// failed by its status.
#include "game/building_services.h"

#include "cave/cave_grid.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/screen_text.h"
#include "game/building_helpers.h"
#include "game/quests.h"
#include "game/savefile_state.h"

namespace {

constexpr int PLOT_LINES = 7;

// The quest offered on the grid's plot line; 0 for none, and for a line or quest index the tables do
// not hold (a map or savefile from another module).
int offered_quest(int y, int x) {
    const int p = cave_grid[y][x].special;
    if (p <= 0 || p >= PLOT_LINES) return 0;
    const int q = quest_plots[p];
    return q > 0 && q < max_q_idx ? q : 0;
}

bool take_quest(int q) {
    if (process_hooks(HOOK_INIT_QUEST, "(d)", q)) return false;
    quest_type& quest = quest_aux[q];
    quest.status = QUEST_STATUS_TAKEN;
    show_quest_info(q);
    if (quest.type == 0 && quest.init) quest.init(q);
    return true;
}

} // namespace

bool quest_giver_action(int y, int x) {
    clear_rows(7, 18);
    const int q = offered_quest(y, x);
    if (!q) {
        prt("I don't have a quest for you at the moment.", 8, 0);
        return false;
    }
    quest_type& quest = quest_aux[q];
    switch (quest.status) {
    case QUEST_STATUS_COMPLETED:
        quest.status = QUEST_STATUS_FINISHED;
        process_hooks(HOOK_QUEST_FINISH, "(d)", q);
        return true;
    case QUEST_STATUS_TAKEN:
        prt("You have not completed your current quest yet!", 8, 0);
        prt("Use CTRL-Q to check the status of your quest.", 9, 0);
        prt("Return when you have completed your quest.", 12, 0);
        return false;
    case QUEST_STATUS_FAILED:
        quest.status = QUEST_STATUS_FAILED_DONE;
        process_hooks(HOOK_QUEST_FAIL, "(d)", q);
        return false;
    case QUEST_STATUS_UNTAKEN:
        return take_quest(q);
    default:
        return false;
    }
}

void show_quest_info(int q) {
    if (q <= 0 || q >= max_q_idx) return;
    const quest_type& quest = quest_aux[q];
    prt(format_shared("Quest Information (Danger level: %d)", quest.level), 5, 0);
    prt(quest.name, 7, 0);
    for (int line = 0; line < 10 && quest.desc[line][0]; line++)
        c_prt(TERM_YELLOW, quest.desc[line], 8 + line, 0);
}
