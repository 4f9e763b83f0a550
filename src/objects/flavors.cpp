// Flavours: this game's shuffled words and titles, each kind's flavour and knowledge marks, and the
// reset of display glyphs.
#include "objects/flavors.h"

#include <cstring>
#include <utility>

#include "foundation/colors.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookup.h"
#include "gamedata/object_info.h"
#include "gamedata/player_info.h"
#include "gamedata/pref_file.h"
#include "objects/object_flags.h"
#include "platform/system_names.h"

namespace {

// A word with its colour letter, as the tables are written.
struct flavor_default {
    // Points at a string literal, so the tables can copy and swap the pointer and nothing has to
    // be freed.
    const char* word;
    // A letter, not a colour number; reset_table converts it with color_char_to_attr.
    char colour;
};

// The order is part of what a seed means: the shuffle starts from it, so moving, adding or
// removing a word changes the ring flavours of existing games. The size must equal
// MAX_RING_FLAVORS, because reset_table takes both arrays with one deduced length and will not
// compile otherwise.
const flavor_default default_ring_flavors[62] = {
    {"Alexandrite", 'g'},  {"Amethyst", 'v'},       {"Aquamarine", 'B'}, {"Azurite", 'B'},
    {"Beryl", 'G'},        {"Bloodstone", 'r'},     {"Calcite", 'w'},    {"Carnelian", 'r'},
    {"Corundum", 's'},     {"Diamond", 'w'},        {"Emerald", 'g'},    {"Fluorite", 'G'},
    {"Garnet", 'r'},       {"Granite", 'D'},        {"Jade", 'G'},       {"Jasper", 'u'},
    {"Lapis Lazuli", 'b'}, {"Malachite", 'g'},      {"Marble", 'w'},     {"Moonstone", 'W'},
    {"Onyx", 'R'},         {"Opal", 'W'},           {"Pearl", 'w'},      {"Quartz", 'W'},
    {"Quartzite", 'W'},    {"Rhodonite", 'R'},      {"Ruby", 'r'},       {"Sapphire", 'b'},
    {"Tiger Eye", 'y'},    {"Topaz", 'y'},          {"Turquoise", 'B'},  {"Zircon", 'U'},
    {"Platinum", 'w'},     {"Bronze", 'U'},         {"Gold", 'y'},       {"Obsidian", 'D'},
    {"Silver", 'W'},       {"Tortoise Shell", 'g'}, {"Mithril", 'B'},    {"Jet", 'D'},
    {"Engagement", 'y'},   {"Adamantite", 'v'},     {"Wire", 'u'},       {"Dilithium", 'W'},
    {"Bone", 'w'},         {"Wooden", 'u'},         {"Spikard", 'b'},    {"Serpent", 'g'},
    {"Wedding", 'y'},      {"Double", 'o'},         {"Plain", 'y'},      {"Brass", 'o'},
    {"Scarab", 'G'},       {"Shining", 'y'},        {"Rusty", 'r'},      {"Transparent", 'w'},
    {"Copper", 'u'},       {"Black Opal", 'D'},     {"Nickel", 'W'},     {"Glass", 'w'},
    {"Fluorspar", 'b'},    {"Agate", 'W'},
};
// Words such as Agate and Bone also occur among the rings. That causes no clash, since each group
// is looked up only in its own table.
const flavor_default default_amulet_flavors[34] = {
    {"Amber", 'y'},           {"Driftwood", 'U'},     {"Coral", 'w'},          {"Agate", 'W'},
    {"Ivory", 'w'},           {"Obsidian", 'D'},      {"Bone", 'w'},           {"Brass", 'o'},
    {"Bronze", 'U'},          {"Pewter", 's'},        {"Tortoise Shell", 'g'}, {"Golden", 'y'},
    {"Azure", 'B'},           {"Crystal", 'B'},       {"Silver", 'W'},         {"Copper", 'U'},
    {"Amethyst", 'v'},        {"Mithril", 'B'},       {"Sapphire", 'b'},       {"Dragon Tooth", 'W'},
    {"Carved Oak", 'u'},      {"Sea Shell", 'B'},     {"Flint Stone", 's'},    {"Ruby", 'r'},
    {"Scarab", 'G'},          {"Origami Paper", 'w'}, {"Meteoric Iron", 'D'},  {"Platinum", 'W'},
    {"Glass", 'w'},           {"Beryl", 'G'},         {"Malachite", 'g'},      {"Adamantite", 'v'},
    {"Mother-of-pearl", 'W'}, {"Runed", 'u'},
};
// As with the rings, both the order and the length are tied to the shuffle: one entry more would
// shift the draws of every table shuffled after this one.
const flavor_default default_staff_flavors[35] = {
    {"Aspen", 'U'},      {"Balsa", 'U'},    {"Banyan", 'U'},   {"Birch", 'U'},  {"Cedar", 'U'},
    {"Cottonwood", 'U'}, {"Cypress", 'U'},  {"Dogwood", 'U'},  {"Elm", 'U'},    {"Eucalyptus", 'U'},
    {"Hemlock", 'U'},    {"Hickory", 'U'},  {"Ironwood", 'u'}, {"Locust", 'U'}, {"Mahogany", 'u'},
    {"Maple", 'U'},      {"Mulberry", 'U'}, {"Oak", 'U'},      {"Pine", 'U'},   {"Redwood", 'r'},
    {"Rosewood", 'r'},   {"Spruce", 'U'},   {"Sycamore", 'U'}, {"Teak", 'U'},   {"Walnut", 'u'},
    {"Mistletoe", 'g'},  {"Hawthorn", 'U'}, {"Bamboo", 'U'},   {"Silver", 'W'}, {"Runed", 'u'},
    {"Golden", 'y'},     {"Ashen", 's'},    {"Gnarled", 'u'},  {"Ivory", 'W'},  {"Willow", 'U'},
};
// Serves wands and rods alike: reset_flavor_tables copies it into both tables, so MAX_WAND_FLAVORS
// and MAX_ROD_FLAVORS must both match its length. The two copies are then shuffled by separate
// draws, so the same index usually gives a wand and a rod different words.
const flavor_default default_wand_flavors[39] = {
    {"Aluminium", 'B'},     {"Cast Iron", 'D'},      {"Chromium", 'w'},
    {"Copper", 'u'},        {"Gold", 'y'},           {"Iron", 's'},
    {"Magnesium", 'W'},     {"Molybdenum", 'W'},     {"Nickel", 'W'},
    {"Rusty", 'r'},         {"Silver", 'W'},         {"Steel", 'W'},
    {"Tin", 'W'},           {"Titanium", 'w'},       {"Tungsten", 'w'},
    {"Zirconium", 'W'},     {"Zinc", 'W'},           {"Aluminium-Plated", 'B'},
    {"Copper-Plated", 'U'}, {"Gold-Plated", 'y'},    {"Nickel-Plated", 'U'},
    {"Silver-Plated", 'W'}, {"Steel-Plated", 'W'},   {"Tin-Plated", 'W'},
    {"Zinc-Plated", 'W'},   {"Mithril-Plated", 'B'}, {"Mithril", 'B'},
    {"Runed", 'u'},         {"Bronze", 'U'},         {"Brass", 'U'},
    {"Platinum", 'w'},      {"Lead", 's'},           {"Lead-Plated", 's'},
    {"Ivory", 'w'},         {"Adamantite", 'v'},     {"Uridium", 'R'},
    {"Long", 'B'},          {"Short", 'b'},          {"Hexagonal", 'r'},
};
// Used for mushrooms only. The group admits svals 0 to 31 but there are 20 words, so a food kind
// with sval 20 to 31 finds no entry and counts as having no flavour.
const flavor_default default_food_flavors[20] = {
    {"Blue", 'b'},        {"Black", 'D'},      {"Black Spotted", 'D'}, {"Brown", 'u'},
    {"Dark Blue", 'b'},   {"Dark Green", 'g'}, {"Dark Red", 'r'},      {"Yellow", 'y'},
    {"Furry", 'W'},       {"Green", 'g'},      {"Grey", 's'},          {"Light Blue", 'B'},
    {"Light Green", 'G'}, {"Violet", 'v'},     {"Red", 'r'},           {"Slimy", 's'},
    {"Tan", 'U'},         {"White", 'w'},      {"White Spotted", 'w'}, {"Wrinkled", 'u'},
};
// The first four words stay where they are, because init_flavors shuffles from
// FIXED_POTION_FLAVORS on; a new word put among them would change what those potions look like.
// TV_POTION and TV_POTION2 kinds both index this table by sval, so two kinds with the same sval
// share a word.
const flavor_default default_potion_flavors[66] = {
    {"Clear", 'w'},
    {"Light Brown", 'U'},
    {"Icky Green", 'g'},
    {"Strangely Phosphorescent", 'v'},
    {"Azure", 'B'},
    {"Blue", 'b'},
    {"Blue Speckled", 'b'},
    {"Black", 'D'},
    {"Brown", 'u'},
    {"Brown Speckled", 'u'},
    {"Bubbling", 'W'},
    {"Chartreuse", 'G'},
    {"Cloudy", 'w'},
    {"Copper Speckled", 'U'},
    {"Crimson", 'r'},
    {"Cyan", 'B'},
    {"Dark Blue", 'b'},
    {"Dark Green", 'g'},
    {"Dark Red", 'r'},
    {"Gold Speckled", 'y'},
    {"Green", 'g'},
    {"Green Speckled", 'g'},
    {"Grey", 's'},
    {"Grey Speckled", 's'},
    {"Hazy", 'W'},
    {"Indigo", 'v'},
    {"Light Blue", 'B'},
    {"Light Green", 'G'},
    {"Magenta", 'r'},
    {"Metallic Blue", 'b'},
    {"Metallic Red", 'r'},
    {"Metallic Green", 'g'},
    {"Metallic Purple", 'v'},
    {"Misty", 'W'},
    {"Orange", 'o'},
    {"Orange Speckled", 'o'},
    {"Pink", 'R'},
    {"Pink Speckled", 'R'},
    {"Puce", 'v'},
    {"Purple", 'v'},
    {"Purple Speckled", 'v'},
    {"Red", 'r'},
    {"Red Speckled", 'r'},
    {"Silver Speckled", 'W'},
    {"Smoky", 'D'},
    {"Tangerine", 'o'},
    {"Violet", 'v'},
    {"Vermilion", 'r'},
    {"White", 'w'},
    {"Yellow", 'y'},
    {"Violet Speckled", 'v'},
    {"Pungent", 'R'},
    {"Clotted Red", 'r'},
    {"Viscous Pink", 'R'},
    {"Oily Yellow", 'y'},
    {"Gloopy Green", 'g'},
    {"Shimmering", 'v'},
    {"Coagulated Crimson", 'r'},
    {"Yellow Speckled", 'y'},
    {"Gold", 'y'},
    {"Manly", 'U'},
    {"Stinking", 'u'},
    {"Oily Black", 'D'},
    {"Ichor", 'r'},
    {"Ivory White", 'w'},
    {"Sky Blue", 'B'},
};
// Scroll titles are drawn from here by index, so the order belongs to the seed as well. No
// syllable is longer than four letters, which keeps a two-syllable word within eight; make_title
// relies on that for its first word to fit.
const char* const title_syllables[164] = {
    "a",    "ab",   "ag",   "aks",  "ala",  "an",   "ankh", "app",  "arg", "arze", "ash",  "aus",  "ban",
    "bar",  "bat",  "bek",  "bie",  "bin",  "bit",  "bjor", "blu",  "bot", "bu",   "byt",  "comp", "con",
    "cos",  "cre",  "dalf", "dan",  "den",  "der",  "doe",  "dok",  "eep", "el",   "eng",  "er",   "ere",
    "erk",  "esh",  "evs",  "fa",   "fid",  "flit", "for",  "fri",  "fu",  "gan",  "gar",  "glen", "gop",
    "gre",  "ha",   "he",   "hyd",  "i",    "ing",  "ion",  "ip",   "ish", "it",   "ite",  "iv",   "jo",
    "kho",  "kli",  "klis", "la",   "lech", "man",  "mar",  "me",   "mi",  "mic",  "mik",  "mon",  "mung",
    "mur",  "nag",  "nej",  "nelg", "nep",  "ner",  "nes",  "nis",  "nih", "nin",  "o",    "od",   "ood",
    "org",  "orn",  "ox",   "oxy",  "pay",  "pet",  "ple",  "plu",  "po",  "pot",  "prok", "re",   "rea",
    "rhov", "ri",   "ro",   "rog",  "rok",  "rol",  "sa",   "san",  "sat", "see",  "sef",  "seh",  "shu",
    "ski",  "sna",  "sne",  "snik", "sno",  "so",   "sol",  "sri",  "sta", "sun",  "ta",   "tab",  "tem",
    "ther", "ti",   "tox",  "trol", "tue",  "turs", "u",    "ulk",  "um",  "un",   "uni",  "ur",   "val",
    "viv",  "vly",  "vom",  "wah",  "wed",  "werg", "wex",  "whon", "wun", "x",    "yerg", "yp",   "zun",
    "tri",  "blaa", "jah",  "bul",  "on",   "foo",  "ju",   "xuxu",
};

// Writes the whole table back in its written order, with colour letters turned into numbers. Both
// parameters share N, so tables of different lengths are rejected at compile time.
template <size_t N> void reset_table(flavor_word (&table)[N], const flavor_default (&from)[N]) {
    for (size_t i = 0; i < N; i++)
        table[i] = {from[i].word, static_cast<byte>(color_char_to_attr(from[i].colour))};
}

// Each entry in order swapped with a drawn one (first .. N - 1): not a uniform shuffle, but the one
// stored seeds were made with.
template <size_t N> void shuffle_table(flavor_word (&table)[N], size_t first) {
    // Entries before first are neither moved nor drawn as partners. For potions, first is 4 and N
    // is 66, so j runs from 4 to 65.
    for (size_t i = first; i < N; i++) {
        size_t j = first + static_cast<size_t>(rand_div_int(static_cast<s32>(N - first)));
        // An entry may draw itself and stay put. The draw is still spent, so a table asks for N -
        // first draws whatever the outcome.
        std::swap(table[i], table[j]);
    }
}

// One word of one or two syllables.
void make_title_word(char* word, size_t size) {
    // Thirty draws in a hundred give one syllable, the rest two. This draw comes before the
    // syllable draws, and changing that order would change the titles a seed produces.
    int syllables = rand_div_int(100) < 30 ? 1 : 2;
    // strncat appends to an existing string, so the buffer must hold an empty one before the first
    // syllable.
    word[0] = '\0';
    // The limit passed to strncat is the room left after the text and its terminator, so a word
    // too long for the buffer would be cut short instead of overrunning it.
    for (int s = 0; s < syllables; s++)
        std::strncat(word, title_syllables[rand_div_int(MAX_TITLE_SYLLABLES)], size - std::strlen(word) - 1);
}

// Words are added while the title with its leading blank stays within 15 characters.
void make_title(char* title) {
    // Builds the title with a blank before each word, which saves treating the first word
    // differently; the leading blank is dropped at the end.
    char buf[SCROLL_TITLE_SIZE + 1] = "";
    for (;;) {
        char word[SCROLL_TITLE_SIZE];
        make_title_word(word, sizeof word);
        // With 9 characters so far, a 5-letter word makes 15 and is added, while a 6-letter word
        // would make 16 and ends the title. The rejected word is thrown away, but its draws are
        // spent. The first word always fits: at most 8 letters and a blank.
        if (std::strlen(buf) + std::strlen(word) + 1 > SCROLL_TITLE_SIZE - 1) break;
        std::strcat(buf, " ");
        std::strcat(buf, word);
    }
    // Skipping the blank leaves at most 14 characters, which fits a SCROLL_TITLE_SIZE buffer with
    // its terminator.
    std::strcpy(title, buf[0] ? buf + 1 : buf);
}

// Compares title n with the earlier ones on their first four characters, blanks included, so two
// titles beginning "ankh" clash. Title n must already be written; later entries are not looked at,
// so titles left from a previous game do no harm.
bool title_prefix_taken(int n) {
    for (int i = 0; i < n; i++)
        if (!std::strncmp(scroll_titles[i], scroll_titles[n], 4)) return true;
    return false;
}

// Redraws each title until its opening differs from all earlier ones. The number of draws
// therefore depends on the titles, and since this runs after the shuffles, no word table is
// affected by it.
void make_scroll_titles() {
    for (int i = 0; i < MAX_SCROLL_TITLES; i++) {
        do
            make_title(scroll_titles[i]);
        while (title_prefix_taken(i));
        // All scrolls get the same colour, so only the title tells unknown ones apart.
        scroll_title_attrs[i] = TERM_WHITE;
    }
}

// The one entry that flavor_entry fills for any scroll. A returned scroll pointer therefore holds
// only until the next scroll lookup, which overwrites it; copy the entry to keep two at once.
flavor_word scroll_entry;

// Takes the bound from the array's own type, so an index cannot be tested against another table's
// length. The index is checked for a negative value before it becomes unsigned.
template <size_t N> const flavor_word* entry_in(const flavor_word (&table)[N], int index) {
    return (index >= 0 && static_cast<size_t>(index) < N) ? &table[index] : nullptr;
}

// The flavour group of a kind, -1 for a kind without one.
int kind_flavor_group(const object_kind* k_ptr) {
    // TV_ROD has a group but TV_ROD_MAIN falls to -1, which is why init_flavors has to name
    // TV_ROD_MAIN separately.
    switch (k_ptr->tval) {
    case TV_AMULET:
        return FLAVOR_AMULET;
    case TV_RING:
        return FLAVOR_RING;
    case TV_STAFF:
        return FLAVOR_STAFF;
    case TV_WAND:
        return FLAVOR_WAND;
    case TV_ROD:
        return FLAVOR_ROD;
    case TV_SCROLL:
        return FLAVOR_SCROLL;
    case TV_POTION:
    case TV_POTION2:
        return FLAVOR_POTION;
    case TV_FOOD:
        // Food from MUSHROOM_SVAL_LIMIT upward is ordinary food with no flavour to discover.
        return k_ptr->sval < MUSHROOM_SVAL_LIMIT ? FLAVOR_MUSHROOM : -1;
    default:
        return -1;
    }
}

} // namespace

