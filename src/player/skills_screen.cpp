// The skills screen: the tree, the points spent on it with their influences, and the dump.
#include "player/skills_screen.h"

#include <algorithm>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/keymaps.h"
#include "foundation/menus.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/game_modules.h"
#include "gamedata/skill_info.h"
#include "player/player_type.h"
#include "player/skills.h"

// The recursion follows father links from the data file; no tree is deeper than the skill count.
static bool visible_at(int skill, int depth) {
    // A skill shows if it has a value or a modifier, or if any skill below it does, so that the
    // path down to a usable skill is never broken. Wizard mode shows everything.
    const skill_type& s = s_info[skill];
    if (wizard || s.value || s.mod) return true;
    // Father links that form a loop would otherwise recurse without end.
    if (depth > max_s_idx) return false;
    for (int i = 0; i < max_s_idx; i++)
        if (i != skill && s_info[i].father == skill && visible_at(i, depth + 1)) return true;
    return false;
}

// Checks the table and the index first, because visible_at reads the record at once.
bool skill_visible(int skill) {
    return s_info && skill >= 0 && skill < max_s_idx && visible_at(skill, 0);
}

static bool has_visible_children(int skill) {
    for (int i = 0; i < max_s_idx; i++)
        if (i != skill && s_info[i].father == skill && skill_visible(i)) return true;
    return false;
}

// Appends each skill directly before its own children, so the list reads as the tree drawn from
// top to bottom, with depth giving the indent.
static void list_children(int father, int depth, bool all_open, std::vector<skill_list_entry>& out) {
    if (depth > max_s_idx) return;
    // Siblings come out sorted by order, and by index where orders are equal. A skill whose order
    // lies outside 1 to max_s_idx is not listed.
    for (int order = 1; order <= max_s_idx; order++)
        for (int i = 0; i < max_s_idx; i++) {
            const skill_type& s = s_info[i];
            // A hidden skill takes its whole branch with it, since its children are reached only
            // through it.
            if (s.order != order || s.father != father || s.hidden || !skill_visible(i)) continue;
            out.push_back({i, depth});
            // dev holds whether the branch is open on the screen; all_open overrides it for the
            // dump.
            if (all_open || s.dev) list_children(i, depth + 1, all_open, out);
        }
}

std::vector<skill_list_entry> skill_tree_list(bool all_open) {
    std::vector<skill_list_entry> out;
    // Top-level skills have -1 as their father.
    if (s_info) list_children(-1, 0, all_open, out);
    return out;
}

// Takes the snapshot that restore returns to and that skill_screen_recompute builds on. It reads
// s_info unchecked, so the skills must be loaded.
skill_screen_state skill_screen_open() {
    skill_screen_state st;
    for (int i = 0; i < max_s_idx; i++) {
        st.value.push_back(s_info[i].value);
        st.mod.push_back(s_info[i].mod);
        st.rate.push_back(s_info[i].rate);
    }
    st.invested.assign(size_t(max_s_idx), 0);
    st.wizard.assign(size_t(max_s_idx), 0);
    st.points = player->skill_points;
    return st;
}

static s32 clamp_value(s64 v) {
    return s32(std::clamp<s64>(v, 0, SKILL_MAX));
}

// Rebuilds every value from the snapshot instead of adding to the current one, so it can run
// before each redraw without counting a point twice.
void skill_screen_recompute(skill_screen_state& st) {
    for (int i = 0; i < max_s_idx; i++)
        s_info[i].value = clamp_value(s64(st.mod[size_t(i)]) * st.invested[size_t(i)] + st.value[size_t(i)] +
                                      st.wizard[size_t(i)]);
    // A second pass, because influences are added on top of values that the first pass must have
    // finished setting.
    for (int i = 0; i < max_s_idx; i++) {
        if (!st.invested[size_t(i)]) continue;
        for (int j = 1; j < max_s_idx; j++) {
            if (j == i) continue;
            s16 a = s_info[i].action[j];
            // Points in a skill shut another out: the points put into that one during this visit
            // are returned and its value drops to 0. Clearing invested keeps the next run from
            // returning them again.
            if (a == 9999) {
                player->skill_points = s16(player->skill_points + st.invested[size_t(j)]);
                st.invested[size_t(j)] = 0;
                s_info[j].value = 0;
            } else if (a) {
                // The influenced skill's own modifier sets the size: modifier 800, 3 points in the
                // other skill and an action of 50 give 800 × 3 × 50 / 100 = 1200. A negative
                // action lowers the value, but not below 0.
                s64 gain = s64(s_info[j].mod) * st.invested[size_t(i)] * a / 100;
                s_info[j].value = clamp_value(s_info[j].value + gain);
            }
        }
    }
}

