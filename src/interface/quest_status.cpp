// The quest list of the knowledge menu, and the quest status command that shows it alone.
#include <cstdio>
#include <vector>

#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "foundation/format.h"
#include "foundation/screen_save.h"
#include "foundation/script_host.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "game/quest_inits.h"
#include "game/quests.h"
#include "game/random_quests.h"
#include "interface/commands.h"
#include "interface/knowledge_lists.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"

// Writes the quest list as text into a file that knowledge_show displays. knowledge_quests sorts
// all quest indices by level, then sends each to one of three writers: stored text, the random
// quest of the current level, or a Lua function. The quest status command shows the same list
// between a screen save and restore.
#define QUEST_STATUS_TAKEN 1

// Walks back from the end past higher levels only, so quests of equal level keep their index
// order. With levels 5, 10 in the list, another 5 goes in at position 1.
void insert_quest_by_level(std::vector<int>& list, int q_idx) {
    size_t at = list.size();
    while (at > 0 && quest_aux[list[at - 1]].level > quest_aux[q_idx].level)
        at--;
    list.insert(list.begin() + long(at), q_idx);
}

namespace {

// The script writes into the list's file; print_hook_file is put back however the script ends.
void quest_script_description(FILE* f, int q_idx) {
    struct lend {
        FILE* before = print_hook_file;
        ~lend() { print_hook_file = before; }
    } restore;
    // The old handle is captured when restore is constructed, so this assignment must stay below
    // it.
    print_hook_file = f;
    exec_lua(format_shared("__quest_dynamic_desc[%d]()", q_idx));
}

// The range tests come first because dun_level and current_dungeon_idx are used as array indices
// further down.
bool random_quest_here() {
    if (dun_level <= 0 || dun_level >= MAX_RANDOM_QUEST || player->inside_quest) return false;
    if (current_dungeon_idx < 0 || current_dungeon_idx >= max_d_idx) return false;
    if (!(d_info[current_dungeon_idx].flags1 & DF1_PRINCIPAL)) return false;
    return random_quests[dun_level].type != 0;
}

void random_quest_description(FILE* f) {
    if (!random_quest_here()) return;
    const random_quest_type& q = random_quests[dun_level];
    // A race index outside the table, or 0, gives an empty name instead of a read outside r_info.
    const char* race = (q.r_idx > 0 && q.r_idx < max_r_idx) ? r_name + r_info[q.r_idx].name : "";
    if (is_sword_random_quest()) {
        std::fprintf(f, "#####yLost sword!\n");
        std::fprintf(f, "An adventurer lost his sword to a bunch of %s!\n", race);
        std::fprintf(f, "Kill them all to get it back.\n");
    } else {
        std::fprintf(f, "#####yCaptured princess!\n");
        std::fprintf(f, "A princess is being held prisoner and tortured here!\n");
        std::fprintf(f, "Save her from the horrible %s.\n", race);
    }
    std::fprintf(f, "Number: %d, Killed: %ld.\n", int(q.type), long(quest_aux[QUEST_RANDOM].data[0]));
    std::fprintf(f, "\n");
}

void quest_description(FILE* f, int q_idx) {
    const quest_type& q = quest_aux[q_idx];
    if (q.silent) return;
    if (q.status == QUEST_STATUS_TAKEN) {
        std::fprintf(f, "#####y%s (Danger level: %d)\n", q.name, int(q.level));
        // The first empty line ends the description, even if later lines hold text.
        for (int i = 0; i < 10 && q.desc[i][0]; i++)
            std::fprintf(f, "%.80s\n", q.desc[i]);
        std::fprintf(f, "\n");
    } else if (q.status == QUEST_STATUS_COMPLETED) {
        std::fprintf(f, "#####G%s Completed - Unrewarded\n", q.name);
        std::fprintf(f, "\n");
    }
}

} // namespace

void knowledge_quests(FILE* f) {
    std::vector<int> order;
    for (int i = 0; i < max_q_idx; i++)
        insert_quest_by_level(order, i);
    for (int i : order) {
        // A dynamic quest gets its text from the script unless it is QUEST_RANDOM, which is
        // written here.
        if (!quest_aux[i].dynamic_desc)
            quest_description(f, i);
        else if (i == QUEST_RANDOM)
            random_quest_description(f);
        else
            quest_script_description(f, i);
    }
}

void do_cmd_quest_status() {
    screen_save();
    knowledge_show("Quest status", knowledge_quests);
    screen_load();
}