// The word tables hold pointers into the default tables' literals, so shuffling moves small
// records and copies no text.
flavor_word ring_flavors[MAX_RING_FLAVORS];
flavor_word amulet_flavors[MAX_AMULET_FLAVORS];
flavor_word staff_flavors[MAX_STAFF_FLAVORS];
flavor_word wand_flavors[MAX_WAND_FLAVORS];
flavor_word rod_flavors[MAX_ROD_FLAVORS];
flavor_word food_flavors[MAX_FOOD_FLAVORS];
flavor_word potion_flavors[MAX_POTION_FLAVORS];
// Not covered by reset_flavor_tables: the titles stay empty and their colours zero until
// init_flavors calls make_scroll_titles.
char scroll_titles[MAX_SCROLL_TITLES][SCROLL_TITLE_SIZE];
byte scroll_title_attrs[MAX_SCROLL_TITLES];

// In written order until a game shuffles them, so nothing ever reads an empty word.
static void reset_flavor_tables() {
    reset_table(ring_flavors, default_ring_flavors);
    reset_table(amulet_flavors, default_amulet_flavors);
    reset_table(staff_flavors, default_staff_flavors);
    reset_table(wand_flavors, default_wand_flavors);
    reset_table(rod_flavors, default_wand_flavors);
    reset_table(food_flavors, default_food_flavors);
    reset_table(potion_flavors, default_potion_flavors);
}
// The comma expression runs the reset during static initialisation, before main; the variable
// exists only to trigger it. So color_char_to_attr must work without any setup of its own.
[[maybe_unused]] static const bool flavor_tables_ready = (reset_flavor_tables(), true);

