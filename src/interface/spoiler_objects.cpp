// The object and artifact spoilers: the module's kinds by group with their combat values, weight, level
// and cost, and every fixed artifact in full. Making the sample objects must not change the game, so the
// kinds' awareness and the artifacts' generation counts are put back when a file is done.
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/format.h"
#include "foundation/screen_text.h"
#include "gamedata/object_info.h"
#include "interface/spoilers.h"
#include "objects/object_desc.h"
#include "objects/object_examine.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "objects/object_value.h"

namespace {

// The kind that spoils no list of objects.
#define SPOILER_SKIPPED_KIND 785

// Writes two spoilers, the ordinary object kinds and the fixed artifacts, by walking a table of
// these groups. A row with a title opens a section, and a row with a null title adds another tval
// to the section before it. Each listed entry is made as a sample object, identified, and then
// described by the ordinary object functions. Both writers set up a spoiler_state_keeper before
// the first sample is made.
struct spoiler_group {
    int tval;
    const char* title;
};

// The last row has tval 0 but a title that is not null: the title makes spoil_obj_desc write the
// group still waiting, and the zero then ends the loop.
const spoiler_group object_groups[] = {
    {TV_SWORD, "Melee Weapons"},
    {TV_POLEARM, nullptr},
    {TV_HAFTED, nullptr},
    {TV_AXE, nullptr},
    {TV_MSTAFF, nullptr},
    {TV_BOW, "Bows and Slings"},
    {TV_SHOT, "Ammo"},
    {TV_ARROW, nullptr},
    {TV_BOLT, nullptr},
    {TV_BOOMERANG, "Boomerangs"},
    {TV_INSTRUMENT, "Instruments"},
    {TV_SOFT_ARMOR, "Armour (Body)"},
    {TV_HARD_ARMOR, nullptr},
    {TV_DRAG_ARMOR, nullptr},
    {TV_SHIELD, "Armour (Misc)"},
    {TV_HELM, nullptr},
    {TV_CROWN, nullptr},
    {TV_GLOVES, nullptr},
    {TV_BOOTS, nullptr},
    {TV_CLOAK, "Cloaks"},
    {TV_AMULET, "Amulets"},
    {TV_RING, "Rings"},
    {TV_SCROLL, "Scrolls"},
    {TV_POTION, "Potions"},
    {TV_POTION2, nullptr},
    {TV_FOOD, "Food"},
    {TV_ROD_MAIN, "Rods"},
    {TV_ROD, "Rod Tips"},
    {TV_WAND, "Wands"},
    {TV_STAFF, "Staves"},
    {TV_BOOK, "Books (Magic, Gods, Music)"},
    {TV_DAEMON_BOOK, "Demonic Equipment"},
    {TV_RUNE1, "Runes"},
    {TV_RUNE2, nullptr},
    {TV_BATERIE, "Essences"},
    {TV_PARCHMENT, "Parchments"},
    {TV_DIGGING, "Tools"},
    {TV_TOOL, nullptr},
    {TV_TRAPKIT, "Trapping Kits"},
    {TV_CHEST, "Chests"},
    {TV_SPIKE, "Various"},
    {TV_LITE, nullptr},
    {TV_FLASK, nullptr},
    {TV_BOTTLE, nullptr},
    {TV_JUNK, nullptr},
    {TV_SKELETON, "Corpses and Eggs"},
    {TV_CORPSE, nullptr},
    {TV_EGG, nullptr},
    {0, ""},
};

// This table needs no closing row, since each artifact is written as soon as it is found and
// nothing waits for the next title.
const spoiler_group artifact_groups[] = {
    {TV_SWORD, "Edged Weapons"},
    {TV_POLEARM, "Polearms"},
    {TV_HAFTED, "Hafted Weapons"},
    {TV_AXE, "Axes"},
    {TV_MSTAFF, "Mage Staffs"},
    {TV_BOW, "Bows"},
    {TV_SHOT, "Ammo"},
    {TV_ARROW, nullptr},
    {TV_BOLT, nullptr},
    {TV_BOOMERANG, "Boomerangs"},
    {TV_INSTRUMENT, "Instruments"},
    {TV_SOFT_ARMOR, "Body Armor"},
    {TV_HARD_ARMOR, nullptr},
    {TV_DRAG_ARMOR, nullptr},
    {TV_CLOAK, "Cloaks"},
    {TV_SHIELD, "Shields"},
    {TV_HELM, "Helms/Crowns"},
    {TV_CROWN, nullptr},
    {TV_GLOVES, "Gloves"},
    {TV_BOOTS, "Boots"},
    {TV_DAEMON_BOOK, "Demonic Equipment"},
    {TV_LITE, "Light Sources"},
    {TV_AMULET, "Amulets"},
    {TV_RING, "Rings"},
    {TV_TOOL, "Tools"},
    {TV_DIGGING, nullptr},
    {TV_TRAPKIT, "Trapping Kits"},
};

// The ranges rely on the numeric order of the TV_ values, so a new tval placed inside one of them
// would show dice too.
bool shows_dice(int tval) {
    return tval == TV_MSTAFF || (tval >= TV_BOOMERANG && tval <= TV_BOLT) ||
           (tval >= TV_DIGGING && tval <= TV_AXE);
}

bool shows_armour(int tval) {
    return tval >= TV_BOOTS && tval <= TV_DRAG_ARMOR;
}

void write_kind(int k_idx) {
    object_type o{};
    object_prep(&o, k_idx);
    object_aware(&o);
    object_known(&o);
    // Clears the bonuses object_prep may have set, so the line shows the bare kind and the cost is
    // worked out without them.
    o.to_h = o.to_d = o.to_a = 0;
    if (o.tval == TV_WAND || o.tval == TV_STAFF) {
        // Set just before the apply_magic call it is meant for; only wands and staves go through
        // that step.
        forced_magic_power = -99;
        apply_magic(&o, 0, false, false, false);
    }
    char name[OBJECT_NAME_SIZE];
    object_desc_store(name, &o, 0, 0);
    std::string combat = shows_dice(o.tval)     ? spoiler_fmt("%dd%d", int(o.dd), int(o.ds))
                         : shows_armour(o.tval) ? spoiler_fmt("%d", int(o.ac))
                                                : "";
    // Weight is kept in tenths of a pound, so 125 is printed as 12.5.
    std::string weight = spoiler_fmt("%3ld.%ld", long(o.weight / 10), long(o.weight % 10));
    std::fputs(format_shared("     %-45s%8s%7s%5d%9ld\n", name, combat.c_str(), weight.c_str(),
                             int(k_info[k_idx].level), long(object_value(&o))),
               spoiler_file);
}

// The kinds by value, then by level.
void write_kinds(std::vector<int>& kinds) {
    // Values a throwaway sample of the kind, made afresh for each comparison and not marked aware.
    auto value_of = [](int k) {
        object_type o{};
        object_prep(&o, k);
        return object_value(&o);
    };
    // A stable sort leaves kinds of equal value and level in the order they were collected, by row
    // of the group table and then by index.
    std::stable_sort(kinds.begin(), kinds.end(), [&](int a, int b) {
        s32 va = value_of(a), vb = value_of(b);
        return va != vb ? va < vb : k_info[a].level < k_info[b].level;
    });
    for (int k : kinds)
        write_kind(k);
    // Emptied for the caller, so the next section does not repeat these kinds.
    kinds.clear();
}

bool listed_kind(int k, int tval) {
    const object_kind& kind = k_info[k];
    // Kinds flagged as artifact bases are kept out of the plain list, as is the one skipped kind.
    return kind.tval == tval && !(kind.flags3 & (TR3_INSTA_ART | TR3_NORM_ART)) && k != SPOILER_SKIPPED_KIND;
}

} // namespace

