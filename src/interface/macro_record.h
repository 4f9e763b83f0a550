// The keyboard-macro recorder: the keys typed while a macro is being recorded.
#pragma once

// Appends the key to the macro being recorded; nothing while no recording is in progress.
void macro_record_key(char key);