bool8 graphics_on = FALSE;
// Derived from graphics_on by reset_visuals, and set only after the preference file has been
// processed; while that file is read, the previous value still stands.
byte tile_set_mode = 0;

// A group of -1 reaches the default case and gives null, so object_flavor can pass on the result
// of kind_flavor_group unchecked.
const flavor_word* flavor_entry(int group, int index) {
    switch (group) {
    case FLAVOR_AMULET:
        return entry_in(amulet_flavors, index);
    case FLAVOR_RING:
        return entry_in(ring_flavors, index);
    case FLAVOR_STAFF:
        return entry_in(staff_flavors, index);
    case FLAVOR_WAND:
        return entry_in(wand_flavors, index);
    case FLAVOR_ROD:
        return entry_in(rod_flavors, index);
    case FLAVOR_SCROLL:
        // Built from the title table each time, so a title always reads as it stands.
        if (index < 0 || index >= MAX_SCROLL_TITLES) return nullptr;
        // The word points into scroll_titles itself, so the text seen through an old entry changes
        // when the titles are made again.
        scroll_entry = {scroll_titles[index], scroll_title_attrs[index]};
        return &scroll_entry;
    case FLAVOR_POTION:
        return entry_in(potion_flavors, index);
    case FLAVOR_MUSHROOM:
        return entry_in(food_flavors, index);
    default:
        return nullptr;
    }
}

