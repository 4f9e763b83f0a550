// The essence spoiler, written in help mark-up so it can serve as a help file: what alchemy does, the
// artifact powers by group with the essences each needs, and the item recipes.
#include <string>

#include "gamedata/object_info.h"
#include "interface/spoilers.h"
#include "objects/lookup_kind.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/object_type.h"

namespace {

// Writes the essence spoiler as marked-up help text in three parts: this introduction, the
// artifact powers with their essence costs, and the item recipes. The powers come from a table
// laid over al_text, while costs and recipes both come from al_info, where a zero tval marks a
// power's cost. spoil_essences opens spoiler_file and runs the parts in order; wrapped text is
// ended with a null call before a part prints straight to the file. The numbers 03 to 08 in the
// links are the anchors that group_heading supplies.
const char* const essence_intro =
    "Essences are the raw stuff of magic that an alchemist works with. They are found in the dungeon "
    "now and then, and an alchemist can extract them from objects of power, which are destroyed in the "
    "process: the more powerful the object, the more essences it yields.\n\n"
    "Essences serve two purposes. With the ordinary alchemy recipes they turn plain objects into better "
    "ones, and with enough skill they make artifacts. To make an artifact, choose an object and give it "
    "powers one by one; each power costs essences and experience. The experience is not taken from you "
    "at once: the new artifact gains its own share of experience as you fight, and a power is only "
    "empowered when the artifact has gathered what that power costs. Hit points are sacrificed to bind "
    "the first power to the object.\n\n"
    "What you may do depends on your alchemy skill. From level 5 you may add ego powers to items, from "
    "level 10 ego powers to digging tools, from level 15 you may make wands, staves and rings, from level "
    "25 you may empower artifacts, and from level 50 you may make temporary artifacts of your own.\n\n"
    "Powers are divided into the following six categories:\n"
    "*****essences.txt*03[Stats, Sustains, Luck, Speed, Vision, etc.]\n"
    "*****essences.txt*04[Misc. (Auras, Light, See Invisibility, etc.)]\n"
    "*****essences.txt*05[Weapon Brands]\n"
    "*****essences.txt*06[Resistances and Immunities]\n"
    "*****essences.txt*07[ESP and Curses]\n"
    "*****essences.txt*08[Artifact Activations]";

// Each text begins with the two digits that complete the "~~~~~" write_powers has just printed, so
// group 1 yields the anchor "~~~~~03". Null means the group has no heading of its own.
const char* group_heading(int group) {
    switch (group) {
    case 1:
        return "03\n#####GStats, Sustains, Luck, Speed, Vision, etc.\n";
    case 2:
        return "04\n#####GMisc. (Auras, Light, See Invisibility, etc.)\n";
    case 3:
        return "05\n#####GWeapon Brands\n";
    case 4:
        return "06\n#####GResistances and Immunities\n";
    case 5:
        return "07\n#####GESP and Curses\n";
    case 88:
        return "08\n#####GArtifact Activations\n";
    default:
        return nullptr;
    }
}

// The table fills the alchemy text block; it ends at a zero group or at the block's end.
const art_power_type* power_at(int i) {
    // The end of record i is what must fit, so a partial record at the tail of the block is not
    // read.
    size_t end = size_t(i + 1) * sizeof(art_power_type);
    if (!al_text || end > al_head.text_size) return nullptr;
    const art_power_type* a = reinterpret_cast<const art_power_type*>(al_text) + i;
    return a->group ? a : nullptr;
}

const char* essence_name(int essence) {
    s16 k = lookup_kind(TV_BATERIE, essence);
    return k ? k_name + k_info[k].name : "???";
}

const char* name_at(u32 offset) {
    return al_name && offset ? al_name + offset : "";
}

void write_power(const art_power_type* a) {
    std::fputs(format_shared("%-2d %8d  %-24s %s\n", int(a->level), int(a->exp), name_at(a->desc),
                             name_at(a->item_desc)),
               spoiler_file);
    for (int r = 0; r < max_al_idx; r++) {
        const alchemist_recipe& ar = al_info[r];
        // A cost belongs to this power when its sval equals the power's flag; a negative flag
        // matches nothing, so such a power is listed without essences.
        if (ar.tval || !ar.qty || a->flag < 0 || ar.sval != a->flag) continue;
        std::fprintf(spoiler_file, "    %d essences of %s\n", int(ar.qty), essence_name(ar.essence));
    }
}

void write_powers() {
    int group = -1;
    for (int i = 0; const art_power_type* a = power_at(i); i++) {
        // Only a change of group opens a heading, so the records of one group must be adjacent or
        // the heading and its anchor repeat.
        if (a->group != group) {
            group = a->group;
            const char* heading = group_heading(group);
            std::fputs("\n~~~~~", spoiler_file);
            // The temporary string from spoiler_fmt lives until fputs returns, so its c_str() can
            // be passed on here.
            std::fputs(heading ? heading : spoiler_fmt("09\n#####GExtra Group=%d\n", group).c_str(),
                       spoiler_file);
            std::fputs("lvl     xp   Power\n", spoiler_file);
        }
        write_power(a);
    }
}

std::string recipe_item_name(const alchemist_recipe& ar) {
    // Under tval 1 the sval is an index into the ego table e_info, not a kind's sval.
    if (ar.tval == 1) return ar.sval < max_e_idx ? e_name + e_info[ar.sval].name : "???";
    s16 k = lookup_kind(ar.tval, ar.sval);
    if (!k) return "???";
    object_type o{};
    object_prep(&o, k);
    apply_magic(&o, 1, false, false, false);
    // Drops any ego that apply_magic may have given, so that the recipe shows the plain item's
    // name.
    o.name2 = o.name2b = 0;
    object_aware(&o);
    object_known(&o);
    char name[OBJECT_NAME_SIZE];
    object_desc_store(name, &o, 0, 0);
    return name;
}

void write_item_recipes() {
    std::fputs("\n\nThe following basic item recipes also exist:\n", spoiler_file);
    int tval = -1, sval = -1;
    for (int r = 0; r < max_al_idx; r++) {
        const alchemist_recipe& ar = al_info[r];
        if (!ar.tval) continue;
        // Adjacent records with the same tval and sval are one recipe: the item is named once and
        // each record adds its quantity and essence, so quantities 5 and 3 read "item 5 a 3 b".
        if (ar.tval != tval || ar.sval != sval) {
            tval = ar.tval, sval = ar.sval;
            spoiler_wrap_text("\n");
            spoiler_wrap_text(recipe_item_name(ar).c_str());
        }
        spoiler_wrap_text(spoiler_fmt(" %d %s", int(ar.qty), essence_name(ar.essence)).c_str());
    }
    spoiler_wrap_text(nullptr);
}

} // namespace

void spoil_essences(const char* name) {
    if (!spoiler_start(name)) return;
    // recipe_item_name makes kinds aware, so the keeper has to stand before the recipes are
    // written and last to the end of the function.
    spoiler_state_keeper keeper;
    std::string module = spoiler_title("%s");
    std::fprintf(spoiler_file,
                 "|||||oy\n~~~~~01|Spoilers|Essences\n~~~~~02|Alchemist|Essence Spoiler\n"
                 "#####REssence Spoiler for %s\n#####R-----------------------------------\n\n",
                 module.c_str());
    spoiler_wrap_text(essence_intro);
    spoiler_wrap_text(nullptr);
    write_powers();
    write_item_recipes();
    spoiler_finish();
}
