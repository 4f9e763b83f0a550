// The debug object tools that make objects: from the kind menu, by kind number, by artifact number.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cave/level_state.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/object_info.h"
#include "interface/debug_commands.h"
#include "interface/debug_full_screen.h"
#include "interface/debug_objects.h"
#include "objects/floor.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "player/player_type.h"

// The most objects one count makes from the kind menu.
#define WIZ_CREATE_MAX 99

const wiz_tval_row wiz_tvals[WIZ_TVAL_ROWS] = {
    {.tval = TV_SWORD, .name = "Sword"},
    {.tval = TV_POLEARM, .name = "Polearm"},
    {.tval = TV_HAFTED, .name = "Hafted Weapon"},
    {.tval = TV_AXE, .name = "Axe"},
    {.tval = TV_BOW, .name = "Bow"},
    {.tval = TV_BOOMERANG, .name = "Boomerang"},
    {.tval = TV_ARROW, .name = "Arrows"},
    {.tval = TV_BOLT, .name = "Bolts"},
    {.tval = TV_SHOT, .name = "Shots"},
    {.tval = TV_SHIELD, .name = "Shield"},
    {.tval = TV_CROWN, .name = "Crown"},
    {.tval = TV_HELM, .name = "Helm"},
    {.tval = TV_GLOVES, .name = "Gloves"},
    {.tval = TV_BOOTS, .name = "Boots"},
    {.tval = TV_CLOAK, .name = "Cloak"},
    {.tval = TV_DRAG_ARMOR, .name = "Dragon Scale Mail"},
    {.tval = TV_HARD_ARMOR, .name = "Hard Armor"},
    {.tval = TV_SOFT_ARMOR, .name = "Soft Armor"},
    {.tval = TV_RING, .name = "Ring"},
    {.tval = TV_AMULET, .name = "Amulet"},
    {.tval = TV_LITE, .name = "Lite"},
    {.tval = TV_POTION, .name = "Potion"},
    {.tval = TV_POTION2, .name = "Potion"},
    {.tval = TV_SCROLL, .name = "Scroll"},
    {.tval = TV_WAND, .name = "Wand"},
    {.tval = TV_STAFF, .name = "Staff"},
    {.tval = TV_ROD_MAIN, .name = "Rod"},
    {.tval = TV_ROD, .name = "Rod Tip"},
    {.tval = TV_BOOK, .name = "Schools Spellbook"},
    {.tval = TV_SYMBIOTIC_BOOK, .name = "Symbiotic Spellbook"},
    {.tval = TV_DRUID_BOOK, .name = "Elemental Stone"},
    {.tval = TV_MUSIC_BOOK, .name = "Music Book"},
    {.tval = TV_DAEMON_BOOK, .name = "Daemon Book"},
    {.tval = TV_SPIKE, .name = "Spikes"},
    {.tval = TV_DIGGING, .name = "Digger"},
    {.tval = TV_CHEST, .name = "Chest"},
    {.tval = TV_FOOD, .name = "Food"},
    {.tval = TV_FLASK, .name = "Flask"},
    {.tval = TV_MSTAFF, .name = "Mage Staff"},
    {.tval = TV_BATERIE, .name = "Essence"},
    {.tval = TV_PARCHMENT, .name = "Parchment"},
    {.tval = TV_INSTRUMENT, .name = "Musical Instrument"},
    {.tval = TV_RUNE1, .name = "Rune 1"},
    {.tval = TV_RUNE2, .name = "Rune 2"},
    {.tval = TV_JUNK, .name = "Junk"},
    {.tval = TV_TRAPKIT, .name = "Trapping Kit"},
};

// Up to 60 entries fit a menu page.
#define WIZ_MENU_MAX 60

void wiz_menu_entry(const char* text, int i) {
    static const char first_label[3] = {'a', 'A', '0'};
    const size_t len = std::strlen(text);
    char line[40];
    format_into(line, sizeof line, "[%c] %s", char(first_label[i / 20] + i % 20),
                len > 24 ? text + len - 24 : text);
    prt(line, i % 20 + 2, (i / 20) * 30);
}