// Needs seed_flavor set and k_info loaded. It first builds the tables under the seeded generator,
// then marks the kinds, which must come second because a kind's flavour byte includes the shuffled
// colour. Without k_info only the tables are made.
void init_flavors() {
    // The quick generator runs from the seed alone; both generators are put back afterwards.
    byte old_quick = Rand_quick;
    // Saved together with the mode, since the seed is about to overwrite the value.
    u32 old_value = Rand_value;
    Rand_quick = TRUE;
    Rand_value = seed_flavor;

    // Without this, a second call would shuffle tables that are already shuffled, and the same
    // seed would give different words.
    reset_flavor_tables();

    // All the shuffles and the titles draw from one sequence, so reordering, adding or resizing a
    // step changes everything after it for existing seeds.
    shuffle_table(ring_flavors, 0);
    shuffle_table(amulet_flavors, 0);
    shuffle_table(staff_flavors, 0);
    shuffle_table(wand_flavors, 0);
    shuffle_table(rod_flavors, 0);
    shuffle_table(food_flavors, 0);
    // Starting past the fixed potions keeps the first four words out of the shuffle entirely.
    shuffle_table(potion_flavors, FIXED_POTION_FLAVORS);
    make_scroll_titles();

    // Restored straight after the last draw, with no return in between, so no path leaves the game
    // running on the flavour seed.
    Rand_quick = old_quick;
    Rand_value = old_value;

    // Kind 0 is skipped, as it is by the range checks in object_flavor and object_easy_know.
    for (int k = 1; k_info && k < max_k_idx; k++) {
        object_kind* k_ptr = &k_info[k];
        // A kind without a name keeps its flavor, aware and easy_know as they were.
        if (!k_ptr->name) continue;
        k_ptr->flavor = object_flavor(k);
        // A kind with no flavour has nothing to discover, so it is known at once. Rod bodies have
        // no flavour either but are left out, so their awareness is not granted here. The mark is
        // only set, never cleared: a kind that is already aware stays so.
        if (!k_ptr->flavor && k_ptr->tval != TV_ROD_MAIN) k_ptr->aware = TRUE;
        k_ptr->easy_know = object_easy_know(k);
    }
}

