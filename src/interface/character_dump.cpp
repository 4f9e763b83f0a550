// The character dump, written into memory first and put in place whole, so a failed dump leaves the
// previous file as it was.
#include "interface/character_dump.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "foundation/durable_file.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/game_time.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_text.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "game/store_type.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "gamedata/init_tables.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "interface/character_sheet.h"
#include "magic/self_knowledge.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_names.h"
#include "objects/item_labels.h"
#include "objects/object_desc.h"
#include "objects/object_examine.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "player/abilities.h"
#include "player/corruptions.h"
#include "player/derived_helpers.h"
#include "player/fates.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/skills_screen.h"
#include "script/script_ui_helpers.h"

// Puts together the character dump, and also words the player's location for it. dump_body fixes
// the order of the sections, some printed straight from game data and others read back from the
// terminal after display_player has drawn a sheet page, so a dump leaves the screen changed.
// write_character_dump wraps that in the name check, the overwrite question and the final write.
// Stores are reached through town_store, which both the listing and the test for repeats use.
s32 persistent_level_seed = 0;

namespace {

// The day the calendar of every character starts on.
constexpr s32 ADVENTURE_START_TURN = 19468800;

const char* on_off(bool on) {
    return on ? "ON" : "OFF";
}

// The screen row's columns [from, from + width) as text; cells outside the terminal read as blanks.
std::string screen_row(int row, int from, int width) {
    // The text has exactly width characters and is not trimmed; copy_flag_screen relies on that
    // when it compares a row with 40 blanks.
    std::string text(size_t(width), ' ');
    for (int x = 0; x < width; x++) {
        byte a = 0;
        char c = ' ';
        if (Term_peek_cell(from + x, row, &a, &c) == 0) text[size_t(x)] = c;
    }
    return text;
}

// Both ends are included, so 2 to 21 copies 20 rows. The wanted page must already be on the
// terminal.
void copy_sheet_rows(FILE* f, int first, int last) {
    for (int y = first; y <= last; y++)
        std::fprintf(f, "%s\n", screen_row(y, 0, 79).c_str());
}

// A script run with print_hook_file lent to the dump: what it held before is put back however the run
// ends, so script output never goes to the dump's file once the dump is done with it.
template <typename Run> void with_print_hook(FILE* f, Run run) {
    // The old hook file is captured when lent is constructed, so this has to come before the
    // assignment below; the other way round the destructor would put back f, which is closed after
    // the dump.
    struct lend {
        FILE* before = print_hook_file;
        ~lend() { print_hook_file = before; }
    } lent;
    print_hook_file = f;
    run();
}

void dump_options(FILE* f) {
    player_type& p = *player;
    std::fprintf(f, "\n\n  [Miscellaneous information]\n");
    std::fprintf(f, "\n Grv monsters:         %s", on_off(grv_monsters));
    std::fprintf(f, "\n P-like monsters:      %s", on_off(plmr_monsters));
    std::fprintf(f, "\n Lark monsters:        %s", on_off(lark_monsters));
    std::fprintf(f, "\n Maximize mode:        %s", on_off(p.birth_maximize));
    std::fprintf(f, "\n Preserve Mode:        %s", on_off(p.birth_preserve));
    std::fprintf(f, "\n Autoscum:             %s", on_off(auto_scum));
    // always_small_level takes precedence: with it set, the line reads ALWAYS whatever
    // small_levels holds.
    std::fprintf(f, "\n Small Levels:         %s", always_small_level ? "ALWAYS" : on_off(small_levels));
    std::fprintf(f, "\n Arena Levels:         %s", on_off(empty_levels));
    std::fprintf(f, "\n Always unusual rooms: %s", on_off(ironman_rooms));
    std::fprintf(f, "\n Persistent Dungeons:  %s", on_off(persistent_level_seed != 0));
}

void dump_recall_depths(FILE* f) {
    std::fprintf(f, "\n\n Recall Depth:");
    // Dungeon types with no recorded depth are left out. A level counts as 50 feet, so level 12
    // prints as "Level 12 (600')".
    for (int i = 1; d_info && max_dlv && i < max_d_idx; i++) {
        if (!max_dlv[i]) continue;
        std::fprintf(f, "\n        %s: Level %d (%d')", d_name + d_info[i].name, max_dlv[i], max_dlv[i] * 50);
    }
    std::fprintf(f, "\n");
}

void dump_body_and_disguise(FILE* f) {
    player_type& p = *player;
    char body[MONSTER_DESC_SIZE];
    // A body index past the race table falls back to race 0, so the lookup stays inside the array.
    monster_race_desc(body, p.body_monster < max_r_idx ? p.body_monster : 0, 0);
    std::fprintf(f, "\n Your body %s %s.", player_dead ? "was" : "is", body);
    if (p.tim_mimic) {
        // A failed call stores nothing, so the name starts empty.
        const char* name = "";
        if (script_has_function("get_mimic_info"))
            call_lua("get_mimic_info", "(d,s)", "s", p.mimic_form, "name", &name);
        std::fprintf(f, "\n You %s disguised as a %s.", player_dead ? "were" : "are", name ? name : "");
    }
}

void dump_defeated(FILE* f) {
    unsigned long count = 0;
    for (int i = 1; r_info && i < max_r_idx; i++) {
        const monster_race& r = r_info[i];
        // A unique counts once, when its max_num has dropped to 0, and its r_pkills is not looked
        // at; other races add their kill count. Two uniques at 0 plus races with 3 and 4 kills
        // give 2 + 3 + 4 = 9.
        if (r.flags1 & RF1_UNIQUE) {
            if (r.max_num == 0) count++;
        } else if (r.r_pkills > 0) {
            count += unsigned(r.r_pkills);
        }
    }
    if (count == 0)
        std::fprintf(f, "\n You have defeated no enemies yet.");
    else if (count == 1)
        std::fprintf(f, "\n You have defeated one enemy.");
    else
        std::fprintf(f, "\n You have defeated %lu enemies.", count);
}

void dump_misc(FILE* f) {
    dump_options(f);
    dump_recall_depths(f);
    if (noscore) std::fprintf(f, "\n You have done something illegal.");
    if (player_has_pr1(PR1_EXPERIMENTAL) || persistent_level_seed)
        std::fprintf(f, "\n You have done something experimental.");
    if (stupid_monsters) std::fprintf(f, "\n Your opponents are behaving stupidly.");
    dump_body_and_disguise(f);
    if (!player_dead) std::fprintf(f, "\n You are currently %s.", describe_player_location());
    dump_defeated(f);
}

void dump_calendar(FILE* f) {
    // The text is kept in a std::string, so it no longer depends on any buffer used while the line
    // is being formatted.
    std::string start_day = calendar_day_text(bst(BST_DAY, ADVENTURE_START_TURN), wizard, false);
    std::fprintf(f, "\n\n You started your adventure the %s of the %s year of the third age.",
                 start_day.c_str(), ordinal_text(bst(BST_YEAR, ADVENTURE_START_TURN) + 2890));
    std::string today = calendar_day_text(bst(BST_DAY, turn), wizard, false);
    std::fprintf(f, "\n %s the %s of the %s year of the third age.",
                 player_dead ? "You ended your adventure" : "It is currently", today.c_str(),
                 ordinal_text(bst(BST_YEAR, turn) + 2890));
    // The length comes from the turns elapsed since the start, not from the two dates printed
    // above. Only exactly 1 drops the plural, so 0 gives "0 days".
    long days = bst(BST_DAY, turn - ADVENTURE_START_TURN);
    std::fprintf(f,
                 player_dead ? "\n Your adventure lasted %ld day%s."
                             : "\n You have been adventuring for %ld day%s.",
                 days, days == 1 ? "" : "s");
}

// The copying reads the terminal, so each page must be drawn right before its copy. Page 2 adds
// the heading row, page 3 keeps unmarked rows too, and pages 4 and 5 keep marked rows only.
void dump_flag_pages(FILE* f) {
    display_player(2);
    copy_flag_screen(f, false, true);
    display_player(3);
    copy_flag_screen(f, true, false);
    display_player(4);
    copy_flag_screen(f, false, false);
    display_player(5);
    copy_flag_screen(f, false, false);
}

// Lets the caller leave out the heading when no fate is both present and known.
bool any_known_fate() {
    for (const fate_type& fate : fates)
        if (fate.kind && fate.know) return true;
    return false;
}

void dump_powers_and_fates(FILE* f, bool full) {
    // A full dump replaces the four flag pages with the self-knowledge text; the sections after it
    // are the same either way.
    if (full)
        self_knowledge(f);
    else
        dump_flag_pages(f);
    if (has_any_corruption()) {
        std::fprintf(f, "\n Corruption list:\n");
        dump_corruptions(f, false);
    }
    dump_skills(f);
    dump_abilities(f);
    player_type& p = *player;
    if (p.companion_killed == 1)
        std::fprintf(f, "\n One of your companion(s) has been killed.");
    else if (p.companion_killed > 1)
        std::fprintf(f, "\n %d of your companions have been killed.", p.companion_killed);
    if (any_known_fate()) {
        std::fprintf(f, "\n\n  [Fates]\n\n");
        dump_fates(f);
    }
}

void dump_objects(FILE* f, bool full) {
    player_type& p = *player;
    bool worn = false;
    // One occupied slot is enough for the equipment section to appear; without any, its heading is
    // left out too.
    for (int i = INVEN_WIELD; i <= INVEN_TOOL; i++)
        if (p.inventory_real[i].k_idx) worn = true;
    if (worn) {
        std::fprintf(f, "  [Character Equipment]\n\n");
        for (int i = INVEN_WIELD; i <= INVEN_TOOL; i++)
            if (p.body_slots[i - INVEN_WIELD])
                dump_item_line(f, index_to_label(i), &p.inventory_real[i], full);
        std::fprintf(f, "\n\n");
    }
    std::fprintf(f, "  [Character Inventory]\n\n");
    // Slots are not tested for being empty, so each of the INVEN_PACK slots gets a line with its
    // letter.
    for (int i = 0; i < INVEN_PACK; i++)
        dump_item_line(f, index_to_label(i), &p.inventory_real[i], full);
    std::fprintf(f, "\n\n");
}

// The store of that index in the town the feature leads to; null when the feature leads to no town,
// the town's stores were never made, or the town has no store of that index.
store_type* town_store(int wf_idx, int store) {
    if (!wf_info || wf_idx < 0 || wf_idx >= max_wf_idx || !town_info) return nullptr;
    int town = wf_info[wf_idx].entrance;
    // An entrance of 0 means none, and dungeon entrances are stored as 1000 plus the dungeon type.
    // The upper bound turns those away as long as max_towns is not above 1000, and keeps the index
    // inside town_info.
    if (town <= 0 || town >= max_towns) return nullptr;
    const town_type& t = town_info[town];
    if (!t.store || store < 0 || store >= t.numstores) return nullptr;
    // The pointer leads into the town's own array, so two features of the same town give the same
    // address, which is what dump_store_once compares.
    return &t.store[store];
}

void dump_stores(FILE* f, bool full) {
    std::vector<const store_type*> written;
    for (int store : {DUMP_STORE_HOME, DUMP_STORE_MUSEUM}) {
        for (int i = 0; wf_info && i < max_wf_idx; i++) {
            // Several wilderness features may lead to one town, so the walk goes by feature and
            // the next test drops a store already handled.
            if (wf_info[i].feat != FEAT_TOWN || !town_store(i, store)) continue;
            if (dump_store_once(written, i, store)) dump_store_inventory(f, i, store, full);
        }
        written.clear();
    }
}

void dump_body(FILE* f, byte full) {
    std::fprintf(f, "  [%s %ld.%ld.%ld%s Character Dump]\n\n", game_module ? game_module : "",
                 long(module_version[0]), long(module_version[1]), long(module_version[2]), "");
    // Page 0 supplies the main sheet and page 1 only rows 15 to 19; each must be on screen before
    // its rows are copied.
    display_player(0);
    copy_sheet_rows(f, 2, 21);
    display_player(1);
    copy_sheet_rows(f, 15, 19);
    if (script_has_function("patchs_list")) with_print_hook(f, [] { exec_lua("patchs_list()"); });
    dump_misc(f);
    // Scripts on this hook print through print_hook_file, so their output lands at this point of
    // the dump.
    with_print_hook(f, [] { process_hooks(HOOK_CHAR_DUMP, "()"); });
    dump_calendar(f);
    std::fprintf(f, "\n\n");
    dump_powers_and_fates(f, full);
    std::fprintf(f, "\n\n");
    // The indent applies to the item descriptions of the two sections below and matches the four
    // spaces dump_item_line writes itself. It is a shared global, so it goes back to 0 afterwards.
    text_out_indent = 4;
    dump_objects(f, full);
    dump_stores(f, full);
    text_out_indent = 0;
}

bool has_control_character(const char* name) {
    for (const char* s = name; *s; s++)
        if (static_cast<unsigned char>(*s) < 32 || *s == 127) return true;
    return false;
}

bool file_exists(const char* path) {
    FILE* f = std::fopen(path, "r");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Returns the error code so that a caller can report and leave in one statement.
int dump_failed() {
    msg_print("Character dump failed!");
    msg_print(nullptr);
    return -1;
}

} // namespace

int write_character_dump(const char* name, byte full) {
    if (!name || !name[0] || has_control_character(name)) return dump_failed();
    char path[1024];
    path_build(path, sizeof(path), OSTVALE_DIR_USER, name);
    if (file_exists(path)) {
        char question[1100];
        format_into(question, sizeof(question), "Replace existing file %s? ", path);
        // Declining to replace the file ends like any other failure, with the message and -1,
        // before anything has been composed.
        if (!get_check(question)) return dump_failed();
    }
    char* image = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&image, &size);
    if (!f) return dump_failed();
    dump_body(f, full);
    // The stream sets image and size for good only when it is flushed or closed, so fclose has to
    // come first. If it fails, the && skips the write and the existing file is not touched.
    bool written = std::fclose(f) == 0 && durable_write_file(path, image, size, 0644) == 0;
    // The buffer of open_memstream belongs to the caller once the stream is closed, and is
    // released whether or not the write succeeded.
    std::free(image);
    if (!written) return dump_failed();
    msg_print("Character dump successful.");
    msg_print(nullptr);
    return 0;
}

