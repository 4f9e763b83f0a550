// The least forms of the top-line prompts: one key read, no line editor, no options consulted.
#include "foundation/prompts.h"

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/term.h"

byte full_screen_active = 0;

void prt(const char* text, int row, int col) {
    Term_erase_run(col, row, TERM_SIZE_MAX);
    Term_putstr(col, row, -1, TERM_WHITE, text);
}

bool prompt_for_key(const char* prompt, char* key) {
    msg_print(nullptr);
    prt(prompt, 0, 0);
    *key = inkey();
    prt("", 0, 0);
    return *key != KEY_ESCAPE;
}

bool get_check(const char* prompt) {
    char shown[80];
    format_into(shown, sizeof(shown), "%.70s[y/n] ", prompt);
    msg_print(nullptr);
    prt(shown, 0, 0);
    char key = inkey();
    prt("", 0, 0);
    return key == 'y' || key == 'Y';
}
