// Looking around and choosing a target: one loop over the panel's interesting grids (or a free cursor),
// describing monster, carried objects, floor objects, trap and terrain in that order.
#include "interface/look.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/map_draw.h"
#include "cave/tracking.h"
#include "cave/view_plane.h"
#include "cave/wilderness.h"
#include "foundation/hook_sort.h"
#include "foundation/inkey.h"
#include "foundation/keymaps.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "foundation/text_helpers.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "interface/map_panel.h"
#include "interface/targeting.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_recall.h"
#include "objects/lookup_kind.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

const char key_escape = '\033';

bool is_enter(char key) {
    return key == '\r' || key == '\n';
}

// Whether the description goes on to the next thing of the grid after this key.
bool goes_on(char key, int mode) {
    // Enter goes on in either mode. Space does so only in look mode; otherwise it ends the
    // description and reaches the list loop, where it means the next grid.
    return is_enter(key) || (key == ' ' && (mode & TARGET_LOOK_MODE));
}

// Gives null for a grid without a monster, for an index out of range and for an empty slot, so
// callers need a single test.
monster_type* grid_monster(const cave_type* g) {
    if (!m_list || g->m_idx <= 0 || g->m_idx >= max_m_idx || !m_list[g->m_idx].r_idx) return nullptr;
    return &m_list[g->m_idx];
}

// A race record of the monster's own takes precedence over the one looked up from race and ego.
const monster_race* race_of(const monster_type* m) {
    return m->own_race ? m->own_race : race_info_idx(m->r_idx, m->ego);
}

// Index 0 and anything outside the list give null, which is also what ends the walks along object
// chains.
object_type* listed_object(int o) {
    return o_list && o > 0 && o < max_o_idx ? &o_list[o] : nullptr;
}

// The cursor is moved after the text is printed, so that it rests on the described grid while the
// key is awaited.
char show_line(int y, int x, const char* text) {
    prt(text, 0, 0);
    move_cursor_to_grid(y, x);
    return inkey();
}

// The partial flag is tested first and hides the status. Each result ends in a space, even the
// default one, because the caller puts its opening bracket directly behind it.
const char* side_text(const monster_type* m) {
    if (m->mflag & MFLAG_PARTIAL) return " (partial) ";
    switch (m->status) {
    case -1:
    case 0:
    case 1:
        return " (neutral) ";
    case 2:
        return " (coaligned) ";
    case 3:
        return " (pet) ";
    case 4:
        return " (companion) ";
    default:
        return " ";
    }
}

// The monster line, with 'r' switching to its recall and back.
char describe_monster_line(int y, int x, const monster_type* m, const char* name, const char* s1,
                           const char* s2, const char* s3, const char* info) {
    bool recall = false;
    for (;;) {
        char key;
        if (recall) {
            // The counter and the saved screen are both put back before the key is looked at, so
            // leaving from the recall view restores the map just as switching back does.
            full_screen_active++;
            Term_save();
            show_monster_recall(m->r_idx, m->ego, 0);
            char more[80];
            std::snprintf(more, sizeof more, "  [r,%s]", info);
            Term_add_text(-1, 1, more);
            key = inkey();
            Term_load();
            full_screen_active--;
        } else {
            char text[256];
            std::snprintf(text, sizeof text, "%s%s%s%s (level %d, %s%s)%s%s[r,%s]", s1, s2, s3, name,
                          m->level, monster_health_word(int(m - m_list)),
                          (m->mflag & MFLAG_QUEST) ? ", quest" : "",
                          (m->smart & SM_CLONED) ? " (clone)" : "", side_text(m), info);
            key = show_line(y, x, text);
        }
        // Any key but 'r' is handed to the caller, from either view; 'r' only flips the view and
        // shows it again.
        if (key != 'r') return key;
        recall = !recall;
    }
}

