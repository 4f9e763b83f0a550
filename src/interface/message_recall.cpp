// The message recall screen: scrolling through the message ring, with search and highlighting.
#include "interface/message_recall.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/colors.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/name_lookup.h"

#define RECALL_TEXT_SIZE 81
#define CTRL_KEY(c) ((c) & 0x1f)

namespace {

struct recall_state {
    int i = 0;  // age of the bottom message
    int q = 0;  // horizontal offset
    int n = 0;  // messages at entry
    int w = 80, h = 24;
    char search[RECALL_TEXT_SIZE] = "";
    char shine[RECALL_TEXT_SIZE] = "";
    int rows() const { return h - 4; } // rows 2 to h - 3 hold messages
};

// One screen row of a message: its characters in the text and the colour in force where it starts.
struct recall_row {
    int start, length;
    byte colour;
};

// A message in rows of at most w written characters ("#" and a colour letter writes nothing, "##" one
// "#"), so a long message is shown whole. A row that the text goes on past ends after its last blank
// when that blank lies in the row's second half.
std::vector<recall_row> message_rows(const char* text, byte colour, int w) {
    std::vector<recall_row> rows;
    recall_row row{0, 0, colour};
    int written = 0, blank_end = -1, blank_written = 0;
    byte blank_colour = colour;
    int i = 0;
    while (text[i]) {
        if (text[i] == '#' && text[i + 1] && text[i + 1] != '#') {
            int a = color_char_to_attr(text[i + 1]);
            if (a >= 0) colour = byte(a);
            i += 2;
            continue;
        }
        if (written == w) {
            bool at_blank = blank_end > row.start && blank_written >= w / 2;
            int end = at_blank ? blank_end : i;
            row.length = end - row.start;
            rows.push_back(row);
            row = {end, 0, at_blank ? blank_colour : colour};
            written = at_blank ? written - blank_written : 0;
            blank_end = -1;
        }
        if (text[i] == ' ') {
            blank_end = i + 1;
            blank_written = written + 1;
            blank_colour = colour;
        }
        written++;
        i += text[i] == '#' && text[i + 1] == '#' ? 2 : 1;
    }
    row.length = i - row.start;
    rows.push_back(row);
    return rows;
}

// The part of the message of that age that is shown, from the offset on.
const char* shown_part(const recall_state& s, int age) {
    const char* msg = message_text_at(age);
    return s.q < (int)std::strlen(msg) ? msg + s.q : "";
}

// Overwrites the highlight text in yellow wherever it falls in one row of the part.
void shine_row(const recall_state& s, const char* part, const recall_row& r, int y) {
    int k = (int)std::strlen(s.shine);
    if (!k) return;
    for (const char* at = std::strstr(part, s.shine); at; at = std::strstr(at + 1, s.shine)) {
        int from = std::max((int)(at - part), r.start), to = std::min((int)(at - part) + k, r.start + r.length);
        if (from < to) Term_putstr(from - r.start, y, to - from, TERM_YELLOW, part + from);
    }
}

// Draws the messages from the bottom age up, each whole, as many as the rows hold (the bottom one
// always, cut to the rows there are); the number shown.
int draw_messages(const recall_state& s) {
    Term_clear();
    int shown = 0, used = 0;
    for (; s.i + shown < s.n && used < s.rows(); shown++) {
        int age = s.i + shown;
        const char* part = shown_part(s, age);
        std::vector<recall_row> rows = message_rows(part, message_color_at(age), s.w);
        int count = std::min((int)rows.size(), s.rows());
        if (shown && used + count > s.rows()) break;
        int top = s.h - 3 - used - count + 1;
        for (int r = 0; r < count; r++) {
            display_message(0, top + r, rows[r].length, rows[r].colour, part + rows[r].start);
            shine_row(s, part, rows[r], top + r);
        }
        used += count;
    }
    return shown;
}

// The bottom age of the page of newer messages that ends just below this one.
int newer_page(const recall_state& s) {
    int age = s.i, used = 0;
    while (age > 0) {
        int count = (int)message_rows(shown_part(s, age - 1), message_color_at(age - 1), s.w).size();
        if (age < s.i && used + count > s.rows()) break;
        used += count;
        age--;
    }
    return age;
}

// The first message older than age i holding the text; i when none does.
int find_older(const recall_state& s, const char* text) {
    for (int z = s.i + 1; z < s.n; z++)
        if (std::strstr(message_text_at(z), text)) return z;
    return s.i;
}

// The new bottom age for a scrolling key, paging by the messages the page shows; -1 for a key that
// does not scroll.
int scrolled(const recall_state& s, int k, int shown) {
    switch (k) {
    case '\r': case '\n': case '8': return s.i + 1 < s.n ? s.i + 1 : s.i;
    case '+': return s.i + 10 < s.n ? s.i + 10 : s.i;
    case 'p': case ' ': case CTRL_KEY('P'): return s.i + shown < s.n ? s.i + shown : s.i;
    case 'n': case CTRL_KEY('N'): return newer_page(s);
    case '-': return s.i - 10 > 0 ? s.i - 10 : 0;
    case '2': return s.i - 1 > 0 ? s.i - 1 : 0;
    default: return -1;
    }
}

} // namespace

void do_cmd_messages() {
    recall_state s;
    s.n = message_count();
    full_screen_active++;
    Term_save();
    for (;;) {
        Term_get_size(&s.w, &s.h);
        int shown = draw_messages(s);
        char head[128];
        std::snprintf(head, sizeof(head), "Message Recall (%d-%d of %d), Offset %d", s.i, s.i + shown - 1, s.n, s.q);
        prt(head, 0, 0);
        prt("[Press 'p' for older, 'n' for newer, ..., or ESCAPE]", s.h - 1, 0);
        int k = (unsigned char)inkey();
        if (k == KEY_ESCAPE) break;
        if (k == '4') {
            s.q = s.q - s.w / 2 > 0 ? s.q - s.w / 2 : 0;
            continue;
        }
        if (k == '6') {
            s.q += s.w / 2;
            continue;
        }
        if (k == '=') {
            prt("Show: ", s.h - 1, 0);
            askfor_aux(s.shine, RECALL_TEXT_SIZE - 1);
            continue;
        }
        int before = s.i;
        if (k == '/') {
            prt("Find: ", s.h - 1, 0);
            if (!askfor_aux(s.search, RECALL_TEXT_SIZE - 1)) continue;
            std::snprintf(s.shine, sizeof(s.shine), "%s", s.search);
            s.i = find_older(s, s.search);
        } else {
            int next = scrolled(s, k, shown);
            if (next >= 0) s.i = next;
        }
        if (s.i == before) ring_error_bell();
    }
    Term_load();
    full_screen_active--;
}
