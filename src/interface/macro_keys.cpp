// The trigger and key readers of the macro screens.
#include "interface/macro_keys.h"

#include "foundation/colors.h"
#include "foundation/inkey.h"
#include "foundation/key_escapes.h"
#include "foundation/macros.h"
#include "foundation/term.h"

namespace {

void echo_keys(const char* keys) {
    char text[MACRO_ESCAPED_SIZE];
    keys_to_escaped_text(text, sizeof text, keys);
    Term_add_text(-1, TERM_WHITE, text);
}

} // namespace

// A paste arrives as one long burst: it is read to its end so none of it is taken as commands, but
// only what fits is kept.
void read_macro_trigger(char* buf, size_t size, bool echo) {
    size_t n = 0;
    flush();
    inkey_raw = TRUE;
    char k = inkey();
    while (k) {
        if (n + 1 < size) buf[n++] = k;
        inkey_raw = TRUE;
        inkey_scan = TRUE;
        k = inkey();
    }
    if (size) buf[n] = '\0';
    if (echo && size) echo_keys(buf);
}

void read_keymap_key(char* buf) {
    flush();
    buf[0] = inkey();
    buf[1] = '\0';
    echo_keys(buf);
}