// The monster and what it carries. Returns true with *key when the description ends here.
bool describe_grid_monster(int y, int x, int mode, const char* info, bool* nothing, const char** s1,
                           const char** s2, const char** s3, char* key) {
    cave_type* g = &cave_grid[y][x];
    monster_type* m = grid_monster(g);
    if (!m) return false;
    const monster_race* r = race_of(m);
    char out[256];
    // A sleeping mimic is shown as the object it holds, provided that object is marked. Otherwise
    // the function returns without clearing the nothing flag, so the grid is described as though
    // no monster stood there.
    if ((r->flags9 & RF9_MIMIC) && m->csleep) {
        object_type* held = listed_object(m->hold_o_idx);
        if (held && held->marked)
            return look_describe_object(y, x, mode, info, nothing, held, out, s1, s2, s3, key);
        return false;
    }
    if (!m->ml) return false;
    *nothing = false;
    char name[MONSTER_DESC_SIZE];
    describe_monster(name, m, 0x08);
    track_monster_race(m->r_idx, m->ego);
    track_monster_health(int(m - m_list));
    // Pending updates are handled after both tracking calls and before the wait for a key, so they
    // are not held back until the player answers.
    process_pending_flags();
    *key = describe_monster_line(y, x, m, name, *s1, *s2, *s3, info);
    if (!goes_on(*key, mode)) return true;
    *s1 = (r->flags1 & RF1_FEMALE) ? "She is " : (r->flags1 & RF1_MALE) ? "He is " : "It is ";
    *s2 = "carrying ";
    // The count of steps bounds the walk, so a chain of carried objects that links back to itself
    // still ends. The wording runs "She is carrying ...", then "She is also carrying ...".
    int steps = 0;
    for (object_type* o = listed_object(m->hold_o_idx); o && steps < max_o_idx; steps++) {
        char o_name[OBJECT_NAME_SIZE];
        object_desc_buf(o_name, o, 1, 3);
        std::snprintf(out, sizeof out, "%s%s%s%s [%s]", *s1, *s2, *s3, o_name, info);
        *key = show_line(y, x, out);
        if (!goes_on(*key, mode)) return true;
        *s2 = "also carrying ";
        o = listed_object(o->next_o_idx);
    }
    *s2 = "on ";
    // The pronoun and "on " stay behind for whatever is described next, giving for example "He is
    // on" followed by the trap or terrain.
    return false;
}

// The name of the shown feature and the article before it.
void terrain_name(int y, int x, int feat, const char** s3, char* name, size_t size) {
    // Starts with a general name and article, then lets the special cases below replace them;
    // their order matters, since the article is first chosen from the initial letter and later
    // overwritten.
    const cave_type* g = &cave_grid[y][x];
    if (feat == FEAT_NONE) {
        std::snprintf(name, size, "unknown grid");
    } else if (feat == FEAT_SHOP && st_info && g->special >= 0 && g->special < max_st_idx) {
        std::snprintf(name, size, "%s", st_name + st_info[g->special].name);
    } else {
        std::snprintf(name, size, "%s", f_name + f_info[feat].name);
    }
    *s3 = char_is_vowel(name[0]) ? "an " : "a ";
    // A store named with its own article ("The Lucky Die") takes no second one.
    if (feat == FEAT_SHOP) *s3 = strncasecmp(name, "the ", 4) == 0 ? "the entrance to " : "the entrance to the ";
    // A way down that carries a valid dungeon number is shown by the dungeon's name alone, without
    // an article.
    if (feat == FEAT_MORE && g->special && d_info && d_name && g->special < max_d_idx) {
        *s3 = "";
        std::snprintf(name, size, "%s", d_name + d_info[g->special].name);
    }
    // On the wilderness map the terrain's own name and text replace the town feature, once the map
    // position and the terrain index have passed their range checks.
    if (feat == FEAT_TOWN && player->wild_mode && wild_map && wf_info && y < max_wild_y && x < max_wild_x) {
        int w = wild_map[y][x].feat;
        if (w > 0 && w < max_wf_idx) {
            *s3 = "";
            std::snprintf(name, size, "%s(%s)", wf_name + wf_info[w].name, wf_text + wf_info[w].text);
        }
    }
}