void spoil_obj_desc(const char* name) {
    if (!spoiler_start(name)) return;
    spoiler_state_keeper keeper;
    spoiler_underline(spoiler_title("Basic Items Spoilers for %s").c_str());
    spoiler_blank_lines(2);
    const char* heading = "%-45s     %8s%7s%5s%9s\n";
    std::fputs(format_shared(heading, "Description", "Dam/AC", "Wgt", "Lev", "Cost"), spoiler_file);
    std::fputs(
        format_shared(heading, "----------------------------------------", "------", "---", "---", "----"),
        spoiler_file);
    // Collects kinds across the rows of a section so that they are sorted together: swords,
    // polearms, hafted weapons, axes and mage staffs become one list by value.
    std::vector<int> kinds;
    for (const spoiler_group& g : object_groups) {
        if (g.title) {
            // A new title means the section before it is complete. At the first title the list is
            // still empty and nothing is written.
            write_kinds(kinds);
            if (!g.tval) break;
            std::fprintf(spoiler_file, "\n\n%s\n\n", g.title);
        }
        for (int k = 1; k < max_k_idx; k++)
            if (listed_kind(k, g.tval)) kinds.push_back(k);
    }
    spoiler_finish();
}

namespace {

// The artifact made as the game would make it; false when it has no name or no base kind.
bool make_artifact(int a_idx, object_type* o) {
    const artifact_type& a = a_info[a_idx];
    if (!a.name) return false;
    s16 k = lookup_kind(a.tval, a.sval);
    // Without a base kind there is nothing to prepare, so the artifact is left out of the file.
    if (!k) return false;
    object_prep(o, k);
    // Set before apply_magic, so that call already sees which artifact the object is.
    o->name1 = byte(a_idx);
    if (a_idx == 13) {
        o->pval = a.pval;
    } else {
        // The generation count is saved around apply_magic, so making the sample leaves it as it
        // was.
        byte made = a.cur_num;
        apply_magic(o, -1, true, true, true);
        a_info[a_idx].cur_num = made;
    }
    object_aware(o);
    object_known(o);
    o->ident |= IDENT_MENTAL;
    return true;
}

void write_artifact(int a_idx, object_type* o) {
    const artifact_type& a = a_info[a_idx];
    char name[OBJECT_NAME_SIZE];
    object_desc_store(name, o, 1, 1);
    std::fprintf(spoiler_file, "%s\n    ", name);
    // A global that the text output reads, so it is put back to 0 at once to keep the indent from
    // reaching later text.
    text_out_indent = 4;
    object_out_desc(o, spoiler_file, false, true);
    text_out_indent = 0;
    std::fprintf(spoiler_file, "    Level %u, Rarity %u, %d.%d lbs, %ld Gold\n\n", unsigned(a.level),
                 unsigned(a.rarity), int(a.weight / 10), int(a.weight % 10), long(a.cost));
}

} // namespace

void spoil_artifact(const char* name) {
    if (!spoiler_start(name)) return;
    spoiler_state_keeper keeper;
    spoiler_underline(spoiler_title("Artifact Spoilers for %s").c_str());
    for (const spoiler_group& g : artifact_groups) {
        if (g.title) {
            spoiler_blank_lines(2);
            spoiler_underline(g.title);
            spoiler_blank_lines(1);
        }
        // Artifacts appear in index order within each row of the table. A section's heading is
        // written before the search, so it stands even when no artifact matches.
        for (int i = 1; i < max_a_idx; i++) {
            // A fresh, zeroed object for each index, so nothing carries over from the artifact
            // before.
            object_type o{};
            if (a_info[i].tval != g.tval || !make_artifact(i, &o)) continue;
            write_artifact(i, &o);
        }
    }
    spoiler_finish();
}
