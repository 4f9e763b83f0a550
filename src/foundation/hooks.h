// The hook registry: the 77 engine events, each a list of compiled and script callbacks raised by number.
#pragma once

#include <string>

#include "foundation/args.h"
#include "foundation/types.h"

struct object_type;
struct monster_type;

enum {
    HOOK_MONSTER_DEATH = 0,
    HOOK_OPEN = 1,
    HOOK_GEN_QUEST = 2,
    HOOK_END_TURN = 3,
    HOOK_FEELING = 4,
    HOOK_NEW_MONSTER = 5,
    HOOK_GEN_LEVEL = 6,
    HOOK_BUILD_ROOM1 = 7,
    HOOK_NEW_LEVEL = 8,
    HOOK_QUEST_FINISH = 9,
    HOOK_QUEST_FAIL = 10,
    HOOK_GIVE = 11,
    HOOK_CHAR_DUMP = 12,
    HOOK_INIT_QUEST = 13,
    HOOK_WILD_GEN = 14,
    HOOK_DROP = 15,
    HOOK_IDENTIFY = 16,
    HOOK_MOVE = 17,
    HOOK_STAIR = 18,
    HOOK_MONSTER_AI = 19,
    HOOK_PLAYER_LEVEL = 20,
    HOOK_WIELD = 21,
    HOOK_INIT = 22,
    HOOK_QUAFF = 23,
    HOOK_AIM = 24,
    HOOK_USE = 25,
    HOOK_ACTIVATE = 26,
    HOOK_ZAP = 27,
    HOOK_READ = 28,
    HOOK_CALC_BONUS = 29,
    HOOK_CALC_POWERS = 30,
    HOOK_KEYPRESS = 31,
    HOOK_CHAT = 32,
    HOOK_MON_SPEAK = 33,
    HOOK_MKEY = 34,
    HOOK_BIRTH_OBJECTS = 35,
    HOOK_ACTIVATE_DESC = 36,
    HOOK_INIT_GAME = 37,
    HOOK_ACTIVATE_POWER = 38,
    HOOK_ITEM_NAME = 39,
    HOOK_SAVE_GAME = 40,
    HOOK_LOAD_GAME = 41,
    HOOK_LEVEL_REGEN = 42,
    HOOK_LEVEL_END_GEN = 43,
    HOOK_BUILDING_ACTION = 44,
    HOOK_PROCESS_WORLD = 45,
    HOOK_WIELD_SLOT = 46,
    HOOK_STORE_STOCK = 47,
    HOOK_STORE_BUY = 48,
    HOOK_GEN_LEVEL_BEGIN = 49,
    HOOK_GET = 50,
    HOOK_REDRAW = 51,
    HOOK_RECALC_SKILLS = 52,
    HOOK_ENTER_DUNGEON = 53,
    HOOK_FIRE = 54,
    HOOK_EAT = 55,
    HOOK_DIE = 56,
    HOOK_CALC_HP = 57,
    HOOK_GF_COLOR = 58,
    HOOK_GF_EXEC = 59,
    HOOK_CALC_MANA = 60,
    HOOK_LOAD_END = 61,
    HOOK_RECALL = 62,
    HOOK_FOLLOW_GOD = 63,
    HOOK_SACRIFICE_GOD = 64,
    HOOK_BODY_PARTS = 65,
    HOOK_APPLY_MAGIC = 66,
    HOOK_PLAYER_EXP = 67,
    HOOK_BIRTH = 68,
    HOOK_CALC_LITE = 69,
    HOOK_LEARN_ABILITY = 70,
    HOOK_MOVED = 71,
    HOOK_GAME_START = 72,
    HOOK_TAKEOFF = 73,
    HOOK_CALC_WEIGHT = 74,
    HOOK_FORBID_TRAVEL = 75,
    HOOK_DEBUG_COMMAND = 76,
};

#define MAX_HOOKS 77
// Result slots of a raise with results; letters of a result format past these are ignored.
#define HOOK_RESULTS_MAX 20
// Size of an entry's name and script fields; longer names are cut to 39 characters.
#define HOOK_NAME_LEN 40