void wiz_kind_name(char* buffer, int k_idx) {
    const object_kind* k = kind_at(k_idx);
    const char* name = k ? k_name + k->name : "";
    while (*name == ' ' || *name == '&')
        name++;
    size_t n = 0;
    for (; *name && n + 1 < 80; name++)
        if (*name != '~') buffer[n++] = *name;
    buffer[n] = '\0';
}

// The entry a menu key picks (a-t, A-T, then the 17 keys from '0'), or -1.
static int wiz_menu_pick(const char* prompt) {
    char key = 0;
    if (!prompt_for_key(prompt, &key)) return -1;
    if (key >= 'a' && key <= 't') return key - 'a';
    if (key >= 'A' && key <= 'T') return key - 'A' + 20;
    if (key >= '0' && key < '0' + 17) return key - '0' + 40;
    return -1;
}

int wiz_choose_kind() {
    Term_clear();
    for (int i = 0; i < WIZ_TVAL_ROWS; i++)
        wiz_menu_entry(wiz_tvals[i].name, i);
    const int row = wiz_menu_pick("Get what type of object? ");
    if (row < 0 || row >= WIZ_TVAL_ROWS) return 0;
    Term_clear();
    int kinds[WIZ_MENU_MAX];
    int count = 0;
    for (int k = 1; k < max_k_idx && count < WIZ_MENU_MAX; k++) {
        if (k_info[k].tval != wiz_tvals[row].tval || (k_info[k].flags3 & TR3_INSTA_ART)) continue;
        char name[80];
        wiz_kind_name(name, k);
        wiz_menu_entry(name, count);
        kinds[count++] = k;
    }
    char prompt[60];
    format_into(prompt, sizeof prompt, "What Kind of %s? ", wiz_tvals[row].name);
    const int pick = wiz_menu_pick(prompt);
    return pick >= 0 && pick < count ? kinds[pick] : 0;
}

static void wiz_make_kind(int k_idx) {
    object_type made{};
    object_prep(&made, k_idx);
    apply_magic(&made, dun_level, false, false, false);
    drop_near(&made, -1, player->py, player->px);
    msg_print("Allocated.");
}

// The count typed before the command makes that many, each drawn anew; more could not lie about the
// player anyway.
void wiz_create_item(int count) {
    int k_idx = 0;
    {
        wiz_full_screen screen;
        k_idx = wiz_choose_kind();
    }
    if (!k_idx) return;
    for (int i = 0, n = std::clamp(count, 1, WIZ_CREATE_MAX); i < n; i++)
        wiz_make_kind(k_idx);
}

// A number typed at the prompt (4 characters, empty default); false on Escape, or when what was typed is
// no number (said so, naming the table).
static bool wiz_ask_index(const char* prompt, const char* table, long* out) {
    char buffer[5] = "";
    if (!get_string(prompt, buffer, 4)) return false;
    if (wiz_parse_number(buffer, out)) return true;
    msg_printf("'%s' is not the number of %s.", buffer, table);
    return false;
}

// A number inside the kinds whose record the module left empty makes nothing: an object of no tval
// would lie on the floor as nothing at all.
void wiz_create_item_by_number() {
    long k_idx = 0;
    if (!wiz_ask_index("Number of the object :", "an object kind", &k_idx)) return;
    if (k_idx < 1 || k_idx >= max_k_idx || !k_info[k_idx].tval) {
        msg_printf("There is no object kind %ld.", k_idx);
        return;
    }
    wiz_make_kind(int(k_idx));
}

void wiz_create_artifact() {
    long a_idx = 0;
    if (!wiz_ask_index("Number of the artifact :", "an artifact", &a_idx)) return;
    // name1 is a byte: a number past it would make another artifact.
    const bool in_table = a_idx >= 1 && a_idx < max_a_idx && a_idx <= 255;
    const int k_idx = in_table ? lookup_kind(a_info[a_idx].tval, a_info[a_idx].sval) : 0;
    if (!in_table || !a_info[a_idx].name || !k_idx) {
        msg_printf("There is no artifact %ld.", a_idx);
        return;
    }
    object_type made{};
    object_prep(&made, k_idx);
    made.name1 = byte(a_idx);
    apply_magic(&made, -1, true, true, true);
    object_aware(&made);
    object_known(&made);
    made.ident |= IDENT_MENTAL;
    drop_near(&made, -1, player->py, player->px);
    msg_print("Allocated.");
}
