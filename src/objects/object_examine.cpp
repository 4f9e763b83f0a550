// The full description of an object: help text, descriptions, one sentence per power, activation,
// light, damage, device spell details and where it was found.
#include "objects/object_examine.h"

#include <cctype>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/script_host.h"
#include "foundation/term.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/startup_tables.h"
#include "gamedata/store_info.h"
#include "magic/spell_tables.h"
#include "monsters/monster_names.h"
#include "objects/activations.h"
#include "objects/devices.h"
#include "objects/equipment_slots.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/sentient_objects.h"
#include "player/bonus_calc.h"
#include "player/missiles.h"
#include "player/player_type.h"

namespace {

// One row of the help table: an object's tval and the text shown for it. The walk over the table
// stops at a row whose tval is 0, so 0 can never be the key of a real entry.
struct tval_help {
    int tval;
    const char* text;
};
// object_out_desc walks this from the top and stops at the first row with the object's tval, so
// row order has no meaning but a second row for the same tval would never be shown. A tval that
// has no row gets no help text. The zero row must stay last, because it is the only thing that
// ends the walk.
const tval_help tval_help_texts[] = {
    {4, "Essences contain primitive magic forces which users of the Alchemy skill can use to create powerful "
        "magic items from other magic items."},
    {6, "Mage staves are the spell casters' tools: they focus the magic of those who wield them."},
    {3, "XXX"},
    {8, "Parchments hold writings, some of them magical."},
    {10, "Eggs can be hatched by those who know how, and carried until they are ready."},
    {12, "Tools help you at tasks that need more than bare hands."},
    {14, "Instruments are played by those who know music; some hold magic."},
    {15, "Boomerangs are thrown at monsters and come back to the hand that threw them."},
    {16, "Shots are fired with a sling."},
    {17, "Arrows are fired with a bow."},
    {18, "Bolts are fired with a crossbow."},
    {19, "Slings, bows and crossbows fire missiles at monsters from afar."},
    {20, "Diggers are used to tunnel through rock and rubble; they can also be used to fight."},
    {21, "Hafted weapons are melee weapons: clubs, maces, hammers and flails."},
    {23, "Swords are melee weapons."},
    {24, "Axes are melee weapons."},
    {22, "Polearms are melee weapons with a long reach."},
    {38, "Dragon armour is made from the scales of dragons and keeps some of their powers."},
    {39, "Lights let you see in the dark; some of them need fuel."},
    {40, "Amulets are worn around the neck and may carry magic."},
    {45, "Rings are worn on the fingers and may carry magic."},
    {46, "Trap kits are set on the floor to catch monsters."},
    {55, "Staves hold a spell that affects the area around you."},
    {65, "Wands hold a spell that is aimed at monsters."},
    {66, "Rod tips hold a spell; they are attached to a rod to be used."},
    {67, "Rods channel the spell of the tip attached to them, again and again."},
    {70, "Scrolls are read to release the magic written on them."},
    {71, "Potions are drunk for their effects."},
    {72, "Potions are drunk for their effects."},
    {77, "Flasks of oil fuel lanterns and can be thrown as a burning missile."},
    {80, "Everybody needs to eat, even you."},
    {99, "This monster seems to be hypnotised and friendly."},
    {102, "Artifacts like this one are unique and powerful."},
    {104, "Runes are combined by runecrafters into spells."},
    {105, "Runes are combined by runecrafters into spells."},
    {11, "Junk is of no use to anybody."},
    {1, "It looks dead..."},
    {2, "Bottles can be filled at fountains."},
    {5, "Spikes can be used to jam doors shut."},
    {9, "It looks dead..."},
    {30, "Boots protect your feet."},
    {31, "Gloves protect your hands, though they may hinder spell casting."},
    {32, "Helms protect your head."},
    {33, "Crowns are worn on the head; many carry magic."},
    {34, "Shields protect you from blows."},
    {35, "Cloaks are worn about the body."},
    {36, "Soft armour protects the body and is light to wear."},
    {37, "Hard armour protects the body well but is heavy."},
    {112, "This book is used by those who live in symbiosis with monsters."},
    {113, "This songbook is used by those who know the power of music."},
    {114, "This stone is used by druids to channel the forces of nature."},
    {115,
     "This unholy demon equipment is used with the Demonology skill to control the school of demon power."},
    {0, nullptr},
};

// One row of the explosion table: an effect number and the words that complete "The explosion will
// be ...".
struct gf_name {
    int gf;
    const char* name;
};
// Searched by number, so gaps and order do not matter. The closing row is recognised by its
// negative gf, which means every real row needs a gf of 0 or more and new rows go above that last
// one.
const gf_name gf_explosion_names[] = {
    {1, "electricity"},
    {2, "poison"},
    {3, "acid"},
    {4, "cold"},
    {5, "fire"},
    {6, "asphyxiating gas"},
    {7, "corpse explosion"},
    {10, "missile"},
    {11, "arrow"},
    {12, "plasma"},
    {13, "a tidal wave"},
    {14, "water"},
    {15, "light"},
    {16, "darkness"},
    {17, "weak light"},
    {18, "weak darkness"},
    {20, "shards"},
    {21, "sound"},
    {22, "confusion"},
    {23, "force"},
    {24, "inertia"},
    {26, "pure mana"},
    {27, "meteor"},
    {28, "ice"},
    {30, "chaos"},
    {31, "nether"},
    {32, "disenchantment"},
    {33, "nexus"},
    {34, "time"},
    {35, "gravity"},
    {40, "wall destruction"},
    {41, "door destruction"},
    {42, "trap destruction"},
    {45, "wall creation"},
    {46, "door creation"},
    {47, "trap creation"},
    {51, "clone"},
    {52, "polymorph"},
    {53, "healing"},
    {54, "speed"},
    {55, "slowness"},
    {56, "confusion"},
    {57, "sleep"},
    {58, "drain life"},
    {61, "teleport away undead"},
    {62, "teleport away evil"},
    {63, "teleport away"},
    {64, "scare undead"},
    {65, "scare evil"},
    {66, "scare"},
    {67, "dispel undead"},
    {68, "dispel evil"},
    {69, "dispel"},
    {70, "dispel demons"},
    {71, "dispel living creatures"},
    {72, "rocket"},
    {73, "nuke"},
    {74, "glyph creation"},
    {75, "stasis"},
    {76, "stone wall creation"},
    {77, "death ray"},
    {78, "stunning"},
    {79, "holy fire"},
    {80, "hellfire"},
    {81, "disintegration"},
    {82, "charming"},
    {83, "undead control"},
    {84, "animal control"},
    {85, "psionic energy"},
    {86, "psionic drain"},
    {87, "telekinesis"},
    {88, "door jamming"},
    {89, "domination"},
    {90, "dispel good"},
    {91, "identification"},
    {92, "raise dead"},
    {93, "*identification*"},
    {94, "destruction"},
    {95, "stunning and confusion"},
    {96, "stunning and damage"},
    {98, "confusion and damage"},
    {99, "*charming*"},
    {100, "implosion"},
    {101, "lava"},
    {102, "fear"},
    {103, "jumpgate creation"},
    {104, ""},
    {105, "death"},
    {106, "control demon"},
    {107, "raise demon"},
    {108, "*control demon*"},
    {109, "projected melee attacks"},
    {-1, nullptr},
};

// Linear search that always gives back a printable string. The loop ends before the closing row is
// compared, so its null name is never returned, even for a negative gf. A number without a row,
// such as 9, gets the fallback words.
const char* explosion_name(int gf) {
    for (const gf_name* g = gf_explosion_names; g->gf >= 0; g++)
        if (g->gf == gf) return g->name;
    return "something weird";
}

// The flag words that one description is built on. object_out_desc fills them once, either with
// all flags or with the obvious ones, and hands the same set to the writers, so they agree on what
// the player may know. The obvious set is assigned by position, so the field order here must match
// the order of that initialiser.
struct flags6 {
    u32 f1, f2, f3, f4, f5, esp;
};

// One item of a listed sentence: its flag test and its word (and colour, 1 for plain).
struct list_item {
    // Worked out when the caller builds the list; write_list drops items where it is false before
    // it chooses separators.
    bool present;
    const char* word;
    byte colour;
};

// "opening" + the items with "lead" before the first, ", " between, " and " before the last; then tail.
void write_list(const char* opening, const char* lead, const std::vector<list_item>& items,
                const char* tail) {
    // Absent items are filtered out first because the separators depend on an item's place among
    // those shown, not on its place in the full list. With acid, fire and cold brands set and
    // electricity not, the result is "It does extra damage from acid, fire and frost."
    std::vector<const list_item*> present;
    for (const list_item& i : items)
        if (i.present) present.push_back(&i);
    // With nothing to list, the opening and the tail are left out too, so callers can pass a full
    // table without testing the flags first.
    if (present.empty()) return;
    text_out(opening);
    for (size_t n = 0; n < present.size(); n++) {
        // The first place is tested before the last place, so a single item gets the lead word and
        // not " and ".
        if (n == 0)
            text_out(lead);
        else if (n + 1 == present.size())
            text_out(" and ");
        else
            text_out(", ");
        // Colour applies to the item's word alone; the opening, separators and tail go out through
        // plain text_out.
        text_out_c(present[n]->colour, present[n]->word);
    }
    text_out(tail);
}

// The condition is a bool, so a masked flag word can be passed as it is: whichever bit is set, a
// nonzero result counts as true. The texts bring their own trailing blanks, which keep one
// sentence apart from the next.
void sentence(bool when, const char* text) {
    if (when) text_out(text);
}

// Kind texts lie in one shared block and k->text is an offset into it. Offset 0 stands for no
// text, and the result is then an empty string, never null, so it can go straight to text_out_c.
const char* kind_text(const object_kind* k) {
    return (k_text && k->text) ? k_text + k->text : "";
}

// The realms are a bit set in the low SENTIENT_REALMS bits of pval3; the mask drops whatever lies
// above them. Bit r selects both sentient_realms[r] and realm_colours[r], so the two tables must
// keep the same order. A pval3 of 5 has bits 0 and 2 set and names the first and third realm.
void write_sentient(const object_type* o) {
    u32 realms = static_cast<u32>(o->pval3) & ((1u << SENTIENT_REALMS) - 1);
    // The bits are counted before anything is written, because the opening words differ for no
    // realm, one realm and several.
    int count = 0;
    for (int r = 0; r < SENTIENT_REALMS; r++)
        count += (realms >> r) & 1;
    if (!count)
        text_out("It is sentient");
    else if (count == 1)
        text_out("It is sentient and can have access to the realm of ");
    else
        text_out("It is sentient and can have access to the realms of ");
    // Realm colours follow their elements: red fire, white cold, green acid, blue lightning and so on.
    static const byte realm_colours[SENTIENT_REALMS] = {TERM_RED,     TERM_L_WHITE, TERM_GREEN, TERM_L_BLUE,
                                                        TERM_L_GREEN, TERM_WHITE,   TERM_UMBER, TERM_YELLOW,
                                                        TERM_SLATE,   TERM_VIOLET,  TERM_L_RED, TERM_L_DARK};
    // Tracks whether a name has been written yet. Testing r == 0 would not do, since the first
    // realm present can be at a higher index.
    bool first = true;
    for (int r = 0; r < SENTIENT_REALMS; r++) {
        if (!((realms >> r) & 1)) continue;
        if (!first) text_out(", ");
        text_out_c(realm_colours[r], sentient_realms[r].name);
        first = false;
    }
    text_out(".  ");
}

// Writes one sentence for all the things that share the object's pval as their bonus. With a pval
// of 3 and the strength and speed bits set it reads "It increases your strength and speed by 3."
void write_stat_sentence(const object_type* o, const flags6& f) {
    bool down = o->pval < 1;
    // Stealth is left out for a trap kit, where the same bit gets its own sentence in
    // write_bonus_sentences.
    std::vector<list_item> items = {
        {bool(f.f1 & TR1_STR), "strength", TERM_WHITE},
        {bool(f.f1 & TR1_INT), "intelligence", TERM_WHITE},
        {bool(f.f1 & TR1_WIS), "wisdom", TERM_WHITE},
        {bool(f.f1 & TR1_DEX), "dexterity", TERM_WHITE},
        {bool(f.f1 & TR1_CON), "constitution", TERM_WHITE},
        {bool(f.f1 & TR1_CHR), "charisma", TERM_WHITE},
        {(f.f1 & TR1_STEALTH) && o->tval != TV_TRAPKIT, "stealth", TERM_WHITE},
        {bool(f.f1 & TR1_SEARCH), "searching", TERM_WHITE},
        {bool(f.f1 & TR1_INFRA), "infravision", TERM_WHITE},
        {bool(f.f1 & TR1_TUNNEL), "ability to tunnel", TERM_WHITE},
        {bool(f.f1 & TR1_SPEED), "speed", TERM_WHITE},
        {bool(f.f1 & TR1_BLOWS), "attack speed", TERM_WHITE},
        {bool(f.f5 & TR5_CRIT), "ability to score critical hits", TERM_WHITE},
        {bool(f.f5 & TR5_LUCK), "luck", TERM_WHITE},
        {bool(f.f1 & TR1_SPELL), "spell power", TERM_WHITE},
    };
    // write_list keeps silent on an empty list, but the amount below is written separately.
    // Without this check an object with no such bits would still get a stray " by 3.  ".
    bool any = false;
    for (const list_item& i : items)
        any |= i.present;
    if (!any) return;
    char amount[16];
    // Only the size is printed; the direction is already in the verb and the colour, so a pval of
    // -2 reads "decreases ... by 2" in red.
    format_into(amount, sizeof amount, "%i", o->pval < 0 ? -o->pval : o->pval);
    std::string opening = down ? "It decreases " : "It increases ";
    // The list, then the amount in its colour.
    write_list(opening.c_str(), "your ", items, "");
    text_out(" by ");
    text_out_c(down ? TERM_L_RED : TERM_L_GREEN, amount);
    text_out(".  ");
}

// Mana and hit points share one sentence because both take the same percentage from pval. Having
// neither flag writes nothing; having both gives "mana capacity and hit points".
void write_pool_sentence(const object_type* o, const flags6& f) {
    bool mana = f.f1 & TR1_MANA, life = f.f2 & TR2_LIFE;
    if (!mana && !life) return;
    bool down = o->pval < 1;
    text_out(down ? "It decreases" : "It increases");
    text_out(" your ");
    text_out(mana ? "mana capacity" : "hit points");
    if (mana && life) text_out(" and hit points");
    text_out(" by ");
    char amount[16];
    // Each point of pval counts for 20 percent: a pval of 2 gives 200 / 5 = 40, and -1 gives -20,
    // which is shown as "decreases" with 20%.
    s32 percent = o->pval * 100 / 5;
    format_into(amount, sizeof amount, "%i%%", percent < 0 ? -percent : percent);
    text_out_c(down ? TERM_L_RED : TERM_L_GREEN, amount);
    text_out(".  ");
}

// The kind's and artifact's own texts, the item set and a sentient object's realms; none when trimmed.
void write_origin(const object_type* o, const flags6& f, bool trim_down) {
    const object_kind* k = object_kind_of(o);
    // Kind number 0 means there is no kind to describe. The texts in this function end with a line
    // break, unlike the running sentences of the other writers, so each stands on its own line.
    if (o->k_idx && !trim_down) {
        text_out_c(TERM_ORANGE, kind_text(k));
        text_out("\n");
    }
    // The artifact pointer is null for an object that is not an artifact, and the set lookup is
    // nested inside because only an artifact record carries a set number.
    if (const artifact_type* a = object_artifact(o); a && !trim_down) {
        text_out_c(TERM_YELLOW, (a_text && a->text) ? a_text + a->text : "");
        text_out("\n");
        // A negative set means that the artifact belongs to none. The upper bound and the table
        // check keep a bad set number from indexing outside set_info.
        if (a->set >= 0 && set_info && a->set < max_set_idx) {
            text_out_c(TERM_GREEN, set_text ? set_text + set_info[a->set].desc : "");
            text_out("\n");
        }
    }
    // Goes by the flags in f, so an object that is not fully known shows its realms only if this
    // bit is among the obvious ones.
    if ((f.f4 & TR4_LEVELS) && !trim_down) write_sentient(o);
}

// How it is wielded.
void write_wielding(object_type* o, const flags6& f) {
    if (f.f4 & TR4_ULTIMATE) {
        // The slot the object would go to decides the wording: the weapon and bow slots count as
        // weapons, whatever else carries the flag is called armour.
        int slot = wield_slot_ideal(o, true);
        text_out_c(TERM_VIOLET, (slot == INVEN_WIELD || slot == INVEN_BOW)
                                    ? "It is part of the trinity of the ultimate weapons.  "
                                    : "It is the ultimate armor.  ");
    }
    sentence(f.f4 & TR4_COULD2H, "It can be wielded two-handed.  ");
    sentence(f.f4 & TR4_MUST2H, "It must be wielded two-handed.  ");
}

// What it can be activated for, with the second activation of a double ego.
void write_activation(object_type* o, const flags6& f) {
    // Whether the sentence appears depends on f, but the words come from describe_activation,
    // which looks at the object's flags again by itself. It can return null, so both results are
    // replaced by an empty string before they are written.
    if (f.f3 & TR3_ACTIVATE) {
        text_out("It can be activated for ");
        const char* first = describe_activation(o, false);
        text_out(first ? first : "");
        // Ego number 4 may sit in either ego field and carries two spells, so the activation is
        // asked for twice. Both pointers may be held at once, because describe_activation keeps a
        // separate buffer for each spell.
        if (o->name2 == 4 || o->name2b == 4) {
            text_out(" and ");
            const char* second = describe_activation(o, true);
            text_out(second ? second : "");
        }
        text_out(o->tval == TV_RANDART ? ".  " : " if it is being worn. ");
    }
}

// The innate power it grants while worn.
void write_granted_power(object_type* o) {
    // Taken from the object and not from the flags, so the power is named for a known object even
    // where f holds only the obvious flags. A negative number means no power, and a number beyond
    // the table is ignored in the same way.
    s16 power = object_power(o);
    if (power >= 0 && power_table && power < power_max) {
        text_out("It grants you the power of ");
        text_out(power_table[power].name ? power_table[power].name : "");
        text_out(" if it is being worn.  ");
    }
}

// Its light, the continuum, the antimagic field and a stored spell.
void write_light_and_fields(const object_type* o, const flags6& f) {
    // A TV_LITE object gets the sentence even with none of the light bits set; any other object
    // needs at least one of them.
    if (o->tval == TV_LITE || (f.f3 & TR3_LITE1) || (f.f4 & (TR4_LITE2 | TR4_LITE3))) {
        int radius =
            ((f.f3 & TR3_LITE1) ? 1 : 0) + ((f.f4 & TR4_LITE2) ? 2 : 0) + ((f.f4 & TR4_LITE3) ? 3 : 0);
        // The three bits add up, so LITE1 with LITE3 gives 4. All three together would give 6,
        // which is cut to 5.
        if (radius > 5) radius = 5;
        char text[64];
        format_into(text, sizeof text,
                    (f.f4 & TR4_FUEL_LITE) ? "It provides light (radius %d) when fueled.  "
                                           : "It provides light (radius %d) forever.  ",
                    radius);
        text_out(text);
    }
    // Depends on the value of name1 and not on a flag, so it is shown whatever f contains.
    sentence(o->name1 == 14, "It prevents the space-time continuum from being disrupted.  ");
    sentence(f.f4 & (TR4_ANTIMAGIC_50 | TR4_ANTIMAGIC_30 | TR4_ANTIMAGIC_20 | TR4_ANTIMAGIC_10),
             "It generates an antimagic field.  ");
    // For such an object pval2 holds the stored spell, with -1 for an empty one; 0 therefore
    // counts as a stored spell.
    if (f.f5 & TR5_SPELL_CONTAIN)
        text_out(o->pval2 == -1 ? "It can be used to store a spell.  " : "It has a spell stored inside.  ");
}

// What its bonus raises or lowers.
void write_bonus_sentences(const object_type* o, const flags6& f) {
    write_stat_sentence(o, f);
    write_pool_sentence(o, f);
    // This is the other half of the exception in write_stat_sentence: a trap kit's stealth bit is
    // reported here without an amount.
    sentence(o->tval == TV_TRAPKIT && (f.f1 & TR1_STEALTH), "It is well-hidden. ");
}

// Brands, effects on a hit and slays.
void write_weapon_powers(const flags6& f) {
    // The list brings its own full stop, so an object without these four brands leaves no trace of
    // the sentence.
    write_list("It does extra damage ", "from ",
               {{bool(f.f1 & TR1_BRAND_ACID), "acid", TERM_GREEN},
                {bool(f.f1 & TR1_BRAND_ELEC), "electricity", TERM_L_BLUE},
                {bool(f.f1 & TR1_BRAND_FIRE), "fire", TERM_RED},
                {bool(f.f1 & TR1_BRAND_COLD), "frost", TERM_L_WHITE}},
               ".  ");
    // Kept out of the brand list because the coloured part is a whole phrase with its own verb.
    if (f.f1 & TR1_BRAND_POIS) {
        text_out("It ");
        text_out_c(TERM_L_GREEN, "poisons your foes");
        text_out(".  ");
    }
    sentence(f.f1 & TR1_CHAOTIC, "It produces chaotic effects.  ");
    sentence(f.f1 & TR1_VAMPIRIC, "It drains life from your foes.  ");
    sentence(f.f1 & TR1_IMPACT, "It can cause earthquakes.  ");
    sentence(f.f1 & TR1_VORPAL, "It is very sharp and can cut your foes.  ");
    sentence(f.f5 & TR5_WOUNDING, "It is very sharp and can make your foes bleed.  ");
    // The stronger bane replaces the slay sentence for the same foe, here and for demons and
    // undead below. slay_entries makes the same choice for the multiplier, 5 over 3, so the
    // sentence and the damage figures agree when these rules are changed together.
    if (f.f1 & TR1_KILL_DRAGON)
        text_out("It is a great bane of dragons.  ");
    else
        sentence(f.f1 & TR1_SLAY_DRAGON, "It is especially deadly against dragons.  ");
    sentence(f.f1 & TR1_SLAY_ORC, "It is especially deadly against orcs.  ");
    sentence(f.f1 & TR1_SLAY_TROLL, "It is especially deadly against trolls.  ");
    sentence(f.f1 & TR1_SLAY_GIANT, "It is especially deadly against giants.  ");
    if (f.f5 & TR5_KILL_DEMON)
        text_out("It is a great bane of demons.  ");
    else
        sentence(f.f1 & TR1_SLAY_DEMON, "It strikes at demons with holy wrath.  ");
    if (f.f5 & TR5_KILL_UNDEAD)
        text_out("It is a great bane of undead.  ");
    else
        sentence(f.f1 & TR1_SLAY_UNDEAD, "It strikes at undead with holy wrath.  ");
    sentence(f.f1 & TR1_SLAY_EVIL, "It fights against evil with holy fury.  ");
    sentence(f.f1 & TR1_SLAY_ANIMAL, "It is especially deadly against natural creatures.  ");
    sentence(f.f2 & TR2_INVIS, "It makes you invisible.  ");
}

// A trap kit's own meanings of the low resistance bits, or the sustains and immunities of anything else.
void write_kit_or_sustains(const object_type* o, const flags6& f) {
    // The kind of object decides how the low bits of f2 are read. A kit takes its sentences from
    // the table below and skips the sustain and immunity lists, which would otherwise turn the
    // same bits into false claims.
    if (o->tval == TV_TRAPKIT) {
        // A trap kit's low resistance bits carry its own meanings.
        static const struct {
            // Tested against f2. The rows are written in table order, so moving a row changes only
            // the order of the sentences.
            u32 bit;
            const char* text;
        } kit[] = {{1u << 0, "It can rearm itself.  "},
                   {1u << 1, "It rearms itself.  "},
                   {1u << 2, "It is effective against Ghosts.  "},
                   {1u << 3, "It can teleport monsters to you.  "},
                   {1u << 4, "It can only be set off by dragons.  "},
                   {1u << 5, "It can only be set off by demons.  "},
                   {1u << 9, "It can only be set off by undead.  "},
                   {1u << 8, "It can only be set off by animals.  "},
                   {1u << 10, "It can only be set off by evil creatures.  "}};
        for (const auto& k : kit)
            sentence(f.f2 & k.bit, k.text);
    } else {
        write_list("It sustains ", "your ",
                   {{bool(f.f2 & TR2_SUST_STR), "strength", TERM_WHITE},
                    {bool(f.f2 & TR2_SUST_INT), "intelligence", TERM_WHITE},
                    {bool(f.f2 & TR2_SUST_WIS), "wisdom", TERM_WHITE},
                    {bool(f.f2 & TR2_SUST_DEX), "dexterity", TERM_WHITE},
                    {bool(f.f2 & TR2_SUST_CON), "constitution", TERM_WHITE},
                    {bool(f.f2 & TR2_SUST_CHR), "charisma", TERM_WHITE}},
                   ".  ");
        // Nether immunity lives in f4 while the other four come from f2, so the row must keep
        // testing its own word.
        write_list("It provides immunity ", "to ",
                   {{bool(f.f2 & TR2_IM_ACID), "acid", TERM_GREEN},
                    {bool(f.f2 & TR2_IM_ELEC), "electricity", TERM_L_BLUE},
                    {bool(f.f2 & TR2_IM_FIRE), "fire", TERM_RED},
                    {bool(f.f2 & TR2_IM_COLD), "cold", TERM_L_WHITE},
                    {bool(f.f4 & TR4_IM_NETHER), "nether", TERM_L_GREEN}},
                   ".  ");
    }
}

// Paralysis, fear and the resistances.
void write_resistances(const flags6& f) {
    sentence(f.f2 & TR2_FREE_ACT, "It provides immunity to paralysis.  ");
    sentence(f.f2 & TR2_RES_FEAR, "It makes you completely fearless.  ");
    // One list for all of these, so that a well-protected object gets one long sentence. Hold life
    // is phrased as resistance to life draining to fit the shared opening.
    write_list("It provides resistance ", "to ",
               {{bool(f.f2 & TR2_HOLD_LIFE), "life draining", TERM_WHITE},
                {bool(f.f2 & TR2_RES_ACID), "acid", TERM_WHITE},
                {bool(f.f2 & TR2_RES_ELEC), "electricity", TERM_WHITE},
                {bool(f.f2 & TR2_RES_FIRE), "fire", TERM_WHITE},
                {bool(f.f2 & TR2_RES_COLD), "cold", TERM_WHITE},
                {bool(f.f2 & TR2_RES_POIS), "poison", TERM_WHITE},
                {bool(f.f2 & TR2_RES_LITE), "light", TERM_WHITE},
                {bool(f.f2 & TR2_RES_DARK), "dark", TERM_WHITE},
                {bool(f.f2 & TR2_RES_BLIND), "blindness", TERM_WHITE},
                {bool(f.f2 & TR2_RES_CONF), "confusion", TERM_WHITE},
                {bool(f.f2 & TR2_RES_SOUND), "sound", TERM_WHITE},
                {bool(f.f2 & TR2_RES_SHARDS), "shards", TERM_WHITE},
                {bool(f.f4 & TR4_IM_NETHER), "nether", TERM_WHITE},
                {bool(f.f2 & TR2_RES_NETHER), "nether", TERM_WHITE},
                {bool(f.f2 & TR2_RES_NEXUS), "nexus", TERM_WHITE},
                {bool(f.f2 & TR2_RES_CHAOS), "chaos", TERM_WHITE},
                {bool(f.f2 & TR2_RES_DISEN), "disenchantment", TERM_WHITE}},
               ".  ");
}

// Powers over the body: incorporeal, breathing, levitating, flying, climbing, seeing the invisible.
void write_body_powers(const flags6& f) {
    sentence(f.f3 & TR3_WRAITH, "It renders you incorporeal.  ");
    sentence(f.f5 & TR5_WATER_BREATH, "It allows you to breathe underwater.  ");
    sentence(f.f5 & TR5_MAGIC_BREATH, "It allows you to breathe without air.  ");
    sentence(f.f3 & TR3_FEATHER, "It allows you to levitate.  ");
    sentence(f.f4 & TR4_FLY, "It allows you to fly.  ");
    sentence(f.f4 & TR4_CLIMB, "It allows you to climb mountains.  ");
    sentence(f.f3 & TR3_SEE_INVIS, "It allows you to see invisible monsters.  ");
}

// Telepathy, whole or by kind of being.
void write_telepathy(const flags6& f) {
    // Full telepathy makes the single kinds pointless, so they are listed only without it.
    if (f.esp & ESP_ALL) {
        text_out("It gives telepathic powers.  ");
    } else {
        write_list("It allows you to sense the presence ", "of ",
                   {{bool(f.esp & ESP_ORC), "orcs", TERM_WHITE},
                    {bool(f.esp & ESP_TROLL), "trolls", TERM_WHITE},
                    {bool(f.esp & ESP_DRAGON), "dragons", TERM_WHITE},
                    {bool(f.esp & ESP_SPIDER), "spiders", TERM_WHITE},
                    {bool(f.esp & ESP_GIANT), "giants", TERM_WHITE},
                    {bool(f.esp & ESP_DEMON), "demons", TERM_WHITE},
                    {bool(f.esp & ESP_UNDEAD), "undead", TERM_WHITE},
                    {bool(f.esp & ESP_EVIL), "evil beings", TERM_WHITE},
                    {bool(f.esp & ESP_ANIMAL), "animals", TERM_WHITE},
                    {bool(f.esp & ESP_THUNDERLORD), "thunderlords", TERM_WHITE},
                    {bool(f.esp & ESP_GOOD), "good beings", TERM_WHITE},
                    {bool(f.esp & ESP_NONLIVING), "non-living things", TERM_WHITE},
                    {bool(f.esp & ESP_UNIQUE), "unique beings", TERM_WHITE}},
                   ".  ");
    }
}

// Lasting effects on the wearer, the shooting powers and the drains.
void write_passive_powers(const flags6& f) {
    sentence(f.f3 & TR3_SLOW_DIGEST, "It slows your metabolism.  ");
    sentence(f.f3 & TR3_REGEN, "It speeds your regenerative powers.  ");
    sentence(f.f2 & TR2_REFLECT, "It reflects bolts and arrows.  ");
    sentence(f.f3 & TR3_SH_FIRE, "It produces a fiery sheath.  ");
    sentence(f.f3 & TR3_SH_ELEC, "It produces an electric sheath.  ");
    sentence(f.f3 & TR3_NO_MAGIC, "It produces an anti-magic shell.  ");
    sentence(f.f3 & TR3_NO_TELE, "It prevents teleportation.  ");
    sentence(f.f3 & TR3_XTRA_MIGHT, "It fires missiles with extra might.  ");
    sentence(f.f3 & TR3_XTRA_SHOTS, "It fires missiles excessively fast.  ");
    // The verb is passed as the lead, which puts it once before the first item: mana and life give
    // "It drains mana and life."
    write_list("It ", "drains ",
               {{bool(f.f5 & TR5_DRAIN_MANA), "mana", TERM_BLUE},
                {bool(f.f5 & TR5_DRAIN_HP), "life", TERM_RED},
                {bool(f.f3 & TR3_DRAIN_EXP), "experience", TERM_L_DARK}},
               ".  ");
}

// Blessings, bad powers and curses.
void write_curses(const object_type* o, const flags6& f) {
    sentence(f.f3 & TR3_BLESSED, "It has been blessed by the gods.  ");
    sentence(f.f4 & TR4_AUTO_ID, "It identifies all items for you.  ");
    sentence(f.f3 & TR3_TELEPORT, "It induces random teleportation.  ");
    sentence(f.f3 & TR3_AGGRAVATE, "It aggravates nearby creatures.  ");
    sentence(f.f4 & TR4_NEVER_BLOW, "It can't attack.  ");
    sentence(f.f4 & TR4_BLACK_BREATH, "It fills you with the Black Breath.  ");
    // The curse strength is reported only while the object is marked as cursed in ident; a heavy
    // or permanent curse bit alone says nothing here. The strongest degree is tested first, so
    // exactly one of the three sentences appears. The special curses further down depend on their
    // flags alone.
    if (o->ident & IDENT_CURSED) {
        if (f.f3 & TR3_PERMA_CURSE)
            text_out("It is permanently cursed.  ");
        else if (f.f3 & TR3_HEAVY_CURSE)
            text_out("It is heavily cursed.  ");
        else
            text_out("It is cursed.  ");
    }
    sentence(f.f3 & TR3_TY_CURSE, "It carries an ancient foul curse.  ");
    sentence(f.f4 & TR4_DG_CURSE, "It carries an ancient morgothian curse.  ");
    sentence(f.f4 & TR4_CLONE, "It can clone monsters.  ");
    sentence(f.f4 & TR4_CURSE_NO_DROP, "It cannot be dropped while cursed.  ");
    sentence(f.f3 & TR3_AUTO_CURSE, "It can re-curse itself.  ");
}

// Powers for spellcasting.
void write_spellcasting_powers(const flags6& f) {
    sentence(f.f4 & TR4_CAPACITY, "It can hold more mana.  ");
    sentence(f.f4 & TR4_CHEAPNESS, "It can cast spells for a lesser mana cost.  ");
    sentence(f.f4 & TR4_FAST_CAST, "It can cast spells faster.  ");
    sentence(f.f4 & TR4_CHARGING, "It regenerates its mana faster.  ");
}

// What cannot harm it.
void write_ignores(const flags6& f) {
    sentence(f.f5 & TR5_RES_MORGUL, "It can resist being shattered by morgul beings.  ");
    // Only when all four bits are set does the combined sentence apply, hence the comparison with
    // the whole mask and not a test for nonzero. With three of them set, three separate sentences
    // follow.
    const u32 ignores = TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD;
    if ((f.f3 & ignores) == ignores) {
        text_out("It cannot be harmed by acid, cold, lightning or fire.  ");
    } else {
        sentence(f.f3 & TR3_IGNORE_ACID, "It cannot be harmed by acid.  ");
        sentence(f.f3 & TR3_IGNORE_ELEC, "It cannot be harmed by electricity.  ");
        sentence(f.f3 & TR3_IGNORE_FIRE, "It cannot be harmed by fire.  ");
        sentence(f.f3 & TR3_IGNORE_COLD, "It cannot be harmed by cold.  ");
    }
}

// Every power the flags give, sentence by sentence in a fixed order.
void write_powers(object_type* o, const flags6& f, bool trim_down) {
    // The order of these calls is the order in which the player reads the text. write_origin goes
    // first because its parts end in line breaks, while the sentences after it run on in one
    // paragraph. The writers share nothing but o and f, so a new one can be put anywhere among
    // them.
    write_origin(o, f, trim_down);
    write_wielding(o, f);
    write_activation(o, f);
    write_granted_power(o);
    write_light_and_fields(o, f);
    write_bonus_sentences(o, f);
    write_weapon_powers(f);
    write_kit_or_sustains(o, f);
    write_resistances(f);
    write_body_powers(f);
    write_telepathy(f);
    write_passive_powers(f);
    write_curses(o, f);
    write_spellcasting_powers(f);
    write_ignores(f);
}

// Prints a damage figure held in tenths, which lets the averages keep one decimal without floating
// point: 125 becomes "12.5" and 120 becomes "12".
void write_tenths(s32 v) {
    char text[32];
    // Heavy damage penalties can push the sum to 0 or below. That is shown as a red 0, and it also
    // means the division and remainder below never see a negative number.
    if (v <= 0) {
        text_out_c(TERM_L_RED, "0");
        return;
    }
    if (v % 10)
        format_into(text, sizeof text, "%d.%d", v / 10, v % 10);
    else
        format_into(text, sizeof text, "%d", v / 10);
    text_out_c(TERM_L_GREEN, text);
}

// The slay entries: multiplier, target (and for brands a second multiplier and target).
struct slay_entry {
    // Worked out from the flags when the list is built; entries where it is false are passed over
    // by write_damage_entries.
    bool present;
    int m1;
    const char* t1;
    int m2;
    // Null for entries with a single target. This pointer, not m2, decides whether the second pair
    // is written.
    const char* t2;
};

// Builds the complete list each time with present set from the flags. Where a kill bit and a slay
// bit name the same foe they share one entry, and the kill bit wins with multiplier 5. A brand
// gives two entries, 3 for creatures that do not resist and 6 for the susceptible ones. The ranged
// argument changes wording only, not numbers.
std::vector<slay_entry> slay_entries(const flags6& f, bool ranged) {
    return {
        {bool(f.f1 & TR1_SLAY_ANIMAL), 2, "animals", 0, nullptr},
        {bool(f.f1 & TR1_SLAY_EVIL), 2, "evil creatures", 0, nullptr},
        {bool(f.f1 & TR1_SLAY_ORC), 3, "orcs", 0, nullptr},
        {bool(f.f1 & TR1_SLAY_TROLL), 3, "trolls", 0, nullptr},
        {bool(f.f1 & TR1_SLAY_GIANT), 3, "giants", 0, nullptr},
        {bool(f.f1 & (TR1_KILL_DRAGON | TR1_SLAY_DRAGON)), (f.f1 & TR1_KILL_DRAGON) ? 5 : 3, "dragons", 0,
         nullptr},
        {bool((f.f5 & TR5_KILL_UNDEAD) || (f.f1 & TR1_SLAY_UNDEAD)), (f.f5 & TR5_KILL_UNDEAD) ? 5 : 3,
         ranged ? "undeads" : "undead", 0, nullptr},
        {bool((f.f5 & TR5_KILL_DEMON) || (f.f1 & TR1_SLAY_DEMON)), (f.f5 & TR5_KILL_DEMON) ? 5 : 3, "demons",
         0, nullptr},
        {bool(f.f1 & TR1_BRAND_FIRE), 3, "non fire resistant creatures", 6, "fire susceptible creatures"},
        {bool(f.f1 & TR1_BRAND_COLD), 3, "non cold resistant creatures", 6, "cold susceptible creatures"},
        {bool(f.f1 & TR1_BRAND_ELEC), 3, "non lightning resistant creatures", 6,
         "lightning susceptible creatures"},
        {bool(f.f1 & TR1_BRAND_ACID), 3, "non acid resistant creatures", 6, "acid susceptible creatures"},
        {bool(f.f1 & TR1_BRAND_POIS), 3, "non poison resistant creatures", 6, "poison susceptible creatures"},
    };
}

// Shared by the melee and ranged texts, which differ in their formula. The caller passes that
// formula as value, which takes a multiplier and returns the damage in tenths.
template <typename V> void write_damage_entries(const object_type* o, const flags6& f, bool ranged, V value) {
    bool first = true;
    // Captures first by reference, so the commas come out right across the loop and the closing
    // entry without the callers of this lambda keeping count.
    auto entry = [&](int m, const char* target) {
        if (!first) text_out(", ");
        first = false;
        write_tenths(value(m));
        text_out(" against ");
        text_out(target);
    };
    // Special multipliers are shown only for a fully identified object. Otherwise the text gives
    // the plain damage against "all monsters" and so does not reveal unknown slays.
    if (o->ident & IDENT_MENTAL) {
        for (const slay_entry& e : slay_entries(f, ranged)) {
            if (!e.present) continue;
            entry(e.m1, e.t1);
            if (e.t2) entry(e.m2, e.t2);
        }
    }
    // The plain figure, with multiplier 1, always ends the list. The target words are chosen
    // before entry runs and clears first, so "all monsters" appears exactly when nothing was
    // listed before.
    entry(1, first ? "all monsters" : "other monsters");
}

// The examined weapon stands in the first weapon slot for the calculation; the real one always goes back.
struct weapon_swap {
    // A full copy of the real weapon, held for as long as the swap lasts.
    object_type saved;
    // Blows and damage bonuses depend on what is wielded, so the examined object is put in the
    // slot and the bonuses are worked out anew. The real weapon must be saved before the slot is
    // overwritten.
    explicit weapon_swap(const object_type* o) {
        object_copy(&saved, &player->inventory_real[INVEN_WIELD]);
        object_copy(&player->inventory_real[INVEN_WIELD], o);
        calc_bonus(true);
    }
    // Runs on every way out of the scope that holds the swap. The second calc_bonus is as
    // necessary as the copy: without it the player would keep the blows and bonuses of the
    // examined weapon.
    ~weapon_swap() {
        object_copy(&player->inventory_real[INVEN_WIELD], &saved);
        calc_bonus(true);
    }
    // A copy would have a destructor of its own and would write the saved weapon back a second
    // time, possibly while the first swap is still in use.
    weapon_swap(const weapon_swap&) = delete;
    weapon_swap& operator=(const weapon_swap&) = delete;
};

void write_melee_lines(const object_type* o, const flags6& f) {
    // Has to come before any player value is read, and must live to the end of the function,
    // because the lambda below also reads the values worked out for the examined weapon.
    weapon_swap swap(o);
    const player_type& p = *player;
    text_out("\nUsing it you would have ");
    char blows[16];
    format_into(blows, sizeof blows, "%d ", p.num_blow);
    text_out_c(TERM_L_GREEN, blows);
    text_out(p.num_blow == 1 ? "blow and do an average damage per turn of "
                             : "blows and do an average damage per turn of ");
    write_damage_entries(o, f, false, [&](int m) {
        // Average of the dice is dd * (ds + 1) / 2, so in tenths the factor is 5, and flat bonuses
        // count 10 each. The multiplier raises the dice alone. For 2d5, bonuses of 3 in total and
        // 2 blows: (60 + 30) * 2 = 180, shown as 18; with multiplier 3 it is (180 + 30) * 2 = 420,
        // shown as 42.
        return (m * o->dd * (o->ds + 1) * 5 + (o->to_d + p.to_d + p.to_d_melee) * 10) * p.num_blow;
    });
    text_out(".");
}

// Uses the player's current bonuses and launcher as they are; nothing is swapped in. A boomerang
// needs no launcher, so the bow's multiplier and damage and the player's ranged bonus are left out
// for it.
void write_ranged_lines(const object_type* o, const flags6& f) {
    const player_type& p = *player;
    bool boomerang = o->tval == TV_BOOMERANG;
    const object_type* bow = &p.inventory_real[INVEN_BOW];
    text_out(boomerang ? "\nUsing it you would do an average damage per throw of "
                       : "\nUsing it with your current shooter you would do an average damage per shot of ");
    // An empty bow slot has k_idx 0 and gives a launcher multiplier of 0, leaving only the
    // player's extra might. launcher_multiplier is asked only when there is a launcher.
    int mult = boomerang ? p.throw_might : (bow->k_idx ? launcher_multiplier(bow) : 0) + p.xtra_might;
    // In tenths, like the melee figure. The missile's dice and bonus and the bow's bonus are
    // multiplied by the might; the player's own ranged bonus is added afterwards. For 1d9 with +1,
    // a bow of +2, might 3 and a ranged bonus of 4: (50 + 10 + 20) * 3 + 40 = 280, shown as 28.
    s32 base = (o->dd * (o->ds + 1) * 5 + o->to_d * 10 + (boomerang ? 0 : bow->to_d * 10)) * mult +
               (boomerang ? 0 : p.to_d_ranged * 10);
    // Here the slay multiplier applies to the whole sum, bonuses included, unlike in the melee
    // formula: a base of 280 against a foe with multiplier 3 gives 840, shown as 84.
    write_damage_entries(o, f, true, [&](int m) { return base * m; });
    text_out(". ");
    // On missiles and boomerangs a nonzero pval2 is the effect number of an explosion.
    if (o->pval2) {
        text_out("The explosion will be ");
        text_out_c(TERM_L_GREEN, explosion_name(o->pval2));
        text_out(".");
    }
}

void write_device_details(const object_type* o) {
    char text[128];
    // Opens a bracket that reset_stick_level closes at the end. The script questions about level,
    // failure and spell info belong between the two calls, so an early return added here would
    // leave the stick level set.
    set_stick_level(o);
    text_out("\nSpell description:");
    // The script call is built as source text around the spell number in pval2. Its result is not
    // used, so any description has to be written by the script function itself, at this point of
    // the text.
    format_into(text, sizeof text, "print_device_desc(%d)", o->pval2);
    exec_lua(text);
    text_out("\nSpell level: ");
    // Unlike the call above, this one and the failure chance return a string, which is then
    // coloured and written here.
    format_into(text, sizeof text, "return tostring(get_level(%d, 50, 0))", o->pval2);
    text_out_c(TERM_L_BLUE, string_exec_lua(text));
    text_out("\nMinimum Magic Device level to increase spell level: ");
    // pval2 is checked against the spell table before it is used as an index; outside it the level
    // is given as 0.
    int level = (spell_info && o->pval2 >= 0 && o->pval2 < max_spells) ? spell_info[o->pval2].level : 0;
    format_into(text, sizeof text, "%d", level);
    text_out_c(TERM_L_BLUE, text);
    text_out("\nSpell fail: ");
    format_into(text, sizeof text, "return tostring(spell_chance(%d))", o->pval2);
    text_out_c(TERM_GREEN, string_exec_lua(text));
    text_out("\nSpell info: ");
    format_into(text, sizeof text, "return __spell_info[%d]()", o->pval2);
    text_out_c(TERM_YELLOW, string_exec_lua(text));
    reset_stick_level();
    text_out("\n");
}

// The full description always tells where the object was found. The trimmed one does so only for
// rings, amulets, ego items and artifacts, which keeps ordinary gear short.
bool found_text_wanted(const object_type* o, bool trim_down) {
    if (!trim_down) return true;
    return o->tval == TV_RING || o->tval == TV_AMULET || o->name2 || o->name2b || object_is_artifact(o);
}

// The index comes from the object's found data, so it is checked against the table; an unknown
// store gives an empty name and never null, which the %s in write_found needs.
const char* store_name(int st) {
    return (st_info && st_name && st >= 0 && st < max_st_idx) ? st_name + st_info[st].name : "";
}

// The meaning of the found_aux fields depends on found. For a monster, aux1 and aux2 describe the
// race, aux3 is the dungeon and aux4 the level. For the floor and vaults aux1 is the dungeon and
// aux2 the level, and for stores aux1 is the store. Code that fills these fields must follow the
// same layout.
void write_found(const object_type* o) {
    char text[256];
    switch (o->found) {
    case OBJ_FOUND_MONSTER: {
        // A script may leave any number in found_aux1: a race outside r_info has no remains to name.
        if (!r_info || o->found_aux1 < 0 || o->found_aux1 >= max_r_idx) return;
        char race[80];
        monster_race_desc(race, o->found_aux1, o->found_aux2);
        // The place phrase shares a buffer: it is copied before anything else is asked.
        std::string place = describe_found_place(o->found_aux4, o->found_aux3);
        format_into(text, sizeof text, "\nYou found it in the remains of %s %s.", race, place.c_str());
        break;
    }
    case OBJ_FOUND_FLOOR:
        // The place is used at once and nothing else asks for one in between, so no copy is needed
        // here. Note that the level is passed first although it is stored in the second field.
        format_into(text, sizeof text, "\nYou found it lying on the ground %s.",
                    describe_found_place(o->found_aux2, o->found_aux1));
        break;
    case OBJ_FOUND_VAULT:
        format_into(text, sizeof text, "\nYou found it lying in a vault %s.",
                    describe_found_place(o->found_aux2, o->found_aux1));
        break;
    case OBJ_FOUND_SPECIAL:
        format_into(text, sizeof text, "\nYou found it lying on the floor of a special level.");
        break;
    case OBJ_FOUND_RUBBLE:
        format_into(text, sizeof text, "\nYou found it while digging a rubble.");
        break;
    case OBJ_FOUND_REWARD:
        format_into(text, sizeof text, "\nIt was given to you as a reward.");
        break;
    case OBJ_FOUND_STORE:
        format_into(text, sizeof text, "\nYou bought it from the %s.", store_name(o->found_aux1));
        break;
    case OBJ_FOUND_STOLEN:
        format_into(text, sizeof text, "\nYou stole it from the %s.", store_name(o->found_aux1));
        break;
    case OBJ_FOUND_SELFMADE:
        format_into(text, sizeof text, "\nYou made it yourself.");
        break;
    // An origin without a case, including one never set, leaves the description without a found
    // sentence.
    default:
        return;
    }
    text_out(text);
}

} // namespace

