// The rule editor: the rule list and the clause tree of the current rule, drawn and edited by the
// scripts' auto_aux and xml objects; the engine only draws the frame and forwards keys.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/durable_file.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/menus.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "gamedata/file_paths.h"
#include "interface/file_viewer.h"
#include "objects/automatizer.h"
#include "script/script_ui_helpers.h"

namespace {

// Both lengths leave out the terminating null, so the buffers are declared one larger.
#define RULE_NAME_LEN 15
#define RULE_FILE_NAME_LEN 30

// The state of one editor session. draw_editor refreshes count, w and h before each key is read,
// and the key handlers rely on those values.
struct rule_editor {
    int current = 0;
    int first = 0;
    int count = 0;
    // Chooses which handler gets the next key: the clause tree when true, the rule list when
    // false.
    bool clause_pane = false;
    int w = 0, h = 0;
};

// Calls auto_aux:method(index, texts...): typed texts reach the script as plain string arguments, so
// quotes or backslashes in them cannot change the call.
void aux_call(const char* method, int index, std::initializer_list<const char*> texts) {
    lua_State* L = script_host_state();
    script_stack_guard guard(L);
    lua_getglobal(L, "auto_aux");
    if (!lua_istable(L, -1)) return;
    lua_getfield(L, -1, method);
    if (!lua_isfunction(L, -1)) return;
    // The stack holds the table and then the function. The swap puts the function below the table,
    // which becomes the method's self argument.
    lua_insert(L, -2);
    lua_pushinteger(L, index);
    for (const char* t : texts)
        lua_pushstring(L, t);
    // The 2 stands for self and the index. new_rule passes three texts, so its call has five
    // arguments.
    script_pcall(L, 2 + int(texts.size()), 0);
}

// Passes the selected index to the scripts; needed whenever current is set, as the scripts do not
// see this struct.
void adjust_current(const rule_editor& e) {
    exec_lua(format_shared("auto_aux:adjust_current(%d)", e.current));
}

// Fills the bottom three rows from column 17: rows 21 to 23 on a screen of 24.
void help_lines(const rule_editor& e, const char* const lines[3]) {
    for (int i = 0; i < 3; i++)
        display_message(17, e.h - 3 + i, e.w - 17, TERM_WHITE, lines[i]);
}

void draw_editor(rule_editor& e) {
    // Read again on each draw, so a resized terminal is taken up at the next key.
    Term_get_size(&e.w, &e.h);
    Term_clear();
    const std::vector<std::string> names = automatizer_rule_names();
    e.count = int(names.size());
    // These pointers lead into the strings of names, which must stay unchanged until the list box
    // is drawn.
    std::vector<const char*> list;
    for (const std::string& n : names)
        list.push_back(n.c_str());
    show_list_box(0, 0, e.h - 1, 15, "Rules", list.data(), e.count, e.first, e.current,
                  e.clause_pane ? TERM_GREEN : TERM_L_GREEN);
    draw_frame_box(0, 15, e.h - 4, e.w - 16);
    static const char* const list_help[3] = {
        "#Bup#W/#Bdown#W to scroll, #Btab#W to switch to the rule window",
        "#Bu#W/#Bd#W to move rules, #Bn#Wew rule, #Br#Wename rule, #Bs#Wave rules",
        "#Rk#W to #rdisable#W the automatizer, #G?#W for Automatizer help"};
    static const char* const clause_help[3] = {
        "#Bup#W/#Bdown#W/#Bleft#W/#Bright#W to navitage rule, #B9#W/#B3#W/#B7#W/#B1#W to scroll",
        "#Btab#W for switch, #Ba#Wdd clause, #Bd#Welete clause/rule",
        "#Bx#W to toggle english/xml, #G?#W for Automatizer help"};
    // In Lua "not nil" is true. The flag is set before display_xml runs below, so the tree is
    // drawn for the pane that has the keys.
    exec_lua(e.clause_pane ? "xml.write_active = not nil" : "xml.write_active = nil");
    help_lines(e, e.clause_pane ? clause_help : list_help);
    // With no rules, __rules[current] would have no table to index. On a screen of 80 by 24 the
    // tree gets 63 columns and 19 rows.
    if (e.count > 0)
        exec_lua(format_shared(
            "xml.write_out_y = 1; xml.write_out_x = 16; xml.write_out_h = %d; xml.write_out_w = "
            "%d; xml.write_y = 0; xml.write_x = 0; xml:display_xml(__rules[%d].table, '')",
            e.h - 5, e.w - 17, e.current));
}

void show_help() {
    screen_save();
    show_file("automat.txt", "Automatizer help", 0, 0);
    screen_load();
}

// Accepts an index one step outside the list: with 5 rules, -1 becomes 4 and 5 becomes 0. The wrap
// must come before adjust_current, so that the scripts get an index within the list.
void select_rule(rule_editor& e, int current) {
    e.current = current;
    automatizer_scroll_list(&e.first, &e.current, e.count, e.h);
    adjust_current(e);
}

// Giving up the name cancels the whole command, but at the second question any key other than the
// three handled kinds, Escape included, still makes a "nothing" rule. The list and its count catch
// up at the next draw.
void new_rule(rule_editor& e) {
    char name[RULE_NAME_LEN + 1] = "No name";
    if (!ask_in_box("Name?", e.h / 2, e.w / 2, name, RULE_NAME_LEN)) return;
    const char* kind = "nothing";
    switch (show_message_box("[D]estroy, [P]ickup, [I]nscribe, [N]othing rule?", e.h / 2, e.w / 2)) {
    case 'd':
    case 'D':
        kind = "destroy";
        break;
    case 'p':
    case 'P':
        kind = "pickup";
        break;
    case 'i':
    case 'I':
        kind = "inscribe";
        break;
    default:
        break;
    }
    aux_call("new_rule", e.current, {name, kind, ""});
    adjust_current(e);
    e.clause_pane = true;
}

// Needs at least one rule, which list_pane_key checks. The present name is copied into a local
// buffer for the player to edit, and the scripts change nothing until aux_call hands it back.
void rename_rule(rule_editor& e) {
    char name[RULE_NAME_LEN + 1];
    format_into(name, sizeof name, "%s",
                string_exec_lua(format_shared("return __rules[%d].table.args.name", e.current)));
    if (ask_in_box("New name?", e.h / 2, e.w / 2, name, RULE_NAME_LEN))
        aux_call("rename_rule", e.current, {name});
}

// Waits for a key because the next draw clears the screen. The notes are padded to 27 characters,
// the width of the overwrite question, so that they cover it when printed on the same spot.
void save_note(const rule_editor& e, const char* text) {
    c_put_str(TERM_WHITE, text, e.h / 2, e.w / 2 - 14);
    inkey();
}

// A bare file name: the rules are written in the user folder and nowhere else.
bool rule_file_name_ok(const char* name) {
    // "automat.atm" passes; an empty name, "a/b" and "a..b" do not.
    return name[0] && !std::strpbrk(name, "/\\") && !std::strstr(name, "..");
}

// The scripts' rule file text, written through print_hook into a scratch file; false when none could be made.
bool ruleset_text(std::string* out) {
    char scratch[1024];
    if (temp_file_name(scratch, sizeof scratch) < 0) return false;
    FILE* f = text_file_open(scratch, "w");
    if (!f) {
        file_delete(scratch);
        return false;
    }
    // The previous hook file is put back before the scratch file is closed, so print_hook is never
    // left pointing at a closed file.
    FILE* held = print_hook_file;
    print_hook_file = f;
    exec_lua("auto_aux:save_ruleset()");
    print_hook_file = held;
    text_file_close(f);
    f = text_file_open(scratch, "r");
    // Null here means the scratch file could not be reopened. It is deleted either way, and the
    // result tells the caller.
    if (f) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            out->append(buf, n);
        text_file_close(f);
    }
    file_delete(scratch);
    return f != nullptr;
}

