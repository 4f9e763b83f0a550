// The alchemist's recipe screens: the lettered lists, a recipe's ingredients, the chooser and the book.
#include "magic/alchemist_recipe_screens.h"

#include <cstring>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/object_info.h"
#include "magic/alchemist_knowledge.h"
#include "magic/alchemist_recipes.h"
#include "objects/lookup_kind.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "player/skills.h"

namespace {

// These are the shared drawing and lookup helpers behind the recipe lists. A list position maps to
// one character of this string for display, and a key press maps back through a reverse table made
// from the same string, so the two directions agree. The ingredient screen scans the recipe table
// for matching rows and prints them above a prompt that names the product.
constexpr const char recipe_letters[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@#$%^&*():;,.<=>[]{}/=?+'~";
// Positions run from 0 to 60. The string above is longer, so an accepted position has a letter.
constexpr int RECIPE_LAST_POSITION = 60;
constexpr int RECIPE_NAME_WIDTH = 39;

struct tval_name {
    int tval;
    const char* name;
};

// The lookup takes the first match, and a tval missing here gets an empty name in prompts and
// lists.
constexpr tval_name tval_names[] = {
    {.tval = 23, .name = "Sword"},
    {.tval = 22, .name = "Polearm"},
    {.tval = 21, .name = "Hafted Weapon"},
    {.tval = 24, .name = "Axe"},
    {.tval = 19, .name = "Bow"},
    {.tval = 15, .name = "Boomerang"},
    {.tval = 17, .name = "Arrows"},
    {.tval = 18, .name = "Bolts"},
    {.tval = 16, .name = "Shots"},
    {.tval = 34, .name = "Shield"},
    {.tval = 33, .name = "Crown"},
    {.tval = 32, .name = "Helm"},
    {.tval = 31, .name = "Gloves"},
    {.tval = 30, .name = "Boots"},
    {.tval = 35, .name = "Cloak"},
    {.tval = 38, .name = "Dragon Scale Mail"},
    {.tval = 37, .name = "Hard Armor"},
    {.tval = 36, .name = "Soft Armor"},
    {.tval = 45, .name = "Ring"},
    {.tval = 40, .name = "Amulet"},
    {.tval = 39, .name = "Lite"},
    {.tval = 71, .name = "Potion"},
    {.tval = 72, .name = "Potion"},
    {.tval = 70, .name = "Scroll"},
    {.tval = 65, .name = "Wand"},
    {.tval = 55, .name = "Staff"},
    {.tval = 67, .name = "Rod"},
    {.tval = 66, .name = "Rod Tip"},
    {.tval = 111, .name = "Schools Spellbook"},
    {.tval = 112, .name = "Symbiotic Spellbook"},
    {.tval = 114, .name = "Elemental Stone"},
    {.tval = 113, .name = "Music Book"},
    {.tval = 115, .name = "Daemon Book"},
    {.tval = 5, .name = "Spikes"},
    {.tval = 20, .name = "Digger"},
    {.tval = 7, .name = "Chest"},
    {.tval = 80, .name = "Food"},
    {.tval = 77, .name = "Flask"},
    {.tval = 6, .name = "Mage Staff"},
    {.tval = 4, .name = "Essence"},
    {.tval = 8, .name = "Parchment"},
    {.tval = 14, .name = "Musical Instrument"},
    {.tval = 104, .name = "Rune 1"},
    {.tval = 105, .name = "Rune 2"},
    {.tval = 11, .name = "Junk"},
    {.tval = 46, .name = "Trapping Kit"},
};

// The list position a key names, or -1.
int recipe_position(char key) {
    // The table is filled on the first call and kept. 255 marks a key that names no position,
    // which works because the string has far fewer characters than that.
    static byte reverse[256];
    static bool built = false;
    if (!built) {
        std::memset(reverse, 255, sizeof reverse);
        // The last character sits at sizeof - 2, before the closing null. Going backwards lets the
        // lowest position win for a repeated character: '=' occurs twice and means its first
        // place.
        for (int i = int(sizeof recipe_letters) - 2; i >= 0; i--)
            reverse[byte(recipe_letters[i])] = byte(i);
        built = true;
    }
    // Where char is signed, a key above 127 would be a negative index without the cast.
    byte p = reverse[byte(key)];
    return p == 255 ? -1 : p;
}

std::string ingredient_target_name(int tval, int sval, int ego) {
    if (ego) {
        const ego_item_type* e = ego_at(ego);
        return e ? e_name + e->name : "";
    }
    s16 k_idx = lookup_kind(tval, sval);
    if (!k_idx) return "";
    // A kind is named by preparing a scratch object, much as Power does when making one, and
    // describing it. The object belongs to no list and ends with this function.
    object_type o;
    object_prep(&o, k_idx);
    forced_magic_power = -99;
    apply_magic(&o, 2 * get_skill(SKILL_ALCHEMY), false, false, false);
    // The scratch object is marked aware and known first, so the description is that of an
    // identified object.
    object_aware(&o);
    object_known(&o);
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, &o, 0, 0);
    return name;
}

// A kind's name as a list shows it: no article mark, no plural marks.
std::string plain_name(const char* name) {
    // Spaces and '&' are skipped only at the front, while '~' is dropped wherever it stands: "&
    // Potion~" becomes "Potion".
    while (*name == ' ' || *name == '&')
        name++;
    std::string text;
    for (const char* c = name; *c; c++)
        if (*c != '~') text.push_back(*c);
    return text;
}

std::string essence_name(int essence) {
    // An essence's number in a recipe is also the sval of its object kind.
    const object_kind* k = kind_at(lookup_kind(TV_BATERIE, essence));
    return k ? plain_name(k_name + k->name) : "";
}

} // namespace