// The meaning of level depends on dungeon. With a nonzero dungeon it is the depth there; with
// dungeon 0 it is an index into the wilderness types. The result lies in one static buffer and
// holds only until the next call, so a caller who needs it longer must copy it.
const char* describe_found_place(int level, int dungeon) {
    static char place[160];
    if (dungeon) {
        // A dungeon number outside the table still gives a phrase with the level in it, only with
        // an empty name.
        const char* name =
            (d_info && d_name && dungeon > 0 && dungeon < max_d_idx) ? d_name + d_info[dungeon].name : "";
        format_into(place, sizeof place, "on level %d of %s", level, name);
    } else if (level == 0) {
        format_into(place, sizeof place, "in the wilderness or in a town");
    } else if (wf_info && level > 0 && level < max_wf_idx) {
        const wilderness_type_info* w = &wf_info[level];
        // Terrain 1 marks a town, which is named from wf_name; other types supply a descriptive
        // phrase from wf_text that fits after "in".
        if (w->terrain_idx == 1)
            format_into(place, sizeof place, "in the town of %s", wf_name ? wf_name + w->name : "");
        else
            format_into(place, sizeof place, "in %s", wf_text ? wf_text + w->text : "");
    } else {
        format_into(place, sizeof place, "in the wilderness or in a town");
    }
    return place;
}

