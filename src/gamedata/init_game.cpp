// The start-up sequence.
#include "gamedata/init_game.h"

#include <ctime>
#include <string>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

#include "foundation/colors.h"
#include "foundation/durable_file.h"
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
#include "gamedata/script_cache.h"
#include "gamedata/world_loaders.h"
#include "objects/cmdline_commands.h"
#include "objects/automatizer.h"
#include "objects/name_trigrams.h"
#include "platform/system_names.h"
#include "platform/zsock.h"

namespace {

// Brings the engine from an empty process to a playable state by a fixed sequence in init_game(),
// where later steps use what earlier ones set up. The table init_steps drives the data arrays:
// load_arrays() runs it from top to bottom, and the reference check and the cache removal walk the
// same table. While a cache may be at fault, a bad reference throws, and load_arrays() deletes the
// caches and runs the table once more. Complaints made meanwhile are kept in startup_messages,
// which the temporary quit hook writes to the log if the start ends early.
long clock_now() {
    return long(std::time(nullptr));
}

// One announced step of the arrays: a loader's array, or a table step; then what follows it.
struct init_step {
    const char* note;
    const char* failure;
    // Exactly one of array and table is set in each entry: run_init_step() calls table without a
    // test when array is NULL.
    info_array_desc* array;
    int (*table)();
    // Runs only once the step itself has succeeded; may be NULL.
    void (*after)();
};

// The order carries dependencies: link_artifact_sets() writes into artifacts loaded before the
// sets, mark_final_guardians() marks monsters, artifacts and objects, init_towns() needs the store
// count, and init_alloc() needs objects and monsters. validate_info_arrays() hangs on the traps,
// the last entry with an array, so the arrays of all entries are loaded by then.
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
    // Both files are checked at every start, so a missing one is found whichever the clock picks.
    const char* const names[] = {"news.txt", "news2.txt"};
    char paths[2][1024];
    for (int i = 0; i < 2; i++) {
        path_build(paths[i], sizeof(paths[i]), OSTVALE_DIR_FILE, names[i]);
        // A readable folder passes access() too, so the second test is needed to refuse one.
        if (access(paths[i], R_OK) != 0 || file_not_regular(paths[i]))
            start_up_failure(format_shared("Cannot access the '%s' file!", paths[i]));
    }
    // An odd second shows news.txt and an even one news2.txt: 1001 % 2 is 1 and gives paths[0],
    // 1000 % 2 is 0 and gives paths[1].
    const char* path = paths[startup_clock_seconds() % 2 ? 0 : 1];
    FILE* file = text_file_open(path, "r");
    if (!file) start_up_failure(format_shared("Cannot access the '%s' file!", path));
    Term_clear();
    char line[1024];
    // Any nonzero result ends the loop, so a line too long for the buffer stops the display just
    // as the end of the file does.
    for (int row = 0; text_file_getline(file, line, sizeof(line)) == 0; row++)
        display_message(0, row, 1024, TERM_WHITE, line);
    text_file_close(file);
    Term_refresh();
}

void open_score_file() {
    char path[1024];
    path_build(path, sizeof(path), OSTVALE_DIR_APEX, "scores.raw");
    // The descriptor is closed again below: this step only finds out at the start whether the
    // score file can be opened or, failing that, created.
    int fd = fdesc_open(path, O_RDONLY);
    if (fd < 0) fd = fdesc_create(path, 0644);
    if (fd < 0) start_up_failure(format_shared("Cannot create the '%s' file!", path));
    fdesc_close(fd);
}

void run_init_step(const init_step& step) {
    show_init_note(step.note);
    // The count of cache reads is compared before and after the load: 3 before and 4 after means
    // this array came from its cache, which arms the retry.
    int reads = step.array ? step.array->stats.cache_reads : 0;
    int err = step.array ? init_info(*step.array) : step.table();
    if (err) quit(step.failure);
    // From here a failure may come from this cache rather than from the text.
    if (step.array && step.array->stats.cache_reads != reads && !info_skip_caches) info_retry_armed = true;
    // Comes after the arming, so a bad reference found by validate_info_arrays() in this very step
    // can still lead to the retry.
    if (step.after) step.after();
}

// Deletes the cache file of each entry with an array, whether or not this start read it.
void remove_caches_read() {
    for (const init_step& step : init_steps) {
        if (!step.array) continue;
        char path[1024];
        info_cache_path(*step.array, path, sizeof path);
        file_delete(path);
    }
}

