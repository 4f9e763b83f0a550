// What must still happen when a signal from outside ends the program (a hang-up, Ctrl-C, a kill):
// only work that is safe inside a signal handler.
#pragma once

// Called from the handler, before the signal's own default action ends the program.
extern void (*exit_signal_hook)();

// Runs the hook once; for a handler of a front end's own, which must restore its terminal too.
void run_exit_signal_hook();
// Handlers for SIGHUP, SIGINT, SIGQUIT and SIGTERM that run the hook and then end the program by the
// signal, as it would have ended without them.
void install_exit_signal_handlers();
