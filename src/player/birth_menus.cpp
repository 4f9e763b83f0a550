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
#include "foundation/messages.h"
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
#include "interface/character_sheet.h"
#include "interface/options_menu.h"
#include "interface/savefile_names.h"
#include "player/birth_rolls.h"
#include "player/derived_helpers.h"
#include "player/gods.h"
#include "player/player_type.h"
#include "player/prev_char.h"
#include "player/race_flags.h"
#include "game/quest_inits.h"
#include "game/quests.h"
#include "game/random_quests.h"

namespace {

// What a question returned besides an entry.
const int MENU_RESTART = -1;
const int ALL_CLASSES = -2;
const int MENU_BACK = -3;
// A key every question takes alike, answered where it was read: the question is asked again.
const int MENU_AGAIN = -4;
// A key that is the question's own to answer.
const int MENU_OWN_KEY = -5;

struct menu_layout {
    int first_row, per_row, width;
    const char* help_context;
    const char* caption; // NULL: none; drawn with the menu, since the menu clears its rows
    int caption_row, caption_col;
};

const menu_layout race_menu = {.first_row = 18,
                               .per_row = 5,
                               .width = 15,
                               .help_context = "race",
                               .caption = "Your 'race' determines various intrinsic factors and bonuses.",
                               .caption_row = 16,
                               .caption_col = 1};
const menu_layout subrace_menu = {
    .first_row = 18,
    .per_row = 5,
    .width = 15,
    .help_context = "subrace",
    .caption = "Your 'race modifier' determines various intrinsic factors and bonuses.",
    .caption_row = 15,
    .caption_col = 1};
const menu_layout class_menu = {.first_row = 18,
                                .per_row = 4,
                                .width = 20,
                                .help_context = "class",
                                .caption = nullptr,
                                .caption_row = 0,
                                .caption_col = 0};
const menu_layout god_menu = {.first_row = 20,
                              .per_row = 4,
                              .width = 20,
                              .help_context = "god",
                              .caption = "You can choose to worship a god, some class must start with a god.",
                              .caption_row = 17,
                              .caption_col = 5};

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

// The two lines a question's prompt may take, cleared for a message: a message does not erase the
// prompt under it.
void clear_prompt() {
    prt("", 0, 0);
    prt("", 1, 0);
}

// The question on the top line; a prompt wider than the terminal goes on at the next line from its
// last blank that fits, so that no key it names is cut off.
void show_prompt(const char* prompt) {
    int width = 0, height = 0;
    Term_get_size(&width, &height);
    clear_prompt();
    std::string text = prompt;
    size_t cut = text.size() < size_t(width) ? std::string::npos : text.rfind(' ', size_t(width) - 1);
    if (cut == std::string::npos || cut == 0) {
        prt(prompt, 0, 0);
        return;
    }
    prt(text.substr(0, cut).c_str(), 0, 0);
    prt(text.substr(cut + 1).c_str(), 1, 0);
}

// Says something the player asked for cannot be given, and waits for the key that passes it.
void birth_note(const char* text) {
    clear_prompt();
    msg_print(text);
    msg_print(nullptr);
}

void options_page() {
    screen_save();
    clear_prompt();
    do_cmd_options_aux(6, "Startup Options");
    screen_load();
}

void show_help(const char* context, const char* name) {
    screen_save();
    birth_menu_help(context, name);
    screen_load();
}

// The keys every creation question takes alike: 'Q' quits, 'S' starts over, Escape and Backspace go
// back a screen, '=' shows the options and '?' the help. MENU_OWN_KEY for any other key.
int common_answer(int key, const char* help_context, const char* help_name) {
    switch (key) {
    case 'Q':
        quit(nullptr);
    case 'S':
        return MENU_RESTART;
    case KEY_ESCAPE:
    case '\b':
    case 0x7f:
        return MENU_BACK;
    case '=':
        options_page();
        return MENU_AGAIN;
    case '?':
        show_help(help_context, help_name);
        return MENU_AGAIN;
    default:
        return MENU_OWN_KEY;
    }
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
    if (l.caption) put_str_white(l.caption, l.caption_row, l.caption_col);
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

// Runs a menu; the chosen entry, MENU_RESTART for 'S' or MENU_BACK.
int run_menu(const std::vector<birth_menu_entry>& entries, const menu_layout& l, const char* prompt_fmt) {
    int n = int(entries.size());
    int cursor = 0;
    char prompt[160];
    format_into(prompt, sizeof(prompt), prompt_fmt, menu_letter(0), menu_letter(n - 1));
    for (;;) {
        draw_menu(entries, cursor, l);
        show_prompt(prompt);
        int key = inkey();
        int common = common_answer(key, l.help_context, entries[size_t(cursor)].name);
        if (common == MENU_AGAIN) continue;
        if (common != MENU_OWN_KEY) return common;
        if (key == '*') return rand_div_int(n);
        if (key == '\r' || key == '\n') return cursor;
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

// How a question ended: answered, taken at once (a single choice asks nothing), or the player went
// back a screen or started over.
enum class step_end { answered, taken, back, restart };

step_end menu_end(int result) {
    return result == MENU_RESTART ? step_end::restart : step_end::back;
}

step_end choose_sex() {
    clear_from(12);
    put_str_white("Your 'sex' does not have any significant gameplay effects.", 15, 1);
    for (int i = 0; i < MAX_SEXES; i++) {
        char text[40];
        format_into(text, sizeof(text), "%c%c %s", menu_letter(i), ')', sex_info[i].title);
        put_str_white(text, 21 + i / 5, 2 + 15 * (i % 5));
    }
    for (;;) {
        show_prompt(format_shared("Choose a sex (%c-%c), * for random, = for options: ", 'a',
                                  menu_letter(MAX_SEXES - 1)));
        int key = inkey();
        int common = common_answer(key, "sex", "");
        if (common == MENU_AGAIN) continue;
        if (common != MENU_OWN_KEY) return menu_end(common);
        int i = key == '*' ? rand_div_int(MAX_SEXES) : menu_index(key, MAX_SEXES);
        if (i < 0) {
            ring_error_bell();
            continue;
        }
        player->psex = byte(i);
        sex_ptr = &sex_info[i];
        clear_from(15);
        return step_end::answered;
    }
}

// Whether the question was left for another instead of answered.
bool left(step_end end) {
    return end == step_end::back || end == step_end::restart;
}

// Runs a menu over some of a table's rows: the row chosen into *row, or how the question ended. With
// one row it is taken at once; with none *row is left as it is.
step_end choose_among(const std::vector<int>& rows, const std::vector<birth_menu_entry>& entries,
                      const menu_layout& l, const char* prompt, int* row) {
    if (rows.size() <= 1) {
        if (!rows.empty()) *row = rows[0];
        return step_end::taken;
    }
    int i = run_menu(entries, l, prompt);
    if (i < 0) return menu_end(i);
    *row = rows[size_t(i)];
    return step_end::answered;
}

step_end choose_race() {
    std::vector<int> rows;
    std::vector<birth_menu_entry> entries;
    for (int r = 0; r < max_rp_idx; r++) {
        rows.push_back(r);
        entries.push_back({text_at(rp_name, race_info[r].title), text_at(rp_text, race_info[r].desc),
                           (race_info[r].flags1 & PR1_EXPERIMENTAL) != 0});
    }
    if (rows.empty()) return step_end::restart;
    int r = 0;
    step_end end = choose_among(
        rows, entries, race_menu,
        "Choose a race (%c-%c), * for a random choice, = for options, 8/2/4/6 for movement: ", &r);
    if (left(end)) return end;
    player->prace = byte(r);
    race_ptr = &race_info[r];
    random_player_name(player_name, sizeof(player_name));
    // The name of the savefile's last character stood here: the new one is drawn over a cleared field.
    Term_erase_run(9, 2, SHEET_NAME_WIDTH);
    c_put_str(TERM_L_BLUE, player_name, 2, 9);
    return end;
}

step_end choose_subrace() {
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
    step_end end = choose_among(rows, entries, subrace_menu,
                                "Choose a race modifier (%c-%c), * for a random choice, = for options: ", &m);
    if (left(end)) return end;
    player->pracem = byte(m);
    race_mod_ptr = &race_mod_info[m];
    clear_from(15);
    return end;
}

bool class_recommended(int c) {
    auto has = [c](const u32 bits[2]) { return (bits[c / 32] & (1u << (c % 32))) != 0; };
    return (has(race_ptr->choice) || has(race_mod_ptr->pclass)) && !has(race_mod_ptr->mclass);
}

// The class type chosen, ALL_CLASSES when the module has fewer than two.
int class_type = ALL_CLASSES;

void draw_class_types() {
    clear_prompt();
    clear_from(12);
    put_str_white("Your 'class' determines various intrinsic abilities and bonuses.", 13, 1);
    for (int i = 0; i < max_mc_idx; i++) {
        char text[80];
        format_into(text, sizeof(text), "%c) %s", menu_letter(i), meta_class_info[i].name);
        c_put_str(meta_class_info[i].color, text, 16 + i, 2);
    }
}

// The class type, when there are two or more.
step_end choose_class_type() {
    class_type = ALL_CLASSES;
    if (max_mc_idx < 2) return step_end::taken;
    draw_class_types();
    for (;;) {
        prt(format_shared("Choose a class type (a-%c), * for random, = for options: ",
                          menu_letter(max_mc_idx - 1)),
            15, 2);
        int key = inkey();
        int common = common_answer(key, "class", "");
        if (common == MENU_AGAIN) {
            draw_class_types();
            continue;
        }
        if (common != MENU_OWN_KEY) return menu_end(common);
        int i = key == '*' ? rand_div_int(max_mc_idx) : menu_index(key, max_mc_idx);
        if (i >= 0) {
            class_type = i;
            return step_end::answered;
        }
        ring_error_bell();
    }
}

step_end choose_class() {
    std::vector<int> rows;
    std::vector<birth_menu_entry> entries;
    for (int i = 0; i < max_c_idx; i++) {
        int c = class_type == ALL_CLASSES ? i : meta_class_classes(class_type)[i];
        if (c < 0) break;
        rows.push_back(c);
        entries.push_back({text_at(c_name, class_info[c].title), text_at(c_text, class_info[c].desc),
                           (class_info[c].flags1 & PR1_EXPERIMENTAL) || !class_recommended(c)});
    }
    if (rows.empty()) return step_end::restart;
    int c = 0;
    step_end end =
        choose_among(rows, entries, class_menu,
                     "Choose a class (%c-%c), * for random, = for options, 8/2/4 for up/down/back: ", &c);
    if (left(end)) return end;
    player->pclass = byte(c);
    cp_ptr = &class_info[c];
    return end;
}

step_end choose_specialty() {
    std::vector<int> rows;
    std::vector<birth_menu_entry> entries;
    for (int sp = 0; sp < PLAYER_SPECS; sp++) {
        const player_spec& s = cp_ptr->spec[sp];
        if (!s.title) break; // the specialities end at the first slot without one
        rows.push_back(sp);
        entries.push_back(
            {text_at(c_name, s.title), text_at(c_text, s.desc), (s.flags1 & PR1_EXPERIMENTAL) != 0});
    }
    int sp = 0;
    step_end end = choose_among(rows, entries, class_menu,
                                "Choose a class specialisation (%c-%c), * for random, = for options, "
                                "8/2/4/6 for up/down/left/right: ",
                                &sp);
    if (left(end)) return end;
    player->pspec = byte(sp);
    spec_ptr = &cp_ptr->spec[sp];
    return end;
}

std::string god_description(int g) {
    if (g == 0) return "You can begin as an atheist and still convert to a god later.";
    std::string d;
    for (int i = 0; i < 4 && deity_info[g].desc[i][0]; i++)
        d += std::string(deity_info[g].desc[i]) + "\n";
    return d;
}

step_end choose_god() {
    player->pgod = 0;
    player->grace = 0;
    if (player_has_pr1(PR1_NO_GOD)) return step_end::taken;
    u32 gods = cp_ptr->gods | spec_ptr->gods;
    std::vector<int> rows;
    std::vector<std::string> descs;
    for (int g = 0; g < max_gods && g < 32; g++)
        if (gods & (1u << g)) rows.push_back(g), descs.push_back(god_description(g));
    std::vector<birth_menu_entry> entries;
    for (size_t i = 0; i < rows.size(); i++)
        entries.push_back({rows[i] ? deity_info[rows[i]].name : "No God", descs[i].c_str(), false});
    int g = 0;
    step_end end = choose_among(
        rows, entries, god_menu,
        "Choose a god (%c-%c), * for a random choice, = for options, 8/2/4/6 for movement: ", &g);
    if (left(end)) return end;
    player->pgod = byte(g);
    set_grace(starting_piety());
    return end;
}

// The answers given so far, rows 3 to 5 of the frame; a question gone back to takes its own away.
void show_settled(int step) {
    for (int row = 3; row <= 5; row++)
        prt("", row, 9);
    if (step > 0) c_put_str(TERM_L_BLUE, sex_ptr->title, 3, 9);
    if (step > 2)
        c_put_str(TERM_L_BLUE, get_player_race_name(player->prace, player->pracem), 4, 9);
    else if (step > 1)
        c_put_str(TERM_L_BLUE, text_at(rp_name, race_ptr->title), 4, 9);
    if (step > 5) c_put_str(TERM_L_BLUE, text_at(c_name, spec_ptr->title), 5, 9);
}

using choice_step = step_end (*)();
const choice_step choice_steps[] = {choose_sex,   choose_race,      choose_subrace, choose_class_type,
                                    choose_class, choose_specialty, choose_god};

// Asks the questions in turn; going back returns to the last one that asked something. False to start
// over: 'S', or going back from the first question when quick start was offered before it.
bool ask_choices() {
    std::vector<size_t> asked;
    for (size_t step = 0; step < std::size(choice_steps);) {
        show_settled(int(step));
        step_end end = choice_steps[step]();
        if (end == step_end::restart) return false;
        if (end == step_end::back) {
            if (!asked.empty()) {
                step = asked.back();
                asked.pop_back();
            } else if (prev_char.quick_ok) {
                return false;
            } else {
                ring_error_bell();
            }
            continue;
        }
        if (end == step_end::answered) asked.push_back(step);
        step++;
    }
    show_settled(int(std::size(choice_steps)));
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
    return ask_choices();
}

void choose_random_quests(bool quick) {
    clear_from(10);
    if (ironman_rooms || permanent_levels || !module_info("rand_quest"))
        random_quest_count = 0;
    else if (!quick)
        random_quest_count = byte(ask_random_quests());
    else
        random_quest_count = prev_char.quests;
    random_quests_start(random_quest_count);
    player->inside_quest = 0;
    if (module_info("C_quest")) quest_plots_start();
    // A module with neither kind of quest keeps its dumps free of the random quests' line.
    if (module_info("C_quest") || module_info("rand_quest")) quest_random_init(QUEST_RANDOM);
}

} // namespace

void birth_menu_help(const char* context, const char* name) {
    // The names come from the module's data, so they go to the script as arguments, never as script text.
    if (script_has_function("ingame_help"))
        call_lua("ingame_help", "sss", "", "select_context", context, name);
    else
        birth_note("This module has no help for character creation.");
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
