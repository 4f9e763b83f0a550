// The knowledge lists of places and traps: recall depths, dungeon towns, known traps.
#include <cstdio>

#include "cave/wilderness.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "interface/knowledge_lists.h"
#include "player/player_type.h"

void knowledge_recall_depths(FILE* f) {
    for (int d = 1; max_dlv && d < max_d_idx; d++) {
        if (!max_dlv[d]) continue;
        std::fprintf(f, "       %c%s: Level %d (%d')\n", d == player->recall_dungeon ? '*' : ' ',
                     d_name + d_info[d].name, int(max_dlv[d]), 50 * max_dlv[d]);
    }
}

void knowledge_traps(FILE* f) {
    for (int t = 0; t < max_t_idx; t++) {
        const trap_type& trap = tr_info[t];
        if (trap.name && trap.ident) std::fprintf(f, "     %s\n", tr_name + trap.name);
    }
}

// A town slot holds any number a dungeon file gave it: one past the towns names no town and is skipped.
void knowledge_dungeon_towns(FILE* f) {
    for (int d = 0; d < max_d_idx; d++) {
        const dungeon_info_type& dun = d_info[d];
        for (int i = 0; i < 4; i++) {
            int t = dun.t_idx[i];
            if (t <= 0 || t >= max_towns || !town_info) continue;
            if ((town_info[t].flags & 3) != 3) continue;
            std::fprintf(f, "        %s: Level %d (%d')\n", d_name + dun.name, int(dun.t_level[i]),
                         50 * dun.t_level[i]);
        }
    }
}
