// The answer of a command whose subsystem is not built yet.
#pragma once

// Says in one message that what (a capitalised phrase) is not available yet; the command takes no time.
void command_not_available(const char* what);
