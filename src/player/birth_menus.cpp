// The creation questions. Each menu is one table of entries drawn and read by one routine; the
// steps differ only in their entries, layout and prompt.
#include "player/birth_menus.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/exits.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "cave/level_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/name_lookups.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "interface/options_menu.h"
#include "interface/savefile_names.h"
#include "player/birth_rolls.h"
#include "player/derived_helpers.h"
#include "player/gods.h"
#include "player/player_type.h"
#include "player/prev_char.h"
#include "player/race_flags.h"
#include "game/random_quests.h"

namespace {

// What a menu returned besides an entry.
const int MENU_RESTART = -1;
const int ALL_CLASSES = -2;

struct menu_layout {
    int first_row, per_row, width;
    const char* help_context; // NULL: no help key
};

char menu_letter(int i) {
    return char(i < 26 ? 'a' + i : '0' + (i - 26) % 10);
}

int menu_index(int key, int n) {
    int i = -1;
    if (key >= 'a' && key <= 'z')
        i = key - 'a';
    else if (key >= '0' && key <= '9' && n > 26)
        i = 26 + key - '0';
    return i >= 0 && i < n ? i : -1;
}

void draw_menu(const std::vector<birth_menu_entry>& entries, int cursor, const menu_layout& l) {
    clear_from(12);
    const birth_menu_entry& here = entries[size_t(cursor)];
    std::string desc = here.desc ? here.desc : "";
    if (here.experimental) desc += "\nEXPERIMENTAL";
    move_cursor(12, 1);
    text_out_wrap = 79;
    text_out_indent = 1;
    text_out_c(TERM_YELLOW, desc.c_str());
    text_out_wrap = text_out_indent = 0;
    for (size_t i = 0; i < entries.size(); i++) {
        bool lit = int(i) == cursor;
        byte colour = lit ? (entries[i].experimental ? TERM_BLUE : TERM_L_BLUE)
                          : (entries[i].experimental ? TERM_SLATE : TERM_WHITE);
        char text[80];
        format_into(text, sizeof(text), "%c%c%c %s", lit ? '[' : ' ', menu_letter(int(i)), lit ? ']' : ')',
                    entries[i].name);
        c_put_str(colour, text, l.first_row + int(i) / l.per_row, 2 + l.width * (int(i) % l.per_row));
    }
}

int moved(int cursor, int n, int per_row, int key) {
    switch (key) {
    case '6':
        return (cursor + 1) % n;
    case '4':
        return (cursor + n - 1) % n;
    case '2':
        return cursor + per_row < n ? cursor + per_row : cursor % per_row;
    case '8': {
        if (cursor - per_row >= 0) return cursor - per_row;
        int pos = ((n - 1) / per_row) * per_row + cursor % per_row;
        return pos >= n ? pos - per_row : pos;
    }
    default:
        return cursor;
    }
}

void options_page() {
    screen_save();
    do_cmd_options_aux(6, "Startup Options");
    screen_load();
}

// Runs a menu; the chosen entry, or MENU_RESTART for 'S'.
int run_menu(const std::vector<birth_menu_entry>& entries, const menu_layout& l, const char* prompt_fmt) {
    int n = int(entries.size());
    int cursor = 0;
    char prompt[160];
    format_into(prompt, sizeof(prompt), prompt_fmt, menu_letter(0), menu_letter(n - 1));
    for (;;) {
        draw_menu(entries, cursor, l);
        prt(prompt, 0, 0);
        int key = inkey();
        if (key == 'S') return MENU_RESTART;
        if (key == '*') return rand_div_int(n);
        if (key == '\r' || key == '\n') return cursor;
        if (key == '=') {
            options_page();
            continue;
        }
        if (key == '?' && l.help_context) {
            birth_menu_help(l.help_context, entries[size_t(cursor)].name);
            continue;
        }
        if (int i = menu_index(key, n); i >= 0) return i;
        int next = moved(cursor, n, l.per_row, key);
        if (next == cursor) ring_error_bell();
        cursor = next;
    }
}

const char* text_at(const char* base, u32 offset) {
    return base ? base + offset : "";
}

// Quick start: -1 start over, 0 no, 1 yes.
int ask_quick_start() {
    if (!prev_char.quick_ok) return 0;
    put_str_white("Do you want to use the quick start function(same character as your last one).", 15, 1);
    for (;;) {
        prt("Use quick start (y/n)?", 20, 2);
        int key = inkey();
        if (key == 'Q') quit(nullptr);
        if (key == 'S') return -1;
        clear_from(15);
        return key == 'y' || key == 'Y';
    }
}

bool choose_sex() {
    put_str_white("Your 'sex' does not have any significant gameplay effects.", 15, 1);
    for (int i = 0; i < MAX_SEXES; i++) {
        char text[40];
        format_into(text, sizeof(text), "%c%c %s", menu_letter(i), ')', sex_info[i].title);
        put_str_white(text, 21 + i / 5, 2 + 15 * (i % 5));
    }
    for (;;) {
        prt(format_shared("Choose a sex (%c-%c), * for random, = for options: ", 'a',
                          menu_letter(MAX_SEXES - 1)),
            0, 0);
        int key = inkey();
        if (key == 'S') return false;
        int i = key == '*' ? rand_div_int(MAX_SEXES) : menu_index(key, MAX_SEXES);
        if (key == '=')
            options_page();
        else if (key == '?')
            birth_menu_help("sex", "");
        else if (i < 0)
            ring_error_bell();
        else {
            player->psex = byte(i);
            sex_ptr = &sex_info[i];
            c_put_str(TERM_L_BLUE, sex_ptr->title, 3, 9);
            clear_from(15);
            return true;
        }
    }
}

// Runs a menu over some of a table's rows; the row chosen, or MENU_RESTART.
int choose_among(const std::vector<int>& rows, const std::vector<birth_menu_entry>& entries,
                 const menu_layout& l, const char* prompt) {
    if (rows.size() == 1) return rows[0];
    int i = run_menu(entries, l, prompt);
    return i == MENU_RESTART ? MENU_RESTART : rows[size_t(i)];
}

bool choose_race() {
    std::vector<int> rows;
    std::vector<birth_menu_entry> entries;
    for (int r = 0; r < max_rp_idx; r++) {
        rows.push_back(r);
        entries.push_back({text_at(rp_name, race_info[r].title), text_at(rp_text, race_info[r].desc),
                           (race_info[r].flags1 & PR1_EXPERIMENTAL) != 0});
    }
    if (rows.empty()) return false;
    if (rows.size() > 1)
        put_str_white("Your 'race' determines various intrinsic factors and bonuses.", 16, 1);
    int r =
        choose_among(rows, entries, {18, 5, 15, "race"},
                     "Choose a race (%c-%c), * for a random choice, = for options, 8/2/4/6 for movement: ");
    if (r == MENU_RESTART) return false;
    player->prace = byte(r);
    race_ptr = &race_info[r];
    return true;
}

bool choose_subrace() {
    std::vector<int> rows;
    std::vector<birth_menu_entry> entries;
    for (int m = 0; m < max_rmp_idx && max_rmp_idx > 1; m++) {
        const player_race_mod& rm = race_mod_info[m];
        if (!(rm.choice[player->prace / 32] & (1u << (player->prace % 32)))) continue;
        rows.push_back(m);
        entries.push_back({m ? text_at(rmp_name, rm.title) : "Classical", text_at(rmp_text, rm.desc),
                           (rm.flags1 & PR1_EXPERIMENTAL) != 0});
    }
    int m = 0;
    if (rows.size() > 1)
        put_str_white("Your 'race modifier' determines various intrinsic factors and bonuses.", 15, 1);
    if (!rows.empty())
        m = choose_among(rows, entries, {18, 5, 15, "subrace"},
                         "Choose a race modifier (%c-%c), * for a random choice, = for options: ");
    if (m == MENU_RESTART) return false;
    player->pracem = byte(m);
    race_mod_ptr = &race_mod_info[m];
    clear_from(15);
    c_put_str(TERM_L_BLUE, get_player_race_name(player->prace, player->pracem), 4, 9);
    return true;
}

bool class_recommended(int c) {
    auto has = [c](const u32 bits[2]) { return (bits[c / 32] & (1u << (c % 32))) != 0; };
    return (has(race_ptr->choice) || has(race_mod_ptr->pclass)) && !has(race_mod_ptr->mclass);
}

// The class type, when there are two or more; ALL_CLASSES without types, MENU_RESTART to start over.
int choose_class_type() {
    if (max_mc_idx < 2) return ALL_CLASSES;
    put_str_white("Your 'class' determines various intrinsic abilities and bonuses.", 13, 1);
    for (int i = 0; i < max_mc_idx; i++)
        c_put_str(meta_class_info[i].color, format_shared("%c) %s", menu_letter(i), meta_class_info[i].name),
                  16 + i, 2);
    for (;;) {
        prt(format_shared("Choose a class type (a-%c), * for random, = for options: ",
                          menu_letter(max_mc_idx - 1)),
            15, 2);
        int key = inkey();
        if (key == 'Q') quit(nullptr);
        if (key == 'S') return MENU_RESTART;
        if (key == '*') return rand_div_int(max_mc_idx);
        if (key == '=')
            options_page();
        else if (int i = menu_index(key, max_mc_idx); i >= 0)
            return i;
        else if (key != '?')
            ring_error_bell();
    }
}

bool choose_class() {
    int type = choose_class_type();
    if (type == MENU_RESTART) return false;
    std::vector<int> rows;
    std::vector<birth_menu_entry> entries;
    for (int i = 0; i < max_c_idx; i++) {
        int c = type == ALL_CLASSES ? i : meta_class_classes(type)[i];
        if (c < 0) break;
        rows.push_back(c);
        entries.push_back({text_at(c_name, class_info[c].title), text_at(c_text, class_info[c].desc),
                           (class_info[c].flags1 & PR1_EXPERIMENTAL) || !class_recommended(c)});
    }
    if (rows.empty()) return false;
    clear_from(12);
    int c = choose_among(rows, entries, {18, 4, 20, "class"},
                         "Choose a class (%c-%c), * for random, = for options, 8/2/4 for up/down/back: ");
    if (c == MENU_RESTART) return false;
    player->pclass = byte(c);
    cp_ptr = &class_info[c];
    rows.clear(), entries.clear();
    for (int sp = 0; sp < PLAYER_SPECS; sp++) {
        const player_spec& s = cp_ptr->spec[sp];
        if (!s.title) break; // the specialities end at the first slot without one
        rows.push_back(sp);
        entries.push_back(
            {text_at(c_name, s.title), text_at(c_text, s.desc), (s.flags1 & PR1_EXPERIMENTAL) != 0});
    }
    int sp = rows.empty()
                 ? 0
                 : choose_among(rows, entries, {18, 4, 20, "class"},
                                "Choose a class specialisation (%c-%c), * for random, = for options, "
                                "8/2/4/6 for up/down/left/right: ");
    if (sp == MENU_RESTART) return false;
    player->pspec = byte(sp);
    spec_ptr = &cp_ptr->spec[sp];
    c_put_str(TERM_L_BLUE, text_at(c_name, spec_ptr->title), 5, 9);
    return true;
}

std::string god_description(int g) {
    if (g == 0) return "You can begin as an atheist and still convert to a god later.";
    std::string d;
    for (int i = 0; i < 4 && deity_info[g].desc[i][0]; i++)
        d += std::string(deity_info[g].desc[i]) + "\n";
    return d;
}

bool choose_god() {
    player->pgod = 0;
    player->grace = 0;
    if (player_has_pr1(PR1_NO_GOD)) return true;
    u32 gods = cp_ptr->gods | spec_ptr->gods;
    std::vector<int> rows;
    std::vector<std::string> descs;
    for (int g = 0; g < max_gods && g < 32; g++)
        if (gods & (1u << g)) rows.push_back(g), descs.push_back(god_description(g));
    std::vector<birth_menu_entry> entries;
    for (size_t i = 0; i < rows.size(); i++)
        entries.push_back({rows[i] ? deity_info[rows[i]].name : "No God", descs[i].c_str(), false});
    int g = 0;
    if (rows.size() > 1) {
        clear_from(12);
        put_str_white("You can choose to worship a god, some class must start with a god.", 17, 5);
    }
    if (!rows.empty())
        g = choose_among(
            rows, entries, {20, 4, 20, "god"},
            "Choose a god (%c-%c), * for a random choice, = for options, 8/2/4/6 for movement: ");
    if (g == MENU_RESTART) return false;
    player->pgod = byte(g);
    set_grace(starting_piety());
    return true;
}

// The number of random quests: asked until 0..98; ESC is 0 and "*" draws one.
int ask_random_quests() {
    put_str_white("Please input the number of optional quests you'd like to perform", 15, 1);
    put_str_white("If you do not want any optional quests, enter 0", 16, 1);
    for (;;) {
        char buf[3] = "20";
        prt("Number of additional quest? (<99) ", 20, 2);
        move_cursor(20, 37);
        if (!askfor_aux(buf, 2)) return 0;
        if (buf[0] == '*') return rand_div_int(99);
        char* end = nullptr;
        long n = std::strtol(buf, &end, 10);
        if (end != buf && n >= 0 && n <= 98) return int(n);
    }
}

s32 module_info(const char* key) {
    s32 v = 0;
    call_lua("get_module_info", "s", "d", key, &v);
    return v;
}

void draw_choice_frame() {
    Term_clear();
    put_str_white("Name  :", 2, 1);
    put_str_white("Sex   :", 3, 1);
    put_str_white("Race  :", 4, 1);
    put_str_white("Class :", 5, 1);
    c_put_str(TERM_L_BLUE, player_name, 2, 9);
    put_str_white("Please answer the following questions.  Most of the questions", 8, 5);
    put_str_white("display a set of standard answers, and many will also accept", 9, 5);
    put_str_white("some special responses, including 'Q' to quit, 'S' to restart,", 10, 5);
    put_str_white("and '?' for help.  Note that 'Q' and 'S' must be capitalized.", 11, 5);
}

void take_previous_choices() {
    player->psex = byte(prev_char.sex), player->prace = byte(prev_char.race),
    player->pracem = byte(prev_char.rmod);
    player->pclass = byte(prev_char.pclass), player->pspec = byte(prev_char.spec);
    player_point_records();
    player->pgod = prev_char.god;
    set_grace(prev_char.grace);
}

bool answer_choices(bool quick) {
    if (quick) {
        take_previous_choices();
        return true;
    }
    if (!choose_sex() || !choose_race()) return false;
    random_player_name(player_name, sizeof(player_name));
    c_put_str(TERM_L_BLUE, player_name, 2, 9);
    return choose_subrace() && choose_class() && choose_god();
}

void choose_random_quests(bool quick) {
    clear_from(10);
    if (ironman_rooms || permanent_levels || !module_info("rand_quest"))
        random_quest_count = 0;
    else if (!quick)
        random_quest_count = byte(ask_random_quests());
    else
        random_quest_count = prev_char.quests;
    if (random_quest_count) make_random_quests(random_quest_count);
    player->inside_quest = 0;
    if (module_info("C_quest")) quest_random_init(5);
}

} // namespace

