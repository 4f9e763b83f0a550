// The sub-window views: each refresher draws its view into every sub-window whose flags ask for it.
#include "interface/subwindows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cave/level_state.h"
#include "cave/scaled_map.h"
#include "cave/tracking.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/message_ring.h"
#include "foundation/messages.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/monster_info.h"
#include "interface/character_sheet.h"
#include "interface/window_flags.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_recall.h"
#include "objects/inventory_lists.h"
#include "objects/object_examine.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

// Draws into every sub-window holding the flag, each selected in turn; the main screen (window 0) never
// gets a view, whatever a preference line or a savefile put in its word. A draw that answers false
// ends the pass.
static void subwindows_draw(u32 flag, bool (*draw)()) {
    term_type* old = Term;
    for (int i = 1; i < WINDOW_FLAG_WINDOWS; i++) {
        if (!term_windows[i] || !(window_flag[i] & flag)) continue;
        Term_select(term_windows[i]);
        bool more = draw();
        Term_refresh();
        if (!more) break;
    }
    Term_select(old);
}

static bool draw_inven() {
    display_inven();
    return true;
}

static bool draw_equip() {
    display_equip();
    return true;
}

static bool draw_player() {
    display_player(0);
    return true;
}

// The message of that age on the row, nothing else left on it (the row is erased first, so an empty
// message clears its row as well).
static void message_row(int row, int age) {
    Term_erase_run(0, row, 255);
    const char* text = message_text_at(age);
    display_message(0, row, int(std::strlen(text)), message_color_at(age), text);
}

// Message i (0 the newest) on row h - 1 - i, the rest of each row erased.
static bool draw_messages() {
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    for (int i = 0; i < h; i++) {
        message_row(h - 1 - i, i);
    }
    return true;
}

// Only chat lines, newest at the bottom; the walk ends where the ring does (type 0).
static bool draw_chat() {
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    Term_clear();
    int j = 0;
    for (int age = 0; j < h && message_type_at(age) != 0; age++) {
        if (message_type_at(age) != MESSAGE_CHAT) continue;
        message_row(h - 1 - j, age);
        j++;
    }
    return true;
}

static bool draw_overhead() {
    int cy = 0, cx = 0;
    draw_scaled_map(&cy, &cx);
    return true;
}

// With nothing tracked the window keeps what it showed.
static bool draw_monster_recall() {
    if (tracked_race) show_monster_recall_term(tracked_race, tracked_ego);
    return true;
}

// The examine text goes through a memory file, so the main screen's saved copy and its message line
// are left alone; it tells only what the screen would (no flags the object hides), and an empty text
// is nothing known.
static std::string object_recall_text(object_type* o) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&buffer, &size);
    if (!file) return "";
    text_out_file_column = 0;
    object_out_desc(o, file, true, false, false);
    std::fclose(file);
    std::string text(buffer ? buffer : "", size);
    std::free(buffer);
    return text;
}

static bool draw_object_recall() {
    Term_clear();
    if (!tracked_object) return true;
    std::string text = object_recall_text(tracked_object);
    Term_gotoxy(0, 0);
    if (text.find_first_not_of(" \n") == std::string::npos) text = "You see nothing special.";
    // Wrapped at the window's edge, whatever the last caller left as the wrap and the indent.
    text_out_hook_fn old_hook = text_out_hook;
    int old_wrap = text_out_wrap, old_indent = text_out_indent;
    text_out_hook = text_out_screen_hook;
    text_out_wrap = text_out_indent = 0;
    text_out(text.c_str());
    text_out_hook = old_hook;
    text_out_wrap = old_wrap, text_out_indent = old_indent;
    return true;
}

static byte m_list_colour(const monster_race* r) {
    bool unique = (r->flags1 & RF1_UNIQUE) != 0;
    if (r->r_tkills > 0 && r->level > dun_level) return unique ? TERM_RED : TERM_VIOLET;
    if (r->r_tkills > 0) return unique ? TERM_L_BLUE : TERM_SLATE;
    return unique ? TERM_L_BLUE : TERM_GREEN;
}

// Visible monsters per race, counted wide (the race's own byte counter would wrap past 255).
static std::vector<int> m_list_counts(int* total) {
    std::vector<int> counts(max_r_idx, 0);
    *total = 0;
    for (int i = 1; i < m_max; i++) {
        const monster_type* m = &m_list[i];
        if (m->hp < 0 || m->r_idx <= 0 || m->r_idx >= max_r_idx) continue;
        bool seen = m->ml;
        if (r_info[m->r_idx].flags9 & RF9_MIMIC) seen = m->hold_o_idx > 0 && o_list[m->hold_o_idx].marked;
        if (!seen) continue;
        counts[m->r_idx]++;
        (*total)++;
    }
    for (int r = 0; r < max_r_idx; r++)
        r_info[r].total_visible = byte(counts[r] > 255 ? 255 : counts[r]);
    return counts;
}

// Race k (in race order) at row k mod (h - 1) + 1, in columns 26 wide; a one-row window shows the header
// only.
static void m_list_races(const std::vector<int>& counts, int h) {
    if (h < 2) return;
    int k = 0;
    for (int r = 0; r < int(counts.size()); r++) {
        if (!counts[r]) continue;
        const char* name = r_name + r_info[r].name;
        char text[160];
        if (counts[r] > 1)
            format_into(text, sizeof text, "%s (x%d)", name, counts[r]);
        else
            format_into(text, sizeof text, "%s", name);
        c_prt(m_list_colour(&r_info[r]), text, k % (h - 1) + 1, (k / (h - 1)) * 26);
        k++;
    }
}

static bool draw_m_list() {
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    Term_clear();
    if (player->image) {
        c_prt(TERM_WHITE, "You can not see clearly", 0, 0);
        return false;
    }
    int total = 0;
    std::vector<int> counts = m_list_counts(&total);
    if (!total) {
        c_prt(TERM_WHITE, "You see no monsters.", 0, 0);
        return true;
    }
    char header[80];
    format_into(header, sizeof header, "You can see %d monster%s", total, total > 1 ? "s:" : ":");
    c_prt(TERM_WHITE, header, 0, 0);
    m_list_races(counts, h);
    return true;
}

void refresh_inven_window() {
    subwindows_draw(PW_INVEN, draw_inven);
}
void refresh_equip_window() {
    subwindows_draw(PW_EQUIP, draw_equip);
}
void refresh_player_window() {
    subwindows_draw(PW_PLAYER, draw_player);
}
void refresh_m_list_window() {
    subwindows_draw(PW_M_LIST, draw_m_list);
}
void refresh_message_window() {
    subwindows_draw(PW_MESSAGE, draw_messages);
}
void refresh_irc_window() {
    subwindows_draw(PW_IRC, draw_chat);
}
void refresh_overhead_window() {
    subwindows_draw(PW_OVERHEAD, draw_overhead);
}
void refresh_monster_window() {
    subwindows_draw(PW_MONSTER, draw_monster_recall);
}
void refresh_object_window() {
    subwindows_draw(PW_OBJECT, draw_object_recall);
}