byte object_flavor(int k_idx) {
    if (!k_info || k_idx <= 0 || k_idx >= max_k_idx) return 0;
    const object_kind* k_ptr = &k_info[k_idx];
    int group = kind_flavor_group(k_ptr);
    // A kind whose sval lies past its group's table has no flavour (and so is known from the start).
    const flavor_word* f = flavor_entry(group, k_ptr->sval);
    if (!f) return 0;
    // Group 5 with colour 1 gives 16 * 13 + 1 = 209. The smallest result is 128 and the largest,
    // group 7 with colour 15, is 255, so it fits a byte and cannot be mistaken for the 0 that
    // means no flavour. A ninth group would overflow.
    return static_cast<byte>(16 * (8 + group) + f->attr);
}

// Sorts kinds three ways: some classes always qualify, some unless the kind is flagged
// TR3_NORM_ART, and lights, amulets and rings only by their own TR3_EASY_KNOW flag. Any other
// class does not qualify.
bool object_easy_know(int k_idx) {
    if (!k_info || k_idx <= 0 || k_idx >= max_k_idx) return false;
    const object_kind* k_ptr = &k_info[k_idx];
    switch (k_ptr->tval) {
    case TV_SKELETON:
    case TV_BOTTLE:
    case TV_SPIKE:
    case TV_CORPSE:
    case TV_EGG:
    case TV_FLASK:
    case TV_HYPNOS:
    case TV_SYMBIOTIC_BOOK:
    case TV_MUSIC_BOOK:
    case TV_DRUID_BOOK:
        return true;
    case TV_BATERIE:
    case TV_ROD:
    case TV_ROD_MAIN:
    case TV_SCROLL:
    case TV_POTION:
    case TV_POTION2:
    case TV_FOOD:
        return !(k_ptr->flags3 & TR3_NORM_ART);
    case TV_LITE:
    case TV_AMULET:
    case TV_RING:
        return (k_ptr->flags3 & TR3_EASY_KNOW) != 0;
    default:
        return false;
    }
}

