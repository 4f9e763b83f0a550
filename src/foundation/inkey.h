// Key input: keymap text, keyboard macros and trigger sequences between the key ring and the game.
#pragma once

#include "foundation/types.h"

// Keys with fixed meanings.
#define KEY_ESCAPE 27
#define KEY_MACRO_END 30
#define KEY_TRIGGER 31
#define KEY_SCREEN_DUMP 29
#define KEY_SCREEN_DUMP_ALT 4

// Keymap action text still to be delivered, or NULL.
extern const char* keymap_buffer;
// The per-call flags; inkey clears them whenever it returns. inkey_scan: return 0 at once when no
// key is ready. inkey_raw: take keys from the ring untranslated. waiting_for_command: the command
// reader waits for a command key; a wait inside another one (a menu command's screen) is never that,
// and when it returns the flag is the enclosing wait's again.
extern bool8 inkey_scan;
extern bool8 inkey_raw;
extern bool8 waiting_for_command;
// An expanded macro's keys are being delivered (until the end-of-macro key), and the keys of an
// unmatched trigger sequence are being swallowed (until its terminator).
extern bool8 inkey_macro_active;
extern bool8 inkey_trigger_active;
// Set while the line editor reads a text: a special key's sequence (arrows, function keys) is
// swallowed instead of being expanded by the macro it triggers, which would type its action as text.
extern bool8 inkey_text_entry;
// Set by flush: the next inkey that reads the ring drops all pending input first.
extern bool8 inkey_drop_request;

// The next key of the player; 0 only when inkey_scan was set and no key was ready.
char inkey();
// One key from the main terminal with macro expansion; 0 when it queued a macro's keys instead.
char inkey_expand_macros();
void flush();
void ring_error_bell();
void play_sound(int n);