void birth_menu_help(const char* context, const char* name) {
    // The names come from the module's data, so they go to the script as arguments, never as script text.
    if (script_has_function("ingame_help"))
        call_lua("ingame_help", "sss", "", "select_context", context, name);
}

bool quick_start_chosen;

bool get_player_choices() {
    draw_choice_frame();
    int quick = ask_quick_start();
    if (quick < 0) return false;
    quick_start_chosen = quick == 1;
    if (!answer_choices(quick == 1)) return false;
    clear_from(12);
    if (!quick) {
        clear_from(15);
        if (get_check("Do you want to modify the options")) options_page();
    }
    player->birth_maximize = maximize;
    player->birth_preserve = preserve;
    player->birth_spare = 0;
    player->astral = s8(player_has_pr2(PR2_ASTRAL));
    s32 dungeon = module_info(player->astral ? "astral_dungeon" : "base_dungeon");
    player->recall_dungeon = s16(dungeon);
    if (dungeon >= 0 && dungeon < max_d_idx) {
        current_dungeon_idx = s16(dungeon);
        if (max_dlv) max_dlv[dungeon] = d_info[dungeon].mindepth;
    }
    if (player->astral) {
        player->wilderness_x = module_info("astral_wild_x");
        player->wilderness_y = module_info("astral_wild_y");
    }
    choose_random_quests(quick == 1);
    return true;
}