// The particular features are tested before the broad one from 32 upwards, which would otherwise
// claim them. Null tells the caller to keep the preposition it has.
const char* terrain_preposition(int feat) {
    if ((feat >= FEAT_MINOR_GLYPH && feat <= FEAT_PATTERN_XTRA2) || feat == FEAT_DIRT || feat == FEAT_GRASS ||
        feat == FEAT_FLOWER)
        return "on ";
    if (feat == FEAT_SMALL_TREES) return "by ";
    if (feat >= 32) return "in ";
    return nullptr;
}

// A fountain the player has identified names the potion it gives.
const char* fountain_potion(const cave_type* g) {
    if (!(g->info & CAVE_IDNT) || g->special <= 0 || !k_info || !k_name) return nullptr;
    // Numbers up to 63 belong to the first potion type and higher ones continue in the second,
    // counted from 1 again: 63 stays 63, while 64 becomes 1 of the second type.
    s16 k = g->special <= 63 ? lookup_kind(TV_POTION, g->special) : lookup_kind(TV_POTION2, g->special - 63);
    return k > 0 && k < max_k_idx ? k_name + k_info[k].name : nullptr;
}

// One pass over the grid's things; the key that ended it.
char describe_grid_once(int y, int x, int mode, const char* info) {
    cave_type* g = &cave_grid[y][x];
    const char* s1 = "You see ";
    const char* s2 = "";
    const char* s3 = "";
    // On the player's own grid the line begins "You are on" and no longer "You see"; the non-empty
    // s2 also allows the terrain to choose a better preposition later.
    if (y == player->py && x == player->px) {
        s1 = "You are ";
        s2 = "on ";
    }
    bool nothing = true;
    char key = 0;
    char out[256];
    // While this is set, one vague line stands for the whole grid and none of its contents are
    // looked at.
    if (player->image) {
        std::snprintf(out, sizeof out, "%s%s%s%s [%s]", s1, s2, s3, "something strange", info);
        return show_line(y, x, out);
    }
    if (describe_grid_monster(y, x, mode, info, &nothing, &s1, &s2, &s3, &key)) return key;

    int steps = 0;
    // Unmarked objects are passed over but their links are still followed, so a marked object
    // beneath one is found. Each object shown also changes the opening words of the next line.
    for (object_type* o = listed_object(g->o_idx); o && steps < max_o_idx; steps++) {
        if (o->marked && look_describe_object(y, x, mode, info, &nothing, o, out, &s1, &s2, &s3, &key))
            return key;
        o = listed_object(o->next_o_idx);
    }

    // A trap is the last thing described: the function returns its key and the terrain under it is
    // not named. An unidentified trap is mentioned without its name.
    if ((g->info & CAVE_TRDT) && g->t_idx > 0 && tr_info && g->t_idx < max_t_idx) {
        const trap_type& t = tr_info[g->t_idx];
        char what[128];
        if (t.ident)
            std::snprintf(what, sizeof what, "(%s)", tr_name + t.name);
        else
            std::snprintf(what, sizeof what, "an unknown trap");
        std::snprintf(out, sizeof out, "%s%s%s%s [%s]", s1, s2, s3, "a trap", what);
        return show_line(y, x, out);
    }

    // The appearance set on the grid wins over the one that belongs to its feature. A grid neither
    // remembered nor seen is then turned into the unknown feature, so its real terrain is not
    // revealed.
    int feat = g->mimic ? g->mimic : f_info[g->feat].mimic;
    if (!(g->info & CAVE_MARK) && !cave_seen(g)) feat = FEAT_NONE;
    // Once something else has been shown, features numbered up to the fountain are not worth a
    // line of their own, and the key from the last line shown is passed back.
    if (!nothing && feat <= FEAT_FOUNTAIN) return key;
    char name[160];
    terrain_name(y, x, feat, &s3, name, sizeof name);
    // With s2 empty the sentence is "You see a ...", which takes no preposition; only a sentence
    // with one has it adjusted to the terrain.
    if (*s2) {
        const char* p = terrain_preposition(feat);
        if (p) s2 = p;
    }
    // An identified fountain shows its potion in the brackets in place of the key hints.
    const char* shown_info = info;
    if (feat == FEAT_FOUNTAIN) {
        const char* potion = fountain_potion(g);
        if (potion) shown_info = potion;
    }
    if (wizard)
        std::snprintf(out, sizeof out, "%s%s%s%s [%s] (%d:%d:%d)", s1, s2, s3, name, shown_info, g->feat,
                      g->mimic, g->special);
    else
        std::snprintf(out, sizeof out, "%s%s%s%s [%s]", s1, s2, s3, name, shown_info);
    return show_line(y, x, out);
}

