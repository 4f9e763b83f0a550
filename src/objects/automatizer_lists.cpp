// The automatizer's lists: the scripts' rule names, the clause type chooser and the scrolling of a list.
#include <algorithm>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/menus.h"
#include "foundation/script_host.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "objects/automatizer.h"

const char* const automatizer_rule_types[AUTOMATIZER_RULE_TYPES + 1] = {
    "and",  "or",   "not",  "name",    "contain", "inscribed", "discount", "symbol",  "state",   "status",
    "tval", "sval", "race", "subrace", "class",   "level",     "skill",    "ability", "comment", "",
};

// The scripts' count is outside input: a broken one must not make the editor ask for ever.
#define AUTOMATIZER_RULES_SHOWN_MAX 1000

std::vector<std::string> automatizer_rule_names() {
    std::vector<std::string> names;
    const int count = std::min<s32>(exec_lua("return __rules_max"), AUTOMATIZER_RULES_SHOWN_MAX);
    for (int i = 0; i < count; i++)
        names.emplace_back(string_exec_lua(format_shared("return __rules[%d].table.args.name", i)));
    return names;
}

void automatizer_scroll_list(int* first, int* current, int count, int height) {
    if (*current < 0) {
        *current = count - 1;
        *first = std::max(0, count - height + 2);
    }
    if (*current < *first) *first = *current;
    if (*current >= count) {
        *current = 0;
        *first = 0;
    }
    if (*current >= height + *first - 2) *first += 1;
}

namespace {

void draw_rule_type(int selected, int first, int w, int h) {
    Term_clear();
    show_list_box(0, 0, h - 1, 15, "Rule types", automatizer_rule_types, AUTOMATIZER_RULE_TYPES, first,
                  selected, TERM_L_GREEN);
    const char* type = automatizer_rule_types[selected];
    exec_lua(format_shared("auto_aux:display_desc('%s')", type));
    c_prt(TERM_YELLOW, "Example:", 5, 17);
    exec_lua(format_shared(
        "xml.write_out_y = 6; xml.write_out_x = 16; xml.write_out_h = %d; xml.write_out_w = %d; "
        "xml.write_y = 0; xml.write_x = 0; "
        "xml:display_xml(auto_aux.types_desc['%s'][2][1], '')",
        h - 8, w - 17, type));
}

} // namespace

int automatizer_choose_rule_type() {
    int selected = 0, first = 0;
    for (;;) {
        int w = 0, h = 0;
        Term_get_size(&w, &h);
        draw_rule_type(selected, first, w, h);
        const char key = inkey();
        if (key == '\r' || key == '\n') return selected;
        if (key == KEY_ESCAPE) return -1;
        // The box shows h - 2 types from the first: the selection stays among them, the last type at
        // the bottom after a wrap.
        if (key == '8' && --selected < 0) {
            selected = AUTOMATIZER_RULE_TYPES - 1;
            first = std::max(0, AUTOMATIZER_RULE_TYPES - (h - 2));
        }
        if (key == '8' && selected < first) first = selected;
        if (key == '2' && ++selected >= AUTOMATIZER_RULE_TYPES) selected = first = 0;
        if (key == '2' && selected >= first + h - 2) first += 1;
    }
}