void dump_file_prompt(const char* lead, char* out, size_t size) {
    // Starts empty so that, without the script function, the plain form is used: the lead
    // "Filename" gives "Filename: ".
    const char* site = "";
    if (script_has_function("get_module_info"))
        call_lua("get_module_info", "(s,d)", "s", "dump_site", 0, &site);
    // The registry answers 0 for a key the module leaves out.
    if (!site || !site[0] || std::strcmp(site, "0") == 0)
        format_into(out, size, "%s: ", lead);
    else
        format_into(out, size, "%s (you may post it on %s): ", lead, site);
}

void character_dump_prompt(char* out, size_t size) {
    dump_file_prompt("Filename", out, size);
}

// The sheet writes a row's name in 10 columns and ':' in the 11th; its marks start right after, so the
// first mark (the first shown slot) is the 12th character.
bool line_has_mark(const char* line) {
    // Keeps line + 11 within the string; at a length of exactly 11 it points at the terminator and
    // the loop finds nothing.
    if (std::strlen(line) < 11) return false;
    for (const char* s = line + 11; *s; s++)
        if (*s == '+' || *s == '*' || (*s >= '1' && *s <= '9')) return true;
    return false;
}

void copy_flag_screen(FILE* file, bool all_rows, bool with_heading) {
    static const std::string blank(40, ' ');
    // The page is two columns of 40: the left half is written out from top to bottom, then the
    // right half below it.
    for (int half = 0; half < 2; half++) {
        bool heading = with_heading && half == 0;
        for (int y = heading ? 3 : 4; y <= 22; y++) {
            std::string row = screen_row(y, half * 40, 40);
            // Wholly blank rows are dropped even when all_rows is set.
            if (row == blank) continue;
            if ((heading && y == 3) || all_rows || line_has_mark(row.c_str()))
                std::fprintf(file, "        %s\n", row.c_str());
        }
    }
}