// Marks monsters, map and overview as out of date and has the pending work done at once, so the
// next prompt appears over the map as it now stands.
void refresh_after_panel_change() {
    player->update |= PU_MONSTERS;
    player->redraw |= PR_MAP;
    player->window |= PW_OVERHEAD;
    process_pending_flags();
}

} // namespace

// The player's own grid counts even under hallucination, when nothing else does. After that a
// visible monster or a marked object is enough, and terrain is considered only if the grid is
// remembered.
bool grid_is_interesting(int y, int x) {
    if (y == player->py && x == player->px) return true;
    if (player->image) return false;
    const cave_type* g = &cave_grid[y][x];
    const monster_type* m = grid_monster(g);
    if (m && m->ml) return true;
    int steps = 0;
    for (object_type* o = listed_object(g->o_idx); o && steps < max_o_idx; steps++) {
        if (o->marked) return true;
        o = listed_object(o->next_o_idx);
    }
    if (g->info & CAVE_MARK) {
        if (g->info & CAVE_TRDT) return true;
        int feat = g->feat;
        // Open, broken and closed doors are left out before the notice flag is looked at, so the
        // flag cannot bring them in.
        if (feat == FEAT_OPEN || feat == FEAT_BROKEN || (feat >= FEAT_DOOR_HEAD && feat <= FEAT_DOOR_TAIL))
            return false;
        return (f_info[feat].flags1 & FF1_NOTICE) != 0;
    }
    return false;
}

// Scans the visible panel and keeps the grids that pass each filter. Indexes into the old list
// mean nothing afterwards, so callers have to pick or check theirs again.
void collect_interesting_grids(int mode) {
    look_grid_count = 0;
    for (int y = panel_row_min; y <= panel_row_max; y++) {
        for (int x = panel_col_min; x <= panel_col_max; x++) {
            if (!in_bounds(y, x)) continue;
            // Grids out of view are dropped unless expand_look is set.
            if (!cave_in_view(y, x) && !expand_look) continue;
            if (!grid_is_interesting(y, x)) continue;
            if ((mode & TARGET_MONSTERS_ONLY) && !target_able(cave_grid[y][x].m_idx)) continue;
            // The limit applies during the scan, before sorting, and guards the fixed arrays
            // against overflow.
            if (look_grid_count >= LOOK_GRIDS_MAX) continue;
            look_grid_y[look_grid_count] = static_cast<byte>(y);
            look_grid_x[look_grid_count] = static_cast<byte>(x);
            look_grid_count++;
        }
    }
    // The sort works through these global hooks, so both must be set before it is called. Rows and
    // columns lie in two arrays and have to be swapped as pairs.
    sort_comp_hook = compare_grid_distance;
    sort_swap_hook = swap_grid_pair;
    hook_sort(look_grid_x, look_grid_y, look_grid_count);
}