// The tile set named by the front end; "ibm" systems draw their own.
static byte tile_set_by_name() {
    // Checked first, so an "ibm" system gets mode 2 whatever OSTVALE_GRAF names.
    if (!std::strcmp(OSTVALE_SYS, "ibm")) return 2;
    static const struct {
        const char* name;
        byte mode;
    } sets[] = {{"iso", 5}, {"new", 4}, {"old", 3}, {"brannoc", 6}};
    // OSTVALE_GRAF may be null, so it is tested before each comparison; a null or unlisted name
    // ends in mode 1.
    for (const auto& s : sets)
        if (OSTVALE_GRAF && !std::strcmp(OSTVALE_GRAF, s.name)) return s.mode;
    return 1;
}

// Stays null until a front end sets it, and reset_visuals tests for that before the call.
void (*reset_visuals_hook)() = nullptr;

// The order matters: defaults first, then the preference file, then the hook. Resetting after the
// file would wipe out the glyphs it had just set.
void reset_visuals() {
    // Each loop tests its table pointer, so a table that is not loaded is skipped and the others
    // are still reset.
    for (int i = 0; f_info && i < max_f_idx; i++) {
        f_info[i].x_attr = f_info[i].d_attr;
        f_info[i].x_char = f_info[i].d_char;
    }
    for (int i = 0; k_info && i < max_k_idx; i++) {
        k_info[i].x_attr = k_info[i].d_attr;
        k_info[i].x_char = k_info[i].d_char;
    }
    for (int i = 0; r_info && i < max_r_idx; i++) {
        r_info[i].x_attr = r_info[i].d_attr;
        r_info[i].x_char = r_info[i].d_char;
    }
    // Monster egos keep no override pair: preference files set their own colour and symbol, the pair
    // the monster subsystem reads, so there is nothing of theirs to clear.
    for (int i = 0; race_mod_info && i < max_rmp_idx; i++)
        race_mod_info[i].g_attr = 0, race_mod_info[i].g_char = 0;
    // Traps carry an override pair like the monster egos, and both halves are zeroed before the
    // file can set them again.
    for (int i = 0; tr_info && i < max_t_idx; i++)
        tr_info[i].g_attr = 0, tr_info[i].g_char = 0;
    // Exactly one of the two preference files is processed, so glyphs set for tiles do not linger
    // after a switch back to the font.
    if (graphics_on) {
        process_pref_file("graf.prf");
        tile_set_mode = tile_set_by_name();
    } else {
        process_pref_file("font.prf");
        tile_set_mode = 0;
    }
    // Last, so that the hook sees the glyphs after the file's changes and the final tile_set_mode.
    if (reset_visuals_hook) reset_visuals_hook();
}