void dump_item_line(FILE* file, char label, object_type* o_ptr, bool full) {
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o_ptr, 1, 3);
    std::fprintf(file, "%c%s %s\n", label, ")", name);
    // Only an item with IDENT_MENTAL gets a description; full does not lift this, it only lifts
    // the test for special items further down.
    if (!(o_ptr->ident & IDENT_MENTAL)) return;
    // The kind is looked up only for an index inside k_info, and stays null otherwise, so the flag
    // test below has to check it first.
    const object_kind* kind =
        (k_info && o_ptr->k_idx > 0 && o_ptr->k_idx < max_k_idx) ? &k_info[o_ptr->k_idx] : nullptr;
    bool special = o_ptr->tval == TV_RANDART || o_ptr->name1 || o_ptr->art_name ||
                   (kind && (kind->flags3 & TR3_NORM_ART)) || o_ptr->name2 || o_ptr->name2b ||
                   o_ptr->tval == TV_RING || o_ptr->tval == TV_AMULET;
    if (!special && !full) return;
    std::fprintf(file, "    ");
    // The file hook indents only lines it starts itself: this one is already indented.
    text_out_file_column = 4;
    object_out_desc(o_ptr, file, true, true);
    std::fprintf(file, "\n");
}

void dump_store_inventory(FILE* file, int wf_idx, int store, bool full) {
    store_type* st = town_store(wf_idx, store);
    if (!st || !st->stock || st->stock_count == 0) return;
    // A store index without a record still gets its list, under an empty name.
    const char* store_name = (st_info && store < max_st_idx) ? st_name + st_info[store].name : "";
    std::fprintf(file, "  [%s Inventory - %s]\n\n", store_name, wf_name + wf_info[wf_idx].name);
    // Takes the smaller of the two numbers, so a count above the allocated size cannot lead past
    // the stock array.
    int count = st->stock_count < st->stock_size ? st->stock_count : st->stock_size;
    for (int i = 0; i < count; i++)
        dump_item_line(file, char('a' + i), &st->stock[i], full);
    std::fprintf(file, "\n\n");
}