// Shared by the floor walk and the sleeping mimic case. When the description goes on, it leaves
// "It is on" or, for a stack of several, "They are on" as the start of the next line.
bool look_describe_object(int y, int x, int mode, const char* info, bool* nothing_shown, object_type* o_ptr,
                          char* out, const char** s1, const char** s2, const char** s3, char* key) {
    *nothing_shown = false;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o_ptr, 1, 3);
    // The 256 is the size that the caller's buffer must have, as the pointer carries no length of
    // its own.
    std::snprintf(out, 256, "%s%s%s%s [%s]", *s1, *s2, *s3, name, info);
    *key = show_line(y, x, out);
    if (!goes_on(*key, mode)) return true;
    *s1 = o_ptr->number == 1 ? "It is " : "They are ";
    *s2 = "on ";
    return false;
}

// Enter after the last thing starts again with the first, so the player can cycle through a grid
// for as long as wanted; another key ends it.
char look_describe_grid(int y, int x, int mode, const char* info) {
    char key;
    do
        key = describe_grid_once(y, x, mode, info);
    while (is_enter(key));
    return key;
}

namespace {

// State shared by the two key handlers. In list mode index selects the grid and the main loop
// copies it to y and x; in cursor mode y and x are moved directly. Mode, y and x have no defaults
// and must be set before the loop starts.
struct look_loop {
    int mode;
    bool done = false;
    bool list_mode = true;
    int index = 0;
    int y, x;
    int width = 1, height = 1;
};

// A grid without a monster that can be targeted rings the bell and leaves the loop running.
// Otherwise the monster's index becomes the target, its position is stored beside it and the loop
// ends.
void target_grid_monster(look_loop& l) {
    int m_idx = cave_grid[l.y][l.x].m_idx;
    if (!target_able(m_idx)) {
        ring_error_bell();
        return;
    }
    track_monster_health(m_idx);
    target_who = static_cast<s16>(m_idx);
    target_row = static_cast<s16>(l.y);
    target_col = static_cast<s16>(l.x);
    l.done = true;
}

// A direction in list mode: the nearest grid that way, else the next panel that way, else back.
void list_direction(look_loop& l, int d) {
    int dy = ddy[d], dx = ddx[d];
    s16 pick = pick_grid_in_direction(l.y, l.x, dy, dx);
    if (pick < 0) {
        // Moving the panel makes the old list useless, so it is rebuilt before a second search. If
        // that finds nothing either, the panel goes back and the list is built once more, leaving
        // the index on the grid it had.
        if (change_panel(dy, dx)) {
            collect_interesting_grids(l.mode);
            pick = pick_grid_in_direction(l.y, l.x, dy, dx);
            if (pick < 0) {
                change_panel(-dy, -dx);
                collect_interesting_grids(l.mode);
            }
        }
    }
    if (pick >= 0) l.index = pick;
}

void list_key(look_loop& l, char key) {
    switch (key) {
    case key_escape:
    case 'q':
        l.done = true;
        break;
    case ' ':
    case '*':
    case '+':
        // Stepping past the end wraps to the start and, unless expand_list is set, also ends the
        // loop. With five grids, index 4 becomes 5 and then 0.
        if (++l.index >= look_grid_count) {
            l.index = 0;
            if (!expand_list) l.done = true;
        }
        break;
    case '-':
        if (--l.index < 0) {
            l.index = look_grid_count - 1;
            if (!expand_list) l.done = true;
        }
        break;
    case '.':
    case '0':
    case '5':
    case 't':
        target_grid_monster(l);
        break;
    case 'p':
        // The panel may move here, so the map is redrawn and the list rebuilt before the free
        // cursor starts at the player.
        verify_panel();
        refresh_after_panel_change();
        collect_interesting_grids(l.mode);
        l.y = player->py;
        l.x = player->px;
        l.list_mode = false;
        break;
    case 'o':
        // The cursor takes over from the grid now shown, since y and x still hold it.
        l.list_mode = false;
        break;
    // Accepted without a bell, as list mode is already on.
    case 'm':
        break;
    default: {
        int d = get_keymap_dir(key);
        if (!d)
            ring_error_bell();
        else
            list_direction(l, d);
    }
    }
}

// One step of the free cursor: the panel follows when the cursor leaves it; the cursor stays on the level.
void cursor_step(look_loop& l, int d) {
    // A panel shift is cancelled along an axis where the cursor is still short of the middle. With
    // rows from 0 and a height of 20, a step down and right over the right edge at row 5 shifts
    // the panel sideways only, because 5 is less than 10.
    int dy = ddy[d], dx = ddx[d];
    int hh = l.height / 2, hw = l.width / 2;
    int ny = l.y + dy, nx = l.x + dx;
    int sy = (dy > 0 && ny < panel_row_min + hh) || (dy < 0 && ny > panel_row_min + hh) ? 0 : dy;
    int sx = (dx > 0 && nx < panel_col_min + hw) || (dx < 0 && nx > panel_col_min + hw) ? 0 : dx;
    if (ny < panel_row_min || ny > panel_row_min + l.height - 1 || nx < panel_col_min ||
        nx > panel_col_min + l.width) {
        if (change_panel(sy, sx)) collect_interesting_grids(l.mode);
    }
    // Outside wizard mode the outermost grids are off limits: on a level of 66 rows the cursor
    // keeps to 1 to 64, and in wizard mode to 0 to 65. Row and column are checked apart, so a
    // diagonal step along the edge still slides.
    int lo = wizard ? 0 : 1;
    if (ny >= lo && ny <= cur_hgt - 1 - lo) l.y = ny;
    if (nx >= lo && nx <= cur_wid - 1 - lo) l.x = nx;
}

void cursor_key(look_loop& l, char key) {
    switch (key) {
    case key_escape:
    case 'q':
        l.done = true;
        break;
    case '.':
    case '0':
    case '5':
    case 't':
        // The value -1 stands for a target that is a place and not a monster, so no check for a
        // monster is made.
        target_who = -1;
        target_row = static_cast<s16>(l.y);
        target_col = static_cast<s16>(l.x);
        l.done = true;
        break;
    // These keys have no list to act on here; they simply let the grid be described again.
    case ' ':
    case '*':
    case '+':
    case '-':
    case 'o':
        break;
    case 'm':
        // If the list is empty, the main loop turns list mode off again before reading an entry.
        l.list_mode = true;
        // The list may have shrunk since the index was kept.
        if (l.index >= look_grid_count) l.index = 0;
        break;
    case 'p':
        l.y = player->py;
        l.x = player->px;
        break;
    default: {
        int d = get_keymap_dir(key);
        if (!d)
            ring_error_bell();
        else
            cursor_step(l, d);
    }
    }
}

} // namespace