#define HOOK_TYPE_C 0
#define HOOK_TYPE_LUA 1

// A compiled callback: gets the event's argument format, reads the arguments with hook_arg_int and
// hook_arg_str, and returns true when it handled the event.
typedef bool (*hook_type)(const char* fmt);

struct hook_entry_type {
    hook_type callback; // NULL for script entries
    char name[HOOK_NAME_LEN];
    char script[HOOK_NAME_LEN];
    byte type; // HOOK_TYPE_C or HOOK_TYPE_LUA
    hook_entry_type* next;
    bool dead; // deleted while a raise was walking; given back when the outermost raise ends
};

extern hook_entry_type* hook_lists[MAX_HOOKS];

// One row of the event table: the constant's name, the argument format it is raised with (NULL when it
// is defined but never raised) and the result letters of raises that ask for results ("" for none).
struct hook_event_info {
    int number; // the row's own index, so the table can be checked row by row
    const char* name;
    const char* args;
    const char* results;
};
extern const hook_event_info hook_events[MAX_HOOKS];

// HOOK_GF_EXEC is raised in five forms, told apart by its first argument.
struct hook_gf_exec_form {
    const char* kind;
    const char* args;
    const char* results;
};
extern const hook_gf_exec_form hook_gf_exec_forms[5];

// Counts writes to the result slots, so a nested raise can tell which slots it wrote.
extern u32 hook_result_writes;

// One result slot. A text result is an engine-owned copy, valid until the slot is written again.
struct hook_result_type {
    s32 num = 0;
    object_type* object = nullptr;
    monster_type* monster = nullptr;
    u32 written = 0; // hook_result_writes when the slot was last written

    const char* text() const { return has_text ? text_copy.c_str() : nullptr; }
    void clear() {
        *this = hook_result_type();
        written = ++hook_result_writes;
    }
    void set_int(s32 v) {
        clear();
        num = v;
    }
    void set_object(object_type* o) {
        clear();
        object = o;
    }
    void set_monster(monster_type* m) {
        clear();
        monster = m;
    }
    void set_text(const char* t) {
        clear();
        if (t) {
            text_copy = t;
            has_text = true;
        }
    }

  private:
    std::string text_copy;
    bool has_text = false;
};
extern hook_result_type hook_results[HOOK_RESULTS_MAX];

// The arguments of the raise a compiled callback is running for: one argument per letter of the format,
// with the format cursor and the argument cursor that hook_arg_int and hook_arg_str advance.
struct hook_arg_frame {
    const typed_arg* args = nullptr;
    size_t count = 0;
    size_t fmt_pos = 0;
    size_t arg_pos = 0;
};
extern hook_arg_frame hook_args;

// Set by a callback to make the walk start again from the head of its list (read only between entries).
extern s32 process_hooks_restart;

hook_entry_type* add_hook(int event, hook_type callback, const char* name);
hook_entry_type* add_hook_script(int event, const char* script, const char* name);
void del_hook(int event, hook_type callback);
void del_hook_name(int event, const char* name);
void dump_hooks(int event);
void clear_hook_lists();
void run_quest_inits();

// The one walk behind both raises; results is "" for a raise without results.
bool process_hooks_walk(int event, const char* results, const char* fmt, arg_list args);

// Raises the event; true when a callback handled it. Arguments follow the format's letters: d and l
// integers, s texts, O object_type pointers, M monster_type pointers.
template <typename... Args> bool process_hooks(int event, const char* fmt, Args&&... args) {
    arg_pack<Args...> pack(std::forward<Args>(args)...);
    return process_hooks_walk(event, "", fmt, pack.list());
}

// The same; a handling callback's results are left in hook_results in the order of the result letters.
template <typename... Args>
bool process_hooks_results(int event, const char* results, const char* fmt, Args&&... args) {
    arg_pack<Args...> pack(std::forward<Args>(args)...);
    return process_hooks_walk(event, results, fmt, pack.list());
}

// For a compiled callback: the next integer (d, l) or text (s) argument; 0 or NULL at the end.
s32 hook_arg_int(const char* fmt);
const char* hook_arg_str(const char* fmt);
