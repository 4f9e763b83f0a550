// The quest table, the plot lines, and the operations scripts and quests use to grow and describe it.
#include "game/quests.h"

#include <cstdio>

#include "foundation/colors.h"
#include "foundation/messages.h"
#include "gamedata/init_tables.h"

// The table is empty until start-up builds it.
quest_type* quest_aux = nullptr;
s16 max_q_idx = 0;
s16 quest_plots[QUEST_PLOT_LINES] = {};

void quest_plots_start() {
    static const s16 first_quests[QUEST_PLOT_LINES] = {1, 4, 22, 0, 23, 24, 25};
    for (int p = 0; p < QUEST_PLOT_LINES; p++) {
        const s16 q = first_quests[p];
        quest_plots[p] = q;
        if (q > 0 && q < max_q_idx) quest_aux[q].status = p == 0 ? QUEST_STATUS_TAKEN : QUEST_STATUS_UNTAKEN;
    }
}

s16 new_quest(const char* name) {
    const int q = max_q_idx;
    resize_quests(q + 1);
    quest_type& quest = quest_aux[q];
    quest.type = 1;
    std::snprintf(quest.name, sizeof quest.name, "%s", name ? name : "");
    for (char* line : quest.desc)
        line[0] = '\0';
    return s16(q);
}

void quest_desc(int q, int line, const char* text) {
    if (q < 0 || q >= max_q_idx || line < 0 || line >= QUEST_DESC_LINES) return;
    std::snprintf(quest_aux[q].desc[line], QUEST_DESC_SIZE, "%s", text ? text : "");
}

void print_quest_desc(int q) {
    if (q < 0 || q >= max_q_idx) return;
    for (const char* line : quest_aux[q].desc) {
        if (!line[0]) break;
        cmsg_print(TERM_YELLOW, line);
    }
}
