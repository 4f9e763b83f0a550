// The quest script package: the status constants, the quest record and table, and the functions that
// read, add and describe quests and draw a race for a bounty.
#include "foundation/script_host.h"
#include "game/bounties.h"
#include "game/quests.h"
#include "script/binding.h"
#include "script/packages.h"

namespace {

bool quest_index(lua_State* L, int pos) {
    const s32 q = bind_to_s32(L, pos);
    return quest_aux && q >= 0 && q < max_q_idx;
}

const bind_arg_check arg_quest{quest_index, "quest"};

quest_type* script_quest(s32 q) {
    return &quest_aux[q];
}

// Growing the table moves it: records scripts hold from before reach no quest any more.
s16 script_new_quest(const char* name) {
    quest_type* old = quest_aux;
    const int old_count = max_q_idx;
    const s16 q = new_quest(name);
    lua_State* L = script_host_state();
    for (int i = 0; i < old_count && old != quest_aux; i++)
        bind_forget_record(L, old + i, bind_type_of<quest_type>());
    return q;
}

void script_quest_desc(s32 q, s32 line, const char* text) {
    quest_desc(q, line, text);
}

void open_constants(lua_State* L) {
    BIND_CONSTANT(L, QUEST_STATUS_IGNORED);
    BIND_CONSTANT(L, QUEST_STATUS_UNTAKEN);
    BIND_CONSTANT(L, QUEST_STATUS_TAKEN);
    BIND_CONSTANT(L, QUEST_STATUS_COMPLETED);
    BIND_CONSTANT(L, QUEST_STATUS_REWARDED);
    BIND_CONSTANT(L, QUEST_STATUS_FAILED);
    BIND_CONSTANT(L, QUEST_STATUS_FINISHED);
    BIND_CONSTANT(L, QUEST_STATUS_FAILED_DONE);
}

void open_record(lua_State* L) {
    BIND_CLASS(L, quest_type);
    BIND_FIELD(L, quest_type, silent);
    BIND_FIELD(L, quest_type, dynamic_desc);
    BIND_FIELD(L, quest_type, status);
    BIND_FIELD(L, quest_type, level);
    BIND_FIELD(L, quest_type, type);
}

void open_functions(lua_State* L) {
    BIND_CHECKED_AS(L, script_quest, "quest", arg_quest);
    BIND_FUNCTION_AS(L, script_new_quest, "new_quest");
    BIND_CHECKED_AS(L, script_quest_desc, "quest_desc", arg_quest);
    BIND_FUNCTION(L, get_new_bounty_monster);
}

} // namespace

int tolua_quest_open(lua_State* L) {
    bind_open(L);
    BIND_USERTYPE(L, quest_type);
    open_constants(L);
    open_record(L);
    BIND_GLOBAL_READ_ONLY(L, max_q_idx); // bounds an engine table
    BIND_GLOBAL_ARRAY(L, quest_aux, &max_q_idx);
    open_functions(L);
    return 1;
}