void save_rules(const rule_editor& e) {
    char name[RULE_FILE_NAME_LEN + 1] = "automat.atm";
    if (!ask_in_box("Save name?", e.h / 2, e.w / 2, name, RULE_FILE_NAME_LEN)) return;
    char path[1024];
    if (!rule_file_name_ok(name) || path_build(path, sizeof path, OSTVALE_DIR_USER, name) != 0) {
        save_note(e, "Saving rules failed!       ");
        return;
    }
    // Opening for reading serves only as a test that the file exists. Any answer but y or Y leaves
    // it untouched and returns without a note.
    if (FILE* existing = std::fopen(path, "r")) {
        std::fclose(existing);
        c_put_str(TERM_WHITE, "File exists, continue?[y/n]", e.h / 2, e.w / 2 - 14);
        const char key = inkey();
        if (key != 'y' && key != 'Y') return;
    }
    std::string text;
    // The whole text is collected before the target is written, so a failure to produce it leaves
    // an existing rules file as it was.
    if (!ruleset_text(&text) || durable_write_file(path, text.data(), text.size(), 0644) != 0) {
        save_note(e, "Saving rules failed!       ");
        return;
    }
    save_note(e, "Saved rules in file        ");
}

// A key of the rule list; true when the editor must close.
bool list_pane_key(rule_editor& e, char key) {
    // Guards the commands that index the current rule. Making a rule, saving, help and the display
    // switch also work on an empty list.
    const bool rules = e.count > 0;
    switch (key) {
    case '?':
        show_help();
        break;
    case '8':
        if (rules) select_rule(e, e.current - 1);
        break;
    case '2':
        if (rules) select_rule(e, e.current + 1);
        break;
    case 'u':
        // The script returns the index to select after the move, and select_rule wraps it, scrolls
        // to it and reports it back.
        if (rules) select_rule(e, exec_lua(format_shared("return auto_aux:move_up(%d)", e.current)));
        break;
    case 'd':
        if (rules) select_rule(e, exec_lua(format_shared("return auto_aux:move_down(%d)", e.current)));
        break;
    case 'n':
        new_rule(e);
        break;
    case 'r':
        if (rules) rename_rule(e);
        break;
    case 's':
        save_rules(e);
        break;
    // Switches the automatizer off and closes the editor; the next visit asks whether to enable it
    // again.
    case 'k':
        automatizer_enabled = FALSE;
        return true;
    case '\t':
        if (rules) e.clause_pane = true;
        break;
    case 'x':
        exec_lua("xml.display_english = not xml.display_english");
        break;
    default:
        break;
    }
    return false;
}

