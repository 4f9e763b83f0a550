// The keyboard-macro recorder.
#include "interface/macro_record.h"

// No recording can be started yet, so no key is kept.
void macro_record_key(char) {}
