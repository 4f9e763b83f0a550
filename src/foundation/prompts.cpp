// The top-line questions.
#include "foundation/prompts.h"

#include <algorithm>
#include <cctype>

#include "foundation/colors.h"
#include "foundation/command_reader.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/messages.h"
#include "foundation/repeat_buffer.h"
#include "foundation/screen_text.h"
#include "gamedata/options.h"

// Asks questions on the top line and turns the keys into answers. get_string, get_check and
// prompt_for_key first flush a pending message, then draw the prompt on row 0, read, and blank the
// row. get_quantity takes a waiting command_count or a replayed answer before it asks through
// get_string, and pushes a nonzero typed amount for a later replay. get_count leaves
// enter_number's result in command_count, where get_quantity can use it up.
#define QUANTITY_ANSWER_MAX 9
#define PAUSE_COLUMN 23
#define COUNT_COLUMN 10

bool get_string(const char* prompt, char* buffer, int len) {
    msg_print(nullptr);
    prt(prompt, 0, 0);
    bool result = askfor_aux(buffer, len);
    prt("", 0, 0);
    return result;
}

bool get_check(const char* prompt) {
    char shown[80];
    format_into(shown, sizeof(shown), "%.70s[y/n] ", prompt);
    msg_print(nullptr);
    prt(shown, 0, 0);
    char key;
    for (;;) {
        key = inkey();
        // With quick_messages on, the first key ends the wait, and one other than y or Y counts as
        // no.
        if (quick_messages) break;
        if (key == KEY_ESCAPE || key == 'y' || key == 'Y' || key == 'n' || key == 'N') break;
        ring_error_bell();
    }
    prt("", 0, 0);
    return key == 'y' || key == 'Y';
}

bool prompt_for_key(const char* prompt, char* key) {
    msg_print(nullptr);
    prt(prompt, 0, 0);
    *key = inkey();
    prt("", 0, 0);
    return *key != KEY_ESCAPE;
}

// The number of the answer's leading digits, held below ten digits so it cannot overflow.
static long quantity_answer(const char* text) {
    long n = 0;
    for (int i = 0; i < QUANTITY_ANSWER_MAX && std::isdigit(static_cast<unsigned char>(text[i])); i++)
        n = n * 10 + (text[i] - '0');
    return n;
}

int get_quantity(const char* prompt, int max) {
    if (command_count) {
        int amount = command_count;
        // Cleared so that one count answers a single question. The inner max keeps the clamp
        // bounds in order when max is negative.
        command_count = 0;
        return std::clamp(amount, 0, std::max(max, 0));
    }
    int amount;
    if (max != 1 && repeat_pull(&amount)) return std::clamp(amount, 0, std::max(max, 0));

    char shown[80];
    if (!prompt) {
        format_into(shown, sizeof(shown), "Quantity (1-%ld): ", long(max));
        prompt = shown;
    }
    char answer[QUANTITY_ANSWER_MAX + 1] = "1";
    if (!get_string(prompt, answer, QUANTITY_ANSWER_MAX)) return 0;
    // A leading letter asks for everything: with max 40, "a" gives 40, "12" gives 12 and "99" is
    // cut to 40.
    long n = std::isalpha(static_cast<unsigned char>(answer[0])) ? max : quantity_answer(answer);
    amount = int(std::clamp<long>(n, 0, std::max(max, 0)));
    // A zero is not recorded, so a refused amount is never replayed.
    if (amount) repeat_push(amount);
    return amount;
}

static void number_show(u32 value, int row, int col) {
    char text[16];
    format_into(text, sizeof(text), "%lu", (unsigned long)value);
    prt(text, row, col);
}

u32 enter_number(u32 value, u32 max, int row, int col, char* key) {
    bool first = true;
    number_show(value, row, col);
    for (;;) {
        *key = inkey();
        if (*key == 127 || *key == '\b') {
            // Deleting also ends the first-key state, so later digits extend what is left: 25,
            // backspace, 7 gives 27.
            value /= 10;
        } else if (*key >= '0' && *key <= '9') {
            u32 digit = u32(*key - '0');
            // The first digit replaces the starting value and later ones append, in 64 bits so the
            // product cannot wrap before the check. From 25 with max 99, the keys 7, 5, 1 give 7,
            // 75, then a bell and 99.
            u64 next = first ? digit : u64(value) * 10 + digit;
            if (next > max) {
                ring_error_bell();
                value = max;
            } else {
                value = u32(next);
            }
        } else {
            return *key == KEY_ESCAPE ? 0 : value;
        }
        first = false;
        number_show(value, row, col);
    }
}

// command_count is 16-bit: a larger maximum would wrap the count.
#define COUNT_MAX 32767

void get_count(int number, int max) {
    command_count = s16(std::clamp(number, 0, COUNT_MAX));
    if (flush_command) flush();
    prt("", 0, 0);
    prt("How many?", 0, 0);
    char key;
    u32 limit = u32(std::clamp(max, 0, COUNT_MAX));
    command_count = s16(enter_number(u32(command_count), limit, 0, COUNT_COLUMN, &key));
    prt("", 0, 0);
}

void pause_any_key(int row) {
    prt("", row, 0);
    put_str_white("[Press any key to continue]", row, PAUSE_COLUMN);
    inkey();
    prt("", row, 0);
}
