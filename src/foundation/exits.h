// The three ways the program reports a fatal condition or ends, and the hooks the front end installs.
#pragma once

typedef void (*exit_hook_fn)(const char* text);

extern exit_hook_fn log_hook;
extern exit_hook_fn quit_hook;
extern exit_hook_fn core_hook;

// The program name log_line prefixes when no log hook is installed ("???" when unset).
extern const char* program_name;

void log_line(const char* text);
[[noreturn]] void quit(const char* text);
[[noreturn]] void core(const char* text);