static int max_skill_overage() {
    // Stays 0 if the call stores nothing.
    s32 v = 0;
    call_lua("get_module_info", "s", "d", "max_skill_overage", &v);
    return v;
}

bool skill_screen_raise(skill_screen_state& st, int skill) {
    skill_type& s = s_info[skill];
    if (player->skill_points <= 0 || !s.mod || s.value >= SKILL_MAX) return false;
    int overage = max_skill_overage();
    // Tests the value the point would lead to. At player level 10 with an overage of 4, 14.999 is
    // still allowed and 15.000 is refused.
    if ((s.value + s.mod) / SKILL_STEP >= player->lev + overage + 1) {
        show_message_box(format_shared("Cannot raise a skill value above %i + player level.", overage), -1,
                         -1);
        return false;
    }
    player->skill_points--;
    // The value changes at once, but it is invested that makes it last, as the next recompute
    // starts again from the snapshot.
    s.value += s.mod;
    st.invested[size_t(skill)]++;
    return true;
}

bool skill_screen_lower(skill_screen_state& st, int skill) {
    skill_type& s = s_info[skill];
    // Only points spent since the screen opened can be taken back.
    if (st.invested[size_t(skill)] <= 0 || !s.mod || !s.value) return false;
    player->skill_points++;
    s.value -= s.mod;
    st.invested[size_t(skill)]--;
    return true;
}

static void draw_entry(const skill_list_entry& e, bool here, int row) {
    const skill_type& s = s_info[e.skill];
    // '-' marks an open branch, '+' a closed one and '.' a skill with no visible children.
    char mark = has_visible_children(e.skill) ? (s.dev ? '-' : '+') : '.';
    char text[120];
    format_into(text, sizeof(text), "%c%c%c%s", here ? '[' : ' ', mark, here ? ']' : ' ', s_name + s.name);
    byte colour;
    // The cursor's colour wins over the others. Orange marks a skill without a value that can
    // still be raised because it has a modifier; dark marks one with neither.
    if (here)
        colour = TERM_L_GREEN;
    else if (s.value || e.skill == SKILL_MISC)
        colour = s.value >= SKILL_MAX ? TERM_L_BLUE : TERM_WHITE;
    else
        colour = s.mod ? TERM_ORANGE : TERM_L_DARK;
    c_put_str(colour, text, row, 4 * e.depth);
    // SKILL_MISC serves as a heading: screen_key lets no points into it, so it has no numbers to
    // show.
    if (e.skill != SKILL_MISC)
        c_put_str(colour,
                  format_shared("%02ld.%03ld [%01d.%03d]", long(s.value / 1000), long(s.value % 1000),
                                s.mod / 1000, s.mod % 1000),
                  row, 60);
}