// Answers are tried from the most specific to the most general: the two-spell ego, eggs, one
// instrument, the scripts, then activation_aux. Returns null when the object has no activation
// flag. Some results live in static storage, so callers should use them before asking again and
// must not free them.
const char* describe_activation(object_type* o_ptr, bool second) {
    if (!(object_flag_word(o_ptr, 2) & TR3_ACTIVATE)) return nullptr;
    if (o_ptr->name2 == 4 || o_ptr->name2b == 4) {
        // One buffer for each value of second, so asking for the second spell leaves the first
        // phrase intact.
        static char spells[2][80];
        // Made unsigned so that the right shift for the upper half fills with zeros; a negative
        // pval would otherwise give a negative rune number.
        u32 pval = static_cast<u32>(o_ptr->pval), pval3 = static_cast<u32>(o_ptr->pval3);
        // Both spells are packed into the same fields: the first in the low 16 bits of pval and
        // pval3, the second in the high ones. A pval of 0x00030005 gives rune 5 for the first
        // spell and rune 3 for the second.
        int r1 = second ? pval >> 16 : pval & 0xFFFF;
        int r2 = second ? pval3 >> 16 : pval3 & 0xFFFF;
        // pval2 is split by bytes in the same manner. With 0x0A14 the first spell gets 20 and a
        // wait of 5 * 20 = 100 turns, the second gets 10 and 50 turns.
        int n = second ? (o_ptr->pval2 >> 8) & 0xFF : o_ptr->pval2 & 0xFF;
        auto name_of = [](int tval, int sval) {
            s16 k = lookup_kind(tval, sval);
            // lookup_kind's 0 is taken as no such kind and gives an empty name, so the phrase
            // stays printable.
            return (k && k_name) ? k_name + k_info[k].name : "";
        };
        // Two kind names can be long: the phrase is cut to its buffer.
        format_into(spells[second], sizeof spells[second], "runespell(%s, %s, %d) every %d turns",
                    name_of(TV_RUNE1, r1), name_of(TV_RUNE2, r2), n, 5 * n);
        return spells[second];
    }
    if (o_ptr->tval == TV_EGG) return "stop or resume the egg development";
    // The fixed answer is only for an instrument of this sval without an activation from its
    // artifact or ego record. If it has one, control goes on to the scripts and activation_aux,
    // which then describe that power.
    if (o_ptr->tval == TV_INSTRUMENT && o_ptr->sval == 60) {
        const artifact_type* a = object_artifact(o_ptr);
        bool own = (a && a->activate) ||
                   (o_ptr->name2 && e_info && o_ptr->name2 < max_e_idx && e_info[o_ptr->name2].activate);
        if (!own) return "aggravate monster every 100 turns";
    }
    if (process_hooks_results(HOOK_ACTIVATE_DESC, "s", "(O)", o_ptr)) {
        // Static, because the caller receives a pointer into it after this function has returned;
        // the next answer from a script replaces the text. The null check matters, since a
        // std::string cannot be assigned from a null pointer.
        static std::string answer;
        const char* text = hook_results[0].text();
        answer = text ? text : "";
        return answer.c_str();
    }
    return activation_aux(o_ptr, false, 0);
}