void delete_clause(rule_editor& e) {
    if (e.count <= 0) return;
    // The script's answer decides what follows: -1 returns the keys to the rule list, another
    // index moves the selection there, and the current index leaves everything in place.
    const int r = exec_lua(format_shared("return auto_aux:del_self(%d)", e.current));
    if (r == -1)
        e.clause_pane = false;
    else if (r >= 0 && r != e.current)
        select_rule(e, r);
}

// Keys whose script call needs no argument are looked up in the table and return at once; the
// switch handles those that need the selection, a prompt or a change of pane.
void clause_pane_key(rule_editor& e, char key) {
    static const struct {
        char key;
        const char* script;
    } moves[] = {
        {.key = '8', .script = "auto_aux:go_up()"},
        {.key = '2', .script = "auto_aux:go_down()"},
        {.key = '6', .script = "auto_aux:go_right()"},
        {.key = '9', .script = "auto_aux:scroll_up()"},
        {.key = '3', .script = "auto_aux:scroll_down()"},
        {.key = '7', .script = "auto_aux:scroll_left()"},
        {.key = '1', .script = "auto_aux:scroll_right()"},
        {.key = 'x', .script = "xml.display_english = not xml.display_english"},
    };
    for (const auto& m : moves)
        if (m.key == key) {
            exec_lua(m.script);
            return;
        }
    switch (key) {
    case '4':
        exec_lua(format_shared("auto_aux:go_left(%d)", e.current));
        break;
    case 'a': {
        const int type = automatizer_choose_rule_type();
        // The type comes from the engine's fixed word list, which holds no quotes, so it can be
        // pasted into the script text. Escape in the chooser gives -1 and adds nothing.
        if (type >= 0) exec_lua(format_shared("auto_aux:add_child('%s')", automatizer_rule_types[type]));
        break;
    }
    case 'd':
        delete_clause(e);
        break;
    case '?':
        show_help();
        break;
    case '\t':
        e.clause_pane = false;
        break;
    default:
        break;
    }
}

} // namespace

void do_cmd_automatizer() {
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    if (!automatizer_enabled) {
        // Only a lower-case y enables it. Any other answer leaves before the screen is saved, so
        // there is nothing to restore.
        if (show_message_box("Automatizer is currently disabled, enable it? (y/n)", h / 2, w / 2) != 'y')
            return;
        automatizer_enabled = TRUE;
    }
    screen_save();
    rule_editor e;
    // Gives the scripts the starting selection, rule 0, before the first draw.
    adjust_current(e);
    for (;;) {
        draw_editor(e);
        const char key = inkey();
        // Escape closes the editor from either pane; Tab is the key that goes back from the
        // clauses to the list.
        if (key == KEY_ESCAPE) break;
        if (e.clause_pane)
            clause_pane_key(e, key);
        else if (list_pane_key(e, key))
            break;
    }
    // Both ways out of the loop, Escape and disabling, come through here, so the scripts
    // regenerate the rule set after the edits and the saved screen is restored.
    exec_lua("auto_aux.regen_ruleset()");
    screen_load();
}