const char* alchemist_tval_name(int tval) {
    for (const tval_name& t : tval_names)
        if (t.tval == tval) return t.name;
    return "";
}

char recipe_letter(int position) {
    // The closing null is left out of the range. An empty list asks for position -1 and gets '?'.
    return position >= 0 && position < int(sizeof recipe_letters) - 1 ? recipe_letters[position] : '?';
}

int recipe_key_position(char key) {
    return recipe_position(key);
}

void recipe_list_item(const char* name, byte colour, int position) {
    if (position > RECIPE_LAST_POSITION) {
        msg_print("attempting to display too many items!");
        return;
    }
    std::string text = plain_name(name);
    // Long names lose their front, not their end. Ego names in the book follow a list of item
    // types, so the part that tells them apart stays visible; a name of 45 characters drops its
    // first 6.
    if (text.size() > size_t(RECIPE_NAME_WIDTH)) text = text.substr(text.size() - RECIPE_NAME_WIDTH);
    char line[64];
    format_into(line, sizeof line, "[%c] %s", recipe_letters[position], text.c_str());
    // Entries run down columns of 20, starting on row 2: position 25 lands on row 25 % 20 + 2 = 7
    // at column 40.
    c_put_str(colour, line, position % 20 + 2, (position / 20) * 40);
}

// A nonzero ego selects the ego's recipe and makes tval and sval irrelevant. Recipe rows for egos
// have tval 1 and the ego index as sval.
char alchemist_show_recipe(int tval, int sval, int ego) {
    int row = 1;
    for (int i = 0; i < max_al_idx; i++) {
        const alchemist_recipe& r = al_info[i];
        bool matches = ego ? (r.tval == 1 && r.sval == ego) : (r.tval == tval && r.sval == sval);
        if (!matches) continue;
        char line[160];
        // The spaces at both ends wipe the part of the underlying list that the line covers, as
        // the screen is not cleared first.
        format_into(line, sizeof line, "     %d essence%s %s         ", r.qty, r.qty < 2 ? "" : "s",
                    essence_name(r.essence).c_str());
        c_put_str(TERM_GREEN, line, row++, 15);
    }
    // One blank row under the last ingredient sets it off from the list below. With no matching
    // rows it is drawn on row 1.
    c_put_str(TERM_WHITE, std::string(49, ' ').c_str(), row, 15);
    char prompt[200];
    format_into(prompt, sizeof prompt, "ingredients needed to create a %s",
                ingredient_target_name(tval, sval, ego).c_str());
    // The result of the prompt is not used; key starts as Escape so the return value is defined
    // even if no key is stored.
    char key = KEY_ESCAPE;
    prompt_for_key(prompt, &key);
    return key;
}