// The arrays from their caches; when one does not fit the texts (a later parse or the validation
// fails), every cache is thrown away and the texts are parsed once before the start-up gives up.
void load_arrays() {
    struct deferral {
        deferral() { info_validation_deferred = true; }
        // Runs on a normal return and also when an exception leaves load_arrays(), so none of the
        // three flags outlives the load.
        ~deferral() {
            info_validation_deferred = false;
            info_retry_armed = false;
            info_skip_caches = false;
        }
    } deferred;
    // A cache whose folder entry a crash loses is rebuilt at the next start: one folder sync serves them all.
    durable_batch caches_written;
    try {
        for (const init_step& step : init_steps)
            run_init_step(step);
    } catch (const info_cached_arrays_suspect&) {
        data_file_message("The data caches did not fit the data files; they are rebuilt from the text.");
        remove_caches_read();
        // Must be cleared before the second pass: a flag left armed would make a bad reference
        // throw again, and this handler does not catch what is thrown inside it. With
        // info_skip_caches set, run_init_step() does not arm it anew, so the failure ends in a
        // message.
        info_retry_armed = false;
        info_skip_caches = true;
        for (const init_step& step : init_steps)
            run_init_step(step);
    }
}

// The data files' complaints during the start: shown on the message line, and written to the standard
// error stream if the start ends, so they outlive the screen.
std::vector<std::string> startup_messages;
exit_hook_fn quit_hook_before = nullptr;

void startup_data_message(const char* text) {
    // The string holds its own copy, so the caller may reuse its buffer for the next message.
    if (text) startup_messages.emplace_back(text);
    msg_print(text);
}

void startup_quit(const char* text) {
    for (const std::string& line : startup_messages)
        log_line(line.c_str());
    startup_messages.clear();
    exit_hook_fn before = quit_hook_before;
    // The earlier hook is put back before it is called, so quit_hook no longer names this function
    // while that hook runs.
    quit_hook = before;
    if (before) before(text);
}

void read_pref_files() {
    show_init_note("[Initialising user pref files...]");
    // The names are kept in their own buffer: the files' messages may use the shared one.
    char name[128];
    // The general file comes before the system's own, and both pref files before the user's pair.
    process_pref_file("pref.prf");
    format_into(name, sizeof name, "pref-%s.prf", OSTVALE_SYS);
    process_pref_file(name);
    process_pref_file("user.prf");
    format_into(name, sizeof name, "user-%s.prf", OSTVALE_SYS);
    process_pref_file(name);
}

} // namespace

long (*startup_clock_seconds)() = clock_now;

// The details go to the log first because quit() does not return and is given only the short text.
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
        // Skips an array that has no checker, no count or no records in memory; only its first
        // group is walked.
        if (!desc.validate || !desc.groups[0].count || !*desc.groups[0].records) continue;
        int count = *desc.groups[0].count;
        for (int i = 0; i < count; i++) {
            // Cleared for each record, so the message cannot name a reference left over from an
            // earlier one.
            info_bad_reference_seen = info_reference_type{};
            if (desc.validate(i) == 0) continue;
            // While a cache may be to blame, the throw takes the place of the message and
            // load_arrays() starts over from the texts.
            if (info_retry_armed) throw info_cached_arrays_suspect{};
            const info_reference_type& ref = info_bad_reference_seen;
            if (ref.what)
                format_quit("Record %d of '%s.txt' names %s %ld, which does not exist.", i, desc.name, ref.what,
                            ref.value);
            format_quit("Record %d of '%s.txt' refers to a record that does not exist.", i, desc.name);
        }
    }
}

void init_game() {
    // From here on the data files' complaints reach the player on the message line.
    data_file_message_hook = startup_data_message;
    startup_messages.clear();
    // Saved before the next line replaces it; in the other order startup_quit() would find itself
    // here and call itself without end.
    quit_hook_before = quit_hook;
    quit_hook = startup_quit;
    info_loader_start();
    init_key_tables();
    script_cache_window scripts;
    // Comes before the steps that depend on the module: init_misc() asks it which quests to set
    // up, and its scripts can re-point the folders that later steps read from.
    choose_game_module();
    show_news();
    open_score_file();
    zsock_init();
    show_init_note("[Initialising values... (misc)]");
    if (init_misc()) quit("Cannot initialise misc. values");
    // Drops the hooks registered so far. They could still answer the "begin" call made inside
    // init_misc(), but the "end" call below reaches only hooks added after this line.
    clear_hook_lists();
    show_init_note("[Initialising lua scripting... (lua)]");
    script_collector_pause collector;
    // Follows init_misc(), which makes the power, quest and god tables afresh and would discard
    // entries added to them earlier.
    run_init_script();
    info_remove_leftovers();
    load_arrays();
    build_name_trigrams(randart_name_list);
    read_pref_files();
    vyre_dofile_anywhere(OSTVALE_DIR_CORE, "auto.lua", true);
    automatizer_load_rules(OSTVALE_DIR_USER, "automat.atm");
    scripts.finish();
    // Resumed here rather than at the end of the function, so the "end" hooks run after the pause
    // is over.
    collector.resume();
    show_init_note("[Initialisation complete]");
    process_hooks(HOOK_INIT_GAME, "(s)", "end");
    // Reached only when the whole start succeeded; from here a quit no longer writes the start's
    // messages to the log.
    quit_hook = quit_hook_before;
    startup_messages.clear();
}