bool dump_store_once(std::vector<const store_type*>& written, int wf_idx, int store) {
    const store_type* st = town_store(wf_idx, store);
    // Stores are compared by address, not by content. The caller has already made sure that the
    // store exists; a null would be recorded like any other entry.
    for (const store_type* seen : written)
        if (seen == st) return false;
    written.push_back(st);
    return true;
}

namespace {

const char* wf_name_of(int f) {
    return (wf_info && f >= 0 && f < max_wf_idx) ? wf_name + wf_info[f].name : "";
}

const char* wf_text_of(int f) {
    return (wf_info && f >= 0 && f < max_wf_idx) ? wf_text + wf_info[f].text : "";
}

bool wild_cell_inside(int y, int x) {
    // The null test comes first, so callers may index wild_map whenever this answers true.
    return wild_map && y >= 0 && x >= 0 && y < max_wild_y && x < max_wild_x;
}

// The nearest feature with an entrance whose cell the player knows; -1 when there is none. The first of
// equal distances wins.
int nearest_known_entrance(int y, int x) {
    int best = -1, best_distance = 0;
    for (int i = 0; wf_info && i < max_wf_idx; i++) {
        const wilderness_type_info& w = wf_info[i];
        // The position is tested before the known flag, because the next line indexes the map with
        // it.
        if (!w.entrance || !wild_cell_inside(w.entrance_y, w.entrance_x)) continue;
        if (!wild_map[w.entrance_y][w.entrance_x].known) continue;
        int d = distance(y, x, w.entrance_y, w.entrance_x);
        if (best < 0 || d < best_distance) best = i, best_distance = d;
    }
    return best;
}

// "north", "south" or nothing for the offset along one axis, when it is not much smaller than the other.
const char* compass_word(int along, int across, const char* positive, const char* negative) {
    // An axis is named only if its offset is at least 31/81, about 0.38, of the other. With 10
    // cells north and 3 east, 3 * 81 = 243 is below 10 * 31 = 310, so only "north" remains; with 4
    // east, 324 passes and gives "northeast".
    if (std::abs(along) * 81 < std::abs(across) * 31) return "";
    return along > 0 ? positive : negative;
}

void describe_in_wilderness(char* out, size_t size, int f, int y, int x) {
    int near = nearest_known_entrance(y, x);
    // Feature 0 is treated like no find at all, so the text then names just the terrain.
    if (near <= 0) {
        format_into(out, size, "in %s", wf_text_of(f));
        return;
    }
    const wilderness_type_info& w = wf_info[near];
    // Standing on the entrance itself has to be handled first: with both offsets 0, compass_word
    // would answer "north" and "west".
    if (w.entrance_y == y && w.entrance_x == x) {
        format_into(out, size, "near %s", wf_name_of(near));
        return;
    }
    // Offsets run from the entrance to the player, and y grows southwards. A player at y 10, x 14
    // and an entrance at y 20, x 10 give dy = -10 and dx = 4, so the player is northeast of it.
    int dx = x - w.entrance_x, dy = y - w.entrance_y;
    format_into(out, size, "in %s %s%s of %s", wf_text_of(f), compass_word(dy, dx, "south", "north"),
                compass_word(dx, dy, "east", "west"), wf_name_of(near));
}

} // namespace