namespace {

text_out_hook_fn examine_sink; // where the examine text goes
bool examine_said;             // whether any of it was more than blanks and line ends

// Stands in front of the real output function during a description. It passes every piece on
// unchanged and notes in examine_said whether a visible character has gone by. Once one has, the
// scan is skipped for later pieces.
void examine_noting_hook(byte colour, const char* text) {
    for (const char* p = text; *p && !examine_said; p++)
        examine_said = !std::isspace(static_cast<unsigned char>(*p));
    examine_sink(colour, text);
}

} // namespace

// Describes an object on the screen or into a file and returns whether any visible text came out.
// The work is done by the writers above through text_out, so this function's main duty is to
// direct that output and put it back afterwards. There must be no return between installing the
// hook and the end.
bool object_out_desc(object_type* o_ptr, FILE* file, bool trim_down, bool wait_for_it, bool file_knows_all) {
    flags6 f;
    // All flags are used when the object is fully identified, or for a file whose caller asks for
    // full knowledge. In other cases the player sees only what the obvious flags tell.
    if ((o_ptr->ident & IDENT_MENTAL) || (file && file_knows_all)) {
        object_flags(o_ptr, &f.f1, &f.f2, &f.f3, &f.f4, &f.f5, &f.esp);
    } else {
        f = {o_ptr->obvious_flags1, o_ptr->obvious_flags2, o_ptr->obvious_flags3,
             o_ptr->obvious_flags4, o_ptr->obvious_flags5, o_ptr->obvious_esp};
    }
    if (file) {
        text_out_file = file;
        text_out_hook = text_out_file_hook;
    } else {
        // The current screen is saved before it is cleared, so that screen_load can bring it back
        // at the end.
        screen_overlaid = 1;
        screen_save();
        Term_clear();
        text_out_hook = text_out_screen_hook;
        text_out("\n");
    }
    // Takes the real output function before it is replaced. In the other order examine_sink would
    // point to the noting hook, which would then call itself without end.
    examine_sink = text_out_hook;
    examine_said = false;
    text_out_hook = examine_noting_hook;
    // The general help is for the screen in full form; files and trimmed descriptions go straight
    // to the object's own powers.
    if (!file && !trim_down) {
        for (const tval_help* h = tval_help_texts; h->tval; h++) {
            if (h->tval != o_ptr->tval) continue;
            text_out_c(TERM_L_BLUE, h->text);
            text_out("\n");
            break;
        }
    }
    // This gates the powers, device details and damage figures. An unidentified object gets only
    // the general help, a hint and where it was found.
    bool known = object_is_known(o_ptr);
    if (known) write_powers(o_ptr, f, trim_down);
    if (!file && !trim_down) {
        if (known && (o_ptr->tval == TV_WAND || o_ptr->tval == TV_STAFF)) write_device_details(o_ptr);
        if (known) {
            int slot = wield_slot_ideal(o_ptr, true);
            // The order of the tests matters. An object meant for the weapon slot gets melee
            // figures and nothing else; boomerangs are recognised by tval and so do not depend on
            // their slot; what is left in the ammunition slot counts as missiles.
            if (slot == INVEN_WIELD) {
                write_melee_lines(o_ptr, f);
            } else if (o_ptr->tval == TV_BOOMERANG) {
                text_out(object_is_artifact(o_ptr) ? "\nIt can never be broken."
                                                   : "\nIt has 1% chance to break upon hit.");
                write_ranged_lines(o_ptr, f);
            } else if (slot == INVEN_AMMO) {
                if (object_is_artifact(o_ptr)) {
                    text_out("\nIt can never be broken.");
                } else if (o_ptr->pval2 == 0) {
                    char chance[16];
                    format_into(chance, sizeof chance, "%d", breakage_chance(o_ptr));
                    text_out("\nIt has ");
                    text_out_c(TERM_L_RED, chance);
                    text_out("% chance to break upon hit.");
                }
                write_ranged_lines(o_ptr, f);
            }
        }
        // The two hints exclude each other: an identified object that is not fully known points to
        // the stronger identification, an unknown one to the ordinary kind, and a fully known one
        // gets neither.
        if (known && !(o_ptr->ident & IDENT_MENTAL))
            text_out("\nYou might need to *identify* the item to know more about it...");
        else if (!known)
            text_out("\nYou might need to identify the item to know some more about it...");
    }
    if (found_text_wanted(o_ptr, trim_down)) write_found(o_ptr);
    // The file is only let go of, not closed; closing it remains the caller's job.
    if (file) {
        if (!trim_down) text_out("\n");
        text_out_file = nullptr;
    } else {
        // Without the wait the text stays on the screen and the saved screen is not loaded here,
        // which leaves that step to the caller.
        if (wait_for_it) {
            inkey();
            screen_load();
        }
        screen_overlaid = 0;
    }
    // Output always goes back to the screen function, not to whatever hook was set before the
    // call. This also takes the noting hook out, so later text no longer changes examine_said.
    text_out_hook = text_out_screen_hook;
    return examine_said;
}