// Drives the loop: it describes the current grid, then gives the key that ended the description to
// the list or the cursor handler until one of them sets done.
bool target_set_interactive(int mode) {
    look_loop l;
    l.mode = mode;
    l.y = player->py;
    l.x = player->px;
    // The previous target is dropped at the start, so leaving with Escape ends with no target and
    // a false result. Both a monster index and -1 count as set.
    target_who = 0;
    get_panel_size(&l.width, &l.height);
    collect_interesting_grids(mode);
    while (!l.done) {
        // An empty list falls through to the free cursor, which keeps index from being used on
        // arrays without entries.
        if (l.list_mode && look_grid_count > 0) {
            l.y = look_grid_y[l.index];
            l.x = look_grid_x[l.index];
            const char* info =
                target_able(cave_grid[l.y][l.x].m_idx) ? "q,t,p,o,+,-,'dir'" : "q,p,o,+,-,'dir'";
            list_key(l, look_describe_grid(l.y, l.x, mode, info));
        } else {
            l.list_mode = false;
            // Look mode is added here so that Space goes on through the things of the grid, as it
            // has no next grid to move to.
            cursor_key(l, look_describe_grid(l.y, l.x, mode | TARGET_LOOK_MODE, "q,t,p,m,+,-,'dir'"));
        }
    }
    // Empties the list, clears the prompt line and checks the panel again, because looking around
    // may have scrolled it away from the player.
    look_grid_count = 0;
    prt("", 0, 0);
    verify_panel();
    refresh_after_panel_change();
    return target_who != 0;
}