static void draw_screen(const std::vector<skill_list_entry>& list, int cursor, int first, int rows) {
    Term_clear();
    c_put_str(TERM_WHITE, format_shared("%s Skills Screen", game_module ? game_module : ""), 0, 28);
    static const char help[] =
        "#BEnter#W to develop a branch, #Bup#W/#Bdown#W to move, #Bright#W/#Bleft#W to modify, #B?#W for help";
    display_message(0, 1, int(sizeof(help)) - 1, TERM_WHITE, help);
    c_put_str(player->skill_points ? TERM_L_BLUE : TERM_L_RED,
              format_shared("Skill points left: %d", player->skill_points), 2, 0);
    if (!list.empty()) {
        const skill_type& s = s_info[list[size_t(cursor)].skill];
        int row = 3, col = 0;
        std::string desc = s_text ? s_text + s.desc : "";
        // The description has rows 3 to 6, at most four lines; anything longer is cut, as the tree
        // starts on row 7.
        for (size_t start = 0; start <= desc.size() && row < 7;) {
            size_t end = desc.find('\n', start);
            c_put_str(TERM_YELLOW,
                      desc.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str(),
                      row++, col);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    for (int i = first; i < int(list.size()) && i < first + rows - 7; i++)
        draw_entry(list[size_t(i)], i == cursor, 7 + i - first);
}

// Undoes raises, influences and returned points alike, since all of them work on the fields copied
// at opening. Which branches are open is not put back.
static void restore(const skill_screen_state& st) {
    player->skill_points = st.points;
    for (int i = 0; i < max_s_idx; i++) {
        s_info[i].value = st.value[size_t(i)];
        s_info[i].mod = st.mod[size_t(i)];
        s_info[i].rate = st.rate[size_t(i)];
    }
}

// One key of the screen; false when it closes.
static bool screen_key(skill_screen_state& st, std::vector<skill_list_entry>& list, int& cursor, int rows) {
    int n = int(list.size());
    int key = inkey();
    if (key == KEY_ESCAPE) {
        // The question comes only if the points left differ from those at opening, and any answer
        // but 'y' discards the changes.
        if (player->skill_points != st.points &&
            show_message_box("Save and use these skill values? (y/n)", -1, -1) != 'y')
            restore(st);
        return false;
    }
    // With an empty list there is no skill under the cursor to read, so only Escape has an effect.
    if (n == 0) return true;
    int skill = list[size_t(cursor)].skill;
    if (key == '\r' || key == '\n') {
        s_info[skill].dev = s8(!s_info[skill].dev);
        // Opening or closing a branch changes the number of entries, so the list is rebuilt and
        // the cursor held within it.
        list = skill_tree_list(false);
        cursor = std::min(cursor, int(list.size()) - 1);
        return true;
    }
    // A page is the rows below the header: 17 on a 24-row screen.
    if (key == 'n')
        cursor = std::min(cursor + rows - 7, n - 1);
    else if (key == 'p')
        cursor = std::max(cursor - (rows - 7), 0);
    int dir = get_keymap_dir(char(key));
    // Moves wrap around. Adding n before the subtraction keeps the index from going negative: up
    // from 0 in a list of 10 gives 9.
    if (dir == 2) cursor = (cursor + 1) % n;
    if (dir == 8) cursor = (cursor + n - 1) % n;
    if (skill == SKILL_MISC) return true;
    if (dir == 6) skill_screen_raise(st, skill);
    if (dir == 4) skill_screen_lower(st, skill);
    // Kept apart from invested, so it costs no points and has no influence on other skills;
    // recompute adds it in. Each key press is one whole skill level.
    if (wizard && key == '+') st.wizard[size_t(skill)] += 1000;
    if (wizard && key == '-') st.wizard[size_t(skill)] -= 1000;
    if (key == '?' && script_has_function("ingame_help"))
        call_lua("ingame_help", "sss", "", "select_context", "skill", s_name + s_info[skill].name);
    return true;
}

void do_cmd_skill() {
    if (!s_info) return;
    // Notes the spells already earned, so that the call after the screen grants only what the
    // accepted changes add.
    recalc_skills(true);
    screen_save();
    skill_screen_state st = skill_screen_open();
    std::vector<skill_list_entry> list = skill_tree_list(false);
    int cursor = 0, first = 0, w = 80, rows = 24;
    Term_get_size(&w, &rows);
    for (;;) {
        // Runs before each drawing, so the effect of the last key on other skills shows at once.
        skill_screen_recompute(st);
        if (cursor < first) first = cursor;
        // Puts the cursor on the last visible row: with 24 rows, cursor 17 gives first = 1, and
        // entries 1 to 17 are shown.
        if (cursor >= first + rows - 7) first = cursor - rows + 8;
        draw_screen(list, cursor, first, rows);
        if (!screen_key(st, list, cursor, rows)) break;
    }
    screen_load();
    // Comes after the saved screen is back, so its messages don't land on the skill tree.
    recalc_skills(false);
}

// Writes to a file the caller has opened and leaves it open. Closed branches are included, unlike
// on the screen.
void dump_skills(FILE* file) {
    std::fprintf(file, "\nSkills (points left: %d)", player->skill_points);
    for (const skill_list_entry& e : skill_tree_list(true)) {
        const skill_type& s = s_info[e.skill];
        // Leaves out parents that are listed only for the sake of a skill below them; the children
        // keep their deeper indent.
        if (!s.value && !s.mod && e.skill != SKILL_MISC) continue;
        std::string text(size_t(9 * e.depth), ' ');
        text += format_shared(has_visible_children(e.skill) ? " - %s" : " . %s", s_name + s.name);
        // The name is padded to 50 columns to line the numbers up; a value of 12345 is written as
        // 12.345.
        std::fprintf(file, "\n%-50s%02ld.%03ld [%01d.%03d]", text.c_str(), long(s.value / 1000),
                     long(s.value % 1000), s.mod / 1000, s.mod % 1000);
    }
    std::fprintf(file, "\n");
}
