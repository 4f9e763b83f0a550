// The keyboard-macro recorder and its command.
#include "interface/macro_record.h"

#include <string>

#include "foundation/key_escapes.h"
#include "foundation/macros.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_text.h"
#include "interface/commands.h"
#include "interface/macro_keys.h"

// Collects typed keys between two uses of one command and binds them to a trigger. The keys live
// in recorded_keys, while macro_recording points into that string and doubles as the flag that
// do_cmd_macro_record tests to choose between starting and finishing.
const char* macro_recording = nullptr;

namespace {

std::string recorded_keys;

} // namespace

void macro_record_start() {
    msg_print("Starting macro recording, press this key again to stop. Note that if the action you want to "
              "record accepts the @ key, use it, it will remove your the need to inscribe stuff.");
    recorded_keys.clear();
    // Even an empty string gives a non-null pointer, so recording counts as under way before the
    // first key.
    macro_recording = recorded_keys.c_str();
}

void macro_record_key(char key) {
    if (!macro_recording) return;
    recorded_keys += key;
    // Appending may move the string's storage, so the pointer is taken again after each key.
    macro_recording = recorded_keys.c_str();
}

// A recording started by a script or a keymap may hold no key at all: then nothing is dropped.
void macro_record_finish() {
    if (!recorded_keys.empty()) recorded_keys.pop_back();
    macro_recording = nullptr;
    // The keys are copied and the recorder reset before the questions below, so the answers are
    // not recorded.
    std::string keys = recorded_keys;
    recorded_keys.clear();
    if (!get_check("Are you satisfied and want to create the macro? ")) return;
    prt("Trigger: ", 0, 0);
    char trigger[MACRO_ACTION_BUF];
    read_macro_trigger(trigger, sizeof trigger, false);
    macro_define(trigger, keys.c_str());
    char text[MACRO_ESCAPED_SIZE];
    keys_to_escaped_text(text, sizeof text, keys.c_str());
    msg_printf(
        "Added a macro '%s', if you want it to stay permanently press @ now and dump macros to a file.",
        text);
}

void do_cmd_macro_record() {
    if (macro_recording)
        macro_record_finish();
    else
        macro_record_start();
}
