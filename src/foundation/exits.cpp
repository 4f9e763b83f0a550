// log_line, quit and core, with the hooks through which the front end takes them over.
#include "foundation/exits.h"

#include <cstdio>
#include <cstdlib>

exit_hook_fn log_hook = nullptr;
exit_hook_fn quit_hook = nullptr;
exit_hook_fn core_hook = nullptr;
const char* program_name = nullptr;

void log_line(const char* text) {
    if (log_hook) {
        log_hook(text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", program_name ? program_name : "???", text ? text : "");
}

void quit(const char* text) {
    if (quit_hook) quit_hook(text);
    if (!text) std::exit(0);
    if (text[0] == '-' || text[0] == '+') std::exit(std::atoi(text));
    log_line(text);
    std::exit(-1);
}

void core(const char* text) {
    if (core_hook) core_hook(text);
    if (text) log_line(text);
    std::abort();
    quit("core() failed");
}