const char* describe_player_location() {
    // The buffer is shared by all calls: the result holds only until the next one, and a caller
    // that needs it longer must copy it.
    static char text[512];
    player_type& p = *player;
    // In wild_mode the player's own coordinates are the position on the wilderness map; otherwise
    // that position is kept in the wilderness fields.
    int y = p.wild_mode ? p.py : p.wilderness_y;
    int x = p.wild_mode ? p.px : p.wilderness_x;
    int f = wild_cell_inside(y, x) ? wild_map[y][x].feat : 0;
    if (current_dungeon_idx && dun_level > 0)
        format_into(text, sizeof(text), "on level %d of %s", dun_level,
                    (d_info && current_dungeon_idx < max_d_idx) ? d_name + d_info[current_dungeon_idx].name
                                                                : "");
    else if (wf_info && f >= 0 && f < max_wf_idx && wf_info[f].terrain_idx == 1)
        format_into(text, sizeof(text), "in the town of %s", wf_name_of(f));
    else if (wf_info && f >= 0 && f < max_wf_idx && wf_info[f].entrance)
        format_into(text, sizeof(text), "near %s", wf_name_of(f));
    else
        describe_in_wilderness(text, sizeof(text), f, y, x);
    size_t n = std::strlen(text);
    // An empty name or text leaves a space at the end, as in "in ", which is cut here because
    // dump_misc puts a full stop right after the text.
    while (n > 0 && text[n - 1] == ' ')
        text[--n] = '\0';
    return text;
}
