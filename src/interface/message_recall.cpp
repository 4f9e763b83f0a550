// The message recall screen: scrolling through the message ring, with search and highlighting.
#include "interface/message_recall.h"

#include <cstdio>
#include <cstring>

#include "foundation/colors.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"

#define RECALL_TEXT_SIZE 81
#define CTRL_KEY(c) ((c) & 0x1f)

namespace {

struct recall_state {
    int i = 0;  // age of the bottom line
    int q = 0;  // horizontal offset
    int n = 0;  // messages at entry
    int w = 80, h = 24;
    char search[RECALL_TEXT_SIZE] = "";
    char shine[RECALL_TEXT_SIZE] = "";
};

// Draws the visible messages; the number shown.
int draw_messages(const recall_state& s) {
    Term_clear();
    int shown = 0;
    for (int j = 0; j < s.h - 4 && s.i + j < s.n; j++, shown++) {
        const char* msg = message_text_at(s.i + j);
        int len = (int)std::strlen(msg);
        const char* part = s.q < len ? msg + s.q : "";
        int row = s.h - 3 - j;
        display_message(0, row, (int)std::strlen(part), message_color_at(s.i + j), part);
        if (!s.shine[0]) continue;
        size_t k = std::strlen(s.shine);
        for (const char* at = std::strstr(part, s.shine); at; at = std::strstr(at + 1, s.shine))
            Term_putstr((int)(at - part), row, (int)k, TERM_YELLOW, s.shine);
    }
    return shown;
}

// The first message older than age i holding the text; i when none does.
int find_older(const recall_state& s, const char* text) {
    for (int z = s.i + 1; z < s.n; z++)
        if (std::strstr(message_text_at(z), text)) return z;
    return s.i;
}

// The new bottom age for a scrolling key; -1 for a key that does not scroll.
int scrolled(const recall_state& s, int k) {
    int page = s.h - 4;
    switch (k) {
    case '\r': case '\n': case '8': return s.i + 1 < s.n ? s.i + 1 : s.i;
    case '+': return s.i + 10 < s.n ? s.i + 10 : s.i;
    case 'p': case ' ': case CTRL_KEY('P'): return s.i + page < s.n ? s.i + page : s.i;
    case 'n': case CTRL_KEY('N'): return s.i - page > 0 ? s.i - page : 0;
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
            int next = scrolled(s, k);
            if (next >= 0) s.i = next;
        }
        if (s.i == before) ring_error_bell();
    }
    Term_load();
    full_screen_active--;
}
