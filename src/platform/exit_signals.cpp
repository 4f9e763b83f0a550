// The handlers of the signals that end the program from outside.
#include "platform/exit_signals.h"

#include <csignal>
#include <initializer_list>

void (*exit_signal_hook)() = nullptr;

namespace {

volatile std::sig_atomic_t hook_ran = 0;

void end_by_signal(int sig) {
    run_exit_signal_hook();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

} // namespace

void run_exit_signal_hook() {
    if (hook_ran) return;
    hook_ran = 1;
    if (exit_signal_hook) exit_signal_hook();
}

void install_exit_signal_handlers() {
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM})
        std::signal(sig, end_by_signal);
}
