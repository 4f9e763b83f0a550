// The start-up sequence.
#include "gamedata/init_game.h"

#include <ctime>
#include <fcntl.h>

#include "foundation/colors.h"
#include "foundation/exits.h"
#include "foundation/files.h"
#include "foundation/folder_scan.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/macros.h"
#include "foundation/messages.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "gamedata/cave_loaders.h"
#include "gamedata/datafile.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "gamedata/init_note.h"
#include "gamedata/init_tables.h"
#include "gamedata/loaders.h"
#include "gamedata/object_loaders.h"
#include "gamedata/player_loaders.h"
#include "gamedata/pref_file.h"
#include "gamedata/world_loaders.h"
#include "objects/cmdline_commands.h"
#include "objects/name_trigrams.h"
#include "platform/system_names.h"
#include "platform/zsock.h"

namespace {

long clock_now() {
    return long(std::time(nullptr));
}

// One announced step of the arrays: a loader's array, or a table step; then what follows it.
struct init_step {
    const char* note;
    const char* failure;
    info_array_desc* array;
    int (*table)();
    void (*after)();
};

const init_step init_steps[] = {
    {"[Initialising arrays... (skills)]", "Cannot initialise skills", &s_info_desc, nullptr, nullptr},
    {"[Initialising arrays... (abilities)]", "Cannot initialise abilities", &ab_info_desc, nullptr, nullptr},
    {"[Initialising arrays... (alchemy)]", "Cannot initialise alchemy", &al_info_desc, nullptr, nullptr},
    {"[Initialising arrays... (players)]", "Cannot initialise players", &p_info_desc, nullptr, nullptr},
    {"[Initialising arrays... (features)]", "Cannot initialise features", &f_info_desc, nullptr, nullptr},
    {"[Initialising arrays... (objects)]", "Cannot initialise objects", &k_info_desc, nullptr, nullptr},
    {"[Initialising arrays... (artifacts)]", "Cannot initialise artifacts", &a_info_desc, nullptr, nullptr},
    {"[Initialising item sets... (sets)]", "Cannot initialise item sets", &set_info_desc, nullptr,
     link_artifact_sets},
    {"[Initialising arrays... (ego-items)]", "Cannot initialise ego-items", &e_info_desc, nullptr, nullptr},
    {"[Initialising arrays... (randarts)]", "Cannot initialise randarts", &ra_info_desc, nullptr, nullptr},
    {"[Initialising arrays... (monsters)]", "Cannot initialise monsters", &r_info_desc, nullptr, nullptr},
    {"[Initialising arrays... (ego monsters)]", "Cannot initialise ego monsters", &re_info_desc, nullptr,
     nullptr},
    {"[Initialising arrays... (dungeon types)]", "Cannot initialise dungeon types", &d_info_desc, nullptr,
     mark_final_guardians},
    {"[Initialising arrays... (action types)]", "Cannot initialise action types", &ba_info_desc, nullptr,
     nullptr},
    {"[Initialising arrays... (owners types)]", "Cannot initialise owners types", &ow_info_desc, nullptr,
     nullptr},
    {"[Initialising arrays... (stores types)]", "Cannot initialise stores types", &st_info_desc, nullptr,
     nullptr},
    {"[Initialising arrays... (wilderness features)]", "Cannot initialise wilderness features", &wf_info_desc,
     nullptr, nullptr},
    {"[Initialising arrays... (wilderness map)]", "Cannot initialise wilderness map", nullptr,
     init_wilderness_map, nullptr},
    {"[Initialising arrays... (towns)]", "Cannot initialise towns", nullptr, init_towns, nullptr},
    {"[Initialising arrays... (traps)]", "Cannot initialise traps", &tr_info_desc, nullptr,
     validate_info_arrays},
    {"[Initialising arrays... (other)]", "Cannot initialise other stuff", nullptr, init_other, nullptr},
    {"[Initialising arrays... (alloc)]", "Cannot initialise alloc stuff", nullptr, init_alloc, nullptr},
};

void init_key_tables() {
    macro_table_clear();
    macro_action_buffer[0] = '\0';
    cmdline_commands_clear();
    for (char*& result : scansubdir_result)
        result = nullptr;
    scansubdir_max = 0;
}

void show_news() {
    const char* name = startup_clock_seconds() % 2 ? "news.txt" : "news2.txt";
    char path[1024];
    path_build(path, sizeof(path), OSTVALE_DIR_FILE, name);
    FILE* file = text_file_open(path, "r");
    if (!file) start_up_failure(format_shared("Cannot access the '%s' file!", path));
    Term_clear();
    char line[1024];
    for (int row = 0; text_file_getline(file, line, sizeof(line)) == 0; row++)
        display_message(0, row, 1024, TERM_WHITE, line);
    text_file_close(file);
    Term_refresh();
}

void open_score_file() {
    char path[1024];
    path_build(path, sizeof(path), OSTVALE_DIR_APEX, "scores.raw");
    int fd = fdesc_open(path, O_RDONLY);
    if (fd < 0) fd = fdesc_create(path, 0644);
    if (fd < 0) start_up_failure(format_shared("Cannot create the '%s' file!", path));
    fdesc_close(fd);
}

void run_init_step(const init_step& step) {
    show_init_note(step.note);
    int err = step.array ? init_info(*step.array) : step.table();
    if (err) quit(step.failure);
    if (step.after) step.after();
}

void read_pref_files() {
    show_init_note("[Initialising user pref files...]");
    // The names are kept in their own buffer: the files' messages may use the shared one.
    char name[128];
    process_pref_file("pref.prf");
    format_into(name, sizeof name, "pref-%s.prf", OSTVALE_SYS);
    process_pref_file(name);
    process_pref_file("user.prf");
    format_into(name, sizeof name, "user-%s.prf", OSTVALE_SYS);
    process_pref_file(name);
}

} // namespace

long (*startup_clock_seconds)() = clock_now;

void start_up_failure(const char* text) {
    log_line(text);
    log_line("The 'lib' directory is probably missing or broken.");
    log_line("Perhaps the archive was not extracted correctly.");
    log_line("See the 'README' file for more information.");
    quit("Fatal Error.");
}

// Only the arrays the start-up loads are checked: the vaults are read when a level needs them.
void validate_info_arrays() {
    for (const init_step& step : init_steps) {
        if (!step.array) continue;
        const info_array_desc& desc = *step.array;
        if (!desc.validate || !desc.groups[0].count || !*desc.groups[0].records) continue;
        int count = *desc.groups[0].count;
        for (int i = 0; i < count; i++) {
            if (desc.validate(i) == 0) continue;
            format_quit("Record %d of '%s.txt' refers to a record that does not exist.", i, desc.name);
        }
    }
}

void init_game() {
    // From here on the data files' complaints reach the player on the message line.
    data_file_message_hook = msg_print;
    init_key_tables();
    choose_game_module();
    show_news();
    open_score_file();
    zsock_init();
    show_init_note("[Initialising values... (misc)]");
    if (init_misc()) quit("Cannot initialise misc. values");
    clear_hook_lists();
    show_init_note("[Initialising lua scripting... (lua)]");
    script_host_open();
    run_init_script();
    for (const init_step& step : init_steps)
        run_init_step(step);
    build_name_trigrams();
    read_pref_files();
    vyre_dofile_anywhere(OSTVALE_DIR_CORE, "auto.lua", true);
    vyre_dofile_anywhere(OSTVALE_DIR_USER, "automat.atm", false);
    show_init_note("[Initialisation complete]");
    process_hooks(HOOK_INIT_GAME, "(s)", "end");
}
