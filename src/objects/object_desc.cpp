// Object names: a pattern per class, a modifier, article and count, egos and artifact names, then the
// optional suffixes of each detail level and the notes in braces.
#include "objects/object_desc.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/hooks.h"
#include "foundation/quarks.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "magic/script_functions.h"
#include "magic/spell_tables.h"
#include "monsters/monster_flags.h"
#include "objects/flavors.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"

// Builds an object's display name in bounded buffers. object_desc_buf gathers kind, flags and
// knowledge into a name_state, lets choose_parts pick a pattern and modifier, then writes from
// left to right: article, leading egos, pattern, what follows the base and, as mode rises, combat
// values, charges and notes. That order matters, because the plural looks at the last character
// written and the notes at the length so far. object_desc_store takes the same path with the
// object and its kind marked known for the duration.
const char* sense_desc[SENSE_DESC_COUNT] = {
    "whoops",    "cursed",   "average", "good",   "good", "excellent",
    "worthless", "terrible", "special", "broken", "",
};

// Keeps the last byte for the terminator: with size 4, position 2 is still written and returns 3,
// while at 3 the character is dropped and 3 comes back. A dropped character writes no terminator
// either, so the buffer must already be terminated.
int desc_put_char(char* buf, int size, int pos, char c) {
    if (pos < 0 || pos >= size - 1) return pos;
    buf[pos++] = c;
    buf[pos] = '\0';
    return pos;
}

// A null text counts as empty. Once the buffer is full, the remaining characters change nothing.
int desc_put_str(char* buf, int size, int pos, const char* s) {
    for (; s && *s; s++)
        pos = desc_put_char(buf, size, pos, *s);
    return pos;
}

// 16 bytes are enough for any 32-bit value, which needs at most 11 characters with its sign.
int desc_put_num(char* buf, int size, int pos, s32 n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(n));
    return desc_put_str(buf, size, pos, digits);
}

// Zero comes out as "+0"; a negative number brings its own minus sign.
int desc_put_signed(char* buf, int size, int pos, s32 n) {
    if (n >= 0) pos = desc_put_char(buf, size, pos, '+');
    return desc_put_num(buf, size, pos, n);
}

namespace {

// Room for every intermediate text (inscriptions alone may be 80 characters); cut at the end.
constexpr int NAME_WORK_SIZE = 512;
// The note text holds at most 91 characters before its final cut.
constexpr int NOTE_SIZE = 92;
constexpr int NAME_MAX_LEN = OBJECT_NAME_SIZE - 1;
// Shared by the name and its note: write_notes gives the note what the name leaves of these 75
// characters, braces not counted.
constexpr int NOTE_ROOM = 75;

// A bounded text being written with the desc_put_ writers.
struct desc_text {
    // Borrowed from the caller, who must keep it alive while this text is in use.
    char* buf;
    int size;
    // The offset of the terminator, and so the length so far.
    int pos = 0;
    // Terminates at once, so a text that nothing is added to reads as empty.
    desc_text(char* b, int s) : buf(b), size(s) { buf[0] = '\0'; }
    // Stores the new position first, then returns the text itself so that calls can be chained.
    desc_text& str(const char* s) { return pos = desc_put_str(buf, size, pos, s), *this; }
    desc_text& str(const std::string& s) { return str(s.c_str()); }
    desc_text& chr(char c) { return pos = desc_put_char(buf, size, pos, c), *this; }
    desc_text& num(s32 n) { return pos = desc_put_num(buf, size, pos, n), *this; }
    desc_text& sgn(s32 n) { return pos = desc_put_signed(buf, size, pos, n), *this; }
    char last() const { return pos > 0 ? buf[pos - 1] : '\0'; }
    // Can only shorten: a length at or past the end does nothing, and a negative one empties the
    // text.
    void cut(int len) {
        if (len < pos) pos = len < 0 ? 0 : len, buf[pos] = '\0';
    }
};

// Names through checked indexes: an index from a savefile or script that names nothing reads as "".
const char* kind_name(const object_kind* k_ptr) {
    // The name field is an offset into one shared block of text, not a pointer.
    return k_name ? k_name + k_ptr->name : "";
}
const char* kind_name_at(int k_idx) {
    // Index 0 names nothing here, so a failed lookup_kind gives an empty word.
    return (k_info && k_idx > 0 && k_idx < max_k_idx) ? kind_name(&k_info[k_idx]) : "";
}
const char* ego_name(const ego_item_type* e_ptr) {
    return e_name ? e_name + e_ptr->name : "";
}
const monster_race* race_at(int r_idx) {
    return (r_info && r_idx >= 0 && r_idx < max_r_idx) ? &r_info[r_idx] : nullptr;
}
const char* race_name(int r_idx) {
    const monster_race* r_ptr = race_at(r_idx);
    return (r_ptr && r_name) ? r_name + r_ptr->name : "";
}
bool race_is_unique(int r_idx) {
    const monster_race* r_ptr = race_at(r_idx);
    return r_ptr && (r_ptr->flags1 & RF1_UNIQUE);
}
const char* spell_name(int s_idx) {
    if (!spell_info || s_idx < 0 || s_idx >= max_spells || !spell_info[s_idx].name) return "";
    return spell_info[s_idx].name;
}
// A device shows the word of its spell; a negative spell (a failed look-up) has none.
const char* device_word(int group, int count, int spell) {
    if (spell < 0) return "";
    // The remainder folds the spell number into the word list: with 30 words, spells 4 and 34
    // would share one.
    const flavor_word* f = flavor_entry(group, spell % count);
    return f ? f->word : "";
}
const char* flavor_word_at(int group, int index) {
    const flavor_word* f = flavor_entry(group, index);
    return f ? f->word : "";
}
bool is_vowel(char c) {
    // strchr also finds the terminator, so without the first test an empty name would count as
    // starting with a vowel.
    return c && std::strchr("aeiouAEIOU", c);
}

// The pattern and modifier chosen from the object's class.
struct name_parts {
    std::string base;     // the pattern with its "&", "~" and "#" marks
    std::string modifier; // what "#" becomes
    // Has write_after_base add " of " and the kind's name, or the spell's name for wands and
    // staffs.
    bool append_kind = false;
    // This flag and show_armour are a first choice by class; write_combat may still switch them on
    // from the object's values.
    bool show_weapon = false;
    bool show_armour = false;
    bool home_tip = false;
    bool whole = false; // base is the whole result (gold, an unnamed class)
};

// What one naming run knows of its object: filled by object_desc_buf, then only read by the steps
// that follow.
struct name_state {
    object_type* o;
    const object_kind* k;
    u32 f1, f2, f3, f4, f5, esp;
    bool aware, known, plain;
};

bool is_artifact_kind(const name_state& s) {
    return (s.k->flags3 & TR3_NORM_ART) != 0;
}

void flavoured(const name_state& s, name_parts& p, const char* word, const char* plain_base,
               const char* flavour_base) {
    // With the word "Red", a potion of an aware kind reads "Red Potion of" and the kind's name, or
    // just "Potion of" and that name when plain. While the kind is unknown, nothing follows
    // "Potion".
    p.modifier = word;
    p.base = s.plain ? plain_base : flavour_base;
    if (s.aware) p.append_kind = true;
}

void jewellery(const name_state& s, name_parts& p, const char* word, const char* plain_base,
               const char* flavour_base) {
    // A known fixed artifact or artifact kind goes by its kind's own name.
    if (s.known && !s.o->art_name && (s.o->name1 || is_artifact_kind(s))) return;
    flavoured(s, p, word, plain_base, flavour_base);
}

// The pattern and modifier by class.
name_parts choose_parts(const name_state& s) {
    const object_type* o = s.o;
    name_parts p;
    p.base = kind_name(s.k);
    // Taken before the cases replace base, since many of them move the kind's name into the
    // modifier.
    const std::string kname = p.base;
    switch (o->tval) {
    case TV_SKELETON:
    case TV_BOTTLE:
    case TV_SPIKE:
    case TV_CHEST:
    case TV_JUNK:
    case TV_TOOL:
    case TV_INSTRUMENT:
    case TV_DIGGING:
    case TV_LITE:
    case TV_FLASK:
        break;
    case TV_MSTAFF:
    case TV_BOOMERANG:
    case TV_SHOT:
    case TV_ARROW:
    case TV_BOLT:
    case TV_BOW:
    case TV_HAFTED:
    case TV_POLEARM:
    case TV_SWORD:
    case TV_AXE:
        p.show_weapon = true;
        break;
    case TV_BOOTS:
    case TV_GLOVES:
    case TV_HELM:
    case TV_CROWN:
    case TV_SHIELD:
    case TV_SOFT_ARMOR:
    case TV_HARD_ARMOR:
    case TV_DRAG_ARMOR:
        p.show_armour = true;
        break;
    case TV_CLOAK:
        if (o->sval == 100) p.modifier = lua_get_mimic_info(o->pval2, "obj_name");
        p.show_armour = true;
        break;
    case TV_BATERIE:
        p.modifier = kname, p.base = "& Essence~ of #";
        break;
    case TV_PARCHMENT:
        p.modifier = kname, p.base = "& Parchment~ - #";
        break;
    case TV_CORPSE:
        p.modifier = kname;
        // With race "Kobold" and kind "corpse" the pattern is "& Kobold #~", and two of them end
        // in "Kobold corpses". A unique race takes the possessive instead.
        p.base = std::string("& ") + race_name(o->pval2) + (race_is_unique(o->pval2) ? "'s #~" : " #~");
        break;
    case TV_EGG:
        p.modifier = kname, p.base = std::string("& ") + race_name(o->pval2) + " #~";
        break;
    case 54: // a totem: the race's name stands for the monster's description until monster names exist
        p.modifier = kname, p.base = std::string("& #~ of ") + race_name(o->pval);
        break;
    case TV_AMULET:
        jewellery(s, p, flavor_word_at(FLAVOR_AMULET, o->sval), "& Amulet~", "& # Amulet~");
        break;
    // Until its kind is known, the ring of power shows a fixed text in place of a flavour word.
    case TV_RING: {
        const char* word =
            (o->sval == SV_RING_POWER && !s.aware) ? "Plain Gold" : flavor_word_at(FLAVOR_RING, o->sval);
        jewellery(s, p, word, "& Ring~", "& # Ring~");
        break;
    }
    case TV_TRAPKIT:
        p.modifier = kname, p.base = "& # Trap Set~";
        break;
    case TV_STAFF:
        flavoured(s, p, device_word(FLAVOR_STAFF, MAX_STAFF_FLAVORS, o->pval2), "& Staff~", "& # Staff~");
        break;
    case TV_WAND:
        flavoured(s, p, device_word(FLAVOR_WAND, MAX_WAND_FLAVORS, o->pval2), "& Wand~", "& # Wand~");
        break;
    case TV_ROD:
        if (o->sval == SV_ROD_HOME) {
            p.base = "& Great Rod Tip~ of Home Summoning";
            // Stops object_desc_buf from putting the kind's full name over this fixed pattern.
            p.home_tip = true;
        } else {
            flavoured(s, p, flavor_word_at(FLAVOR_ROD, o->sval), "& Rod Tip~", "& # Rod Tip~");
        }
        break;
    case TV_ROD_MAIN:
        // pval holds the sval of the rod tip that names this rod; when no such kind exists the
        // modifier is empty.
        p.modifier = kind_name_at(lookup_kind(TV_ROD, o->pval));
        break;
    case TV_SCROLL:
        flavoured(s, p, flavor_word_at(FLAVOR_SCROLL, o->sval), "& Scroll~", "& Scroll~ titled \"#\"");
        break;
    case TV_POTION:
    case TV_POTION2:
        flavoured(s, p, flavor_word_at(FLAVOR_POTION, o->sval), "& Potion~", "& # Potion~");
        // Once the kind is known, the mimic name replaces the flavour word, and append_kind is
        // cleared so that no " of " follows.
        if (o->tval == TV_POTION2 && o->sval == SV_POTION2_MIMIC && s.aware) {
            p.modifier = lua_get_mimic_info(o->pval2, "name");
            p.append_kind = false;
        }
        break;
    case TV_FOOD:
        // Food from the limit upward has no flavour and keeps its kind's own name.
        if (o->sval < MUSHROOM_SVAL_LIMIT)
            flavoured(s, p, flavor_word_at(FLAVOR_MUSHROOM, o->sval), "& Mushroom~", "& # Mushroom~");
        break;
    case TV_HYPNOS:
        p.modifier = kname, p.base = std::string("& ") + race_name(o->pval) + "~";
        break;
    case TV_GOLD:
        p.whole = true;
        break;
    case TV_RANDART:
        p.modifier = kname;
        // sval indexes the random artifact table here, so a value outside it gives an empty base
        // instead of a read past the end.
        if (o->sval < MAX_RANDARTS) {
            const random_artifact_type* ra = &random_artifacts[o->sval];
            p.base = s.known ? ra->name_full : ra->name_short;
        } else {
            p.base = "";
        }
        break;
    case TV_RUNE1:
        p.modifier = kname, p.base = "& Rune~ [#]";
        break;
    case TV_RUNE2:
        // With sval 255 the kind's own pattern stays in use.
        if (o->sval != 255) p.modifier = kname, p.base = "& Rune~ [#]";
        break;
    case TV_BOOK:
    case TV_DAEMON_BOOK:
        // An sval of 255 takes the name of the spell in pval as modifier; other books go by their
        // kind's name alone.
        if (o->sval == 255) p.modifier = spell_name(o->pval);
        break;
    case TV_SYMBIOTIC_BOOK:
        p.modifier = kname, p.base = "& Symbiotic Spellbook~ #";
        break;
    case TV_MUSIC_BOOK:
        p.modifier = kname, p.base = "& Songbook~ #";
        break;
    case TV_DRUID_BOOK:
        p.modifier = kname, p.base = "& Elemental Stone~ #";
        break;
    default:
        // A class not listed above is offered to the item name hooks, whose two results become
        // base and modifier, a null one read as empty. If no hook answers, "(nothing)" is the
        // whole name.
        if (process_hooks_results(HOOK_ITEM_NAME, "ss", "(O,s,s)", s.o, kname.c_str(), "")) {
            const char* base = hook_results[0].text();
            const char* mod = hook_results[1].text();
            p.base = base ? base : "";
            p.modifier = mod ? mod : "";
        } else {
            p.base = "(nothing)";
            p.whole = true;
        }
        break;
    }
    return p;
}

// The first of name2, name2b whose ego goes before the base name, on a known object other than a rod.
const ego_item_type* prefix_ego(const name_state& s) {
    // Rods are left out because write_pattern places their ego inside the name.
    if (!s.known || s.o->tval == TV_ROD_MAIN) return nullptr;
    for (s16 e : {s.o->name2, s.o->name2b}) {
        const ego_item_type* e_ptr = ego_at(e);
        if (e_ptr && e_ptr->before) return e_ptr;
    }
    return nullptr;
}

// The article or count.
void write_article(desc_text& t, const name_state& s, const name_parts& p, const char* pattern, int pref) {
    const object_type* o = s.o;
    bool ampersand = p.base[0] == '&';
    // The two forms read pref differently: a pattern with "&" needs a positive pref, while one
    // without it is held back by 0 alone, so -1 still lets a count or "The" through.
    if (ampersand ? pref <= 0 : pref == 0) return;
    if (o->number == 0) {
        t.str("no more ");
        return;
    }
    if (o->number > 1) {
        t.num(o->number).chr(' ');
        return;
    }
    if (!ampersand) {
        if (s.known && o->tval != TV_RANDART && (o->name1 || o->art_name || is_artifact_kind(s)))
            t.str("The ");
        return;
    }
    // A unique's corpse is named by its owner, so neither "a" nor "The" goes before it.
    if ((o->tval == TV_CORPSE && race_is_unique(o->pval2)) ||
        (o->tval == TV_HYPNOS && race_is_unique(o->pval)))
        return;
    if (s.known && object_is_artifact(o)) {
        t.str("The ");
        return;
    }
    // The article must suit the word that comes next: a leading ego if there is one, else the
    // modifier when the pattern opens with "#", else the pattern itself. "# Potion~" with the word
    // "Icky" gives "an Icky Potion".
    char first;
    if (const ego_item_type* e_ptr = prefix_ego(s))
        first = ego_name(e_ptr)[0];
    else if (pattern[0] == '#')
        first = p.modifier.empty() ? '\0' : p.modifier[0];
    else
        first = pattern[0];
    t.str(is_vowel(first) ? "an " : "a ");
}

// The pattern with its marks.
void write_pattern(desc_text& t, const name_state& s, const name_parts& p, const char* pattern, int pref) {
    for (const char* c = pattern; *c; c++) {
        if (*c == '~') {
            // Looks at the letter already written, so it also works after a modifier: "Torch"
            // becomes "Torches", "Potion" becomes "Potions". A number of 0 takes the plural too,
            // and a negative pref suppresses it.
            if (s.o->number != 1 && pref >= 0) t.str(t.last() == 's' || t.last() == 'h' ? "es" : "s");
        } else if (*c == '#') {
            // The ego of a known rod goes in front of its tip's name; prefix_ego and
            // write_after_base pass over rods, so it is written once.
            if (s.o->tval == TV_ROD_MAIN) {
                t.chr(' ');
                const ego_item_type* e_ptr = ego_at(s.o->name2);
                if (s.known && e_ptr) t.str(ego_name(e_ptr));
            }
            t.str(p.modifier);
        } else {
            t.chr(*c);
        }
    }
}

// What follows the base name.
void write_after_base(desc_text& t, const name_state& s, const name_parts& p, int mode) {
    const object_type* o = s.o;
    const char* note = quark_str(o->note);
    // An artifact's own name follows instead, so the kind is not added.
    if (p.append_kind && !object_is_artifact(o)) {
        t.str(" of ");
        if (o->tval == TV_WAND || o->tval == TV_STAFF) {
            t.str(spell_name(o->pval2));
            // pval3 packs two 16-bit numbers, the low half shown first: 0x000A0003 gives "[3|10]".
            if (mode >= 1) t.chr('[').num(o->pval3 & 0xFFFF).chr('|').num(o->pval3 >> 16).chr(']');
        } else {
            t.str(kind_name(s.k));
        }
    }
    if (s.known) {
        // Text after "#" in the inscription becomes part of the name; write_notes cuts the note at
        // that mark so it is not shown twice.
        if (const char* hash = std::strchr(note, '#')) t.chr(' ').str(hash + 1);
        // The first match wins: a name given to this object, then a fixed artifact's name, then
        // egos.
        if (o->art_name) {
            t.chr(' ').str(quark_str(o->art_name));
        } else if (o->name1) {
            if (const artifact_type* a_ptr = object_artifact(o))
                t.chr(' ').str(a_name ? a_name + a_ptr->name : "");
        } else if ((o->name2 || o->name2b) && o->tval != TV_ROD_MAIN) {
            for (s16 e : {o->name2, o->name2b}) {
                const ego_item_type* e_ptr = ego_at(e);
                // Egos with before set were already written ahead of the pattern.
                if (e_ptr && !e_ptr->before) t.chr(' ').str(ego_name(e_ptr));
            }
        }
    }
    if (s.known && (s.f5 & TR5_SPELL_CONTAIN) && o->pval2 != -1)
        t.str(" [").str(spell_name(o->pval2)).chr(']');
    if (o->tval == TV_HYPNOS) t.str(" (").num(o->pval2).str(" hp)");
}

const char* chest_state(const object_type* o) {
    // The caller has dealt with 0 and negative values, so only the upper bound is tested. A trap
    // not yet identified reads as just "trapped".
    if (tr_info && tr_name && o->pval < max_t_idx && tr_info[o->pval].ident)
        return tr_name + tr_info[o->pval].name;
    return "trapped";
}

bool has_dice(const object_type* o) {
    switch (o->tval) {
    case TV_SHOT:
    case TV_ARROW:
    case TV_BOLT:
    case TV_MSTAFF:
    case TV_BOOMERANG:
    case TV_HAFTED:
    case TV_POLEARM:
    case TV_SWORD:
    case TV_AXE:
        return true;
    case TV_DAEMON_BOOK:
        return o->sval == SV_DEMONBLADE;
    default:
        return false;
    }
}

// Combat values and experience.
void write_combat(desc_text& t, const name_state& s, name_parts& p) {
    const object_type* o = s.o;
    // Drops the words after a lone bonus and leaves the bare number.
    bool hide = s.f3 & TR3_HIDE_TYPE;
    if (s.known && (s.f4 & TR4_LEVELS)) t.str(" (E:").num(o->exp).str(", L:").num(o->elevel).chr(')');
    if (s.known && (s.f4 & TR4_ART_EXP)) t.str(" (Exp:").num(o->exp).chr(')');
    if (o->tval == TV_CHEST && s.known) {
        if (o->pval == 0)
            t.str(" (empty)");
        else if (o->pval < 0)
            t.str(" (disarmed)");
        else
            t.str(" (").str(chest_state(o)).chr(')');
    }
    // Must run before the printing below, which follows these flags: with both bonuses set they
    // print as a pair like "(+3,+5)" instead of one with its description.
    if ((s.f3 & TR3_SHOW_MODS) || (o->to_h && o->to_d)) p.show_weapon = true;
    if (o->ac) p.show_armour = true;
    if ((o->tval == TV_SHOT || o->tval == TV_ARROW || o->tval == TV_BOLT) && o->pval2) t.str(" (exploding)");
    if (has_dice(o)) t.str(" (").num(o->dd).chr('d').num(o->ds).chr(')');
    // The last digit of sval is the multiplier: a bow ending in 3 shows "(x3)", and extra might
    // with a pval of 2 makes it "(x5)".
    if (o->tval == TV_BOW) t.str(" (x").num(o->sval % 10 + ((s.f3 & TR3_XTRA_MIGHT) ? o->pval : 0)).chr(')');
    if (s.known) {
        if (p.show_weapon)
            t.str(" (").sgn(o->to_h).chr(',').sgn(o->to_d).chr(')');
        else if (o->to_h)
            t.str(" (").sgn(o->to_h).str(hide ? "" : " to accuracy").chr(')');
        else if (o->to_d)
            t.str(" (").sgn(o->to_d).str(hide ? "" : " to damage").chr(')');
        if (p.show_armour)
            t.str(" [").num(o->ac).chr(',').sgn(o->to_a).chr(']');
        else if (o->to_a)
            t.str(" [").sgn(o->to_a).chr(']');
        // Each point of pval counts 20 percent, so 2 shows "(40%)". Mana shows only a gain, while
        // life also shows zero or a loss.
        if ((s.f1 & TR1_MANA) && o->pval > 0) t.chr('(').num(o->pval * 20).str("%)");
        if (s.f2 & TR2_LIFE) t.chr('(').num(o->pval * 20).str("%)");
    } else if (p.show_armour) {
        // The base armour value shows even on an unknown object, but its bonus does not: "[5]"
        // here, "[5,+3]" once known.
        t.str(" [").num(o->ac).chr(']');
    }
}

// Charges, the pval text and charging.
void write_charges(desc_text& t, const name_state& s) {
    const object_type* o = s.o;
    if (s.known && (o->tval == TV_STAFF || o->tval == TV_WAND)) {
        t.str(" (").num(o->pval).str(o->pval == 1 ? " charge)" : " charges)");
    } else if (s.known && o->tval == TV_ROD_MAIN) {
        t.str(" (").num(o->timeout).chr('/').num(o->pval2).chr(')');
    } else if (s.known && o->tval == TV_ROD) {
        // For a rod tip pval is the mana cost, not a number of charges.
        t.str(" (").num(o->pval).str(" Mana to cast)");
    } else if (o->tval == TV_LITE && (s.f4 & TR4_FUEL_LITE)) {
        // Fuel is shown whether or not the object is known, unlike the branches above.
        t.str(" (with ").num(o->timeout).str(" turns of light)");
    }
    // The flags whose strength is pval; with none of them, nor the two in flags5, the number is
    // not printed here.
    const u32 pval_flags1 = TR1_STR | TR1_INT | TR1_WIS | TR1_DEX | TR1_CON | TR1_CHR | TR1_SPELL |
                            TR1_STEALTH | TR1_SEARCH | TR1_INFRA | TR1_TUNNEL | TR1_SPEED | TR1_BLOWS;
    if (s.known && ((s.f1 & pval_flags1) || (s.f5 & (TR5_CRIT | TR5_LUCK)))) {
        t.str(" (").sgn(o->pval);
        if (!(s.f3 & TR3_HIDE_TYPE)) {
            // Only the first match is described: an object giving both speed and stealth reads "to
            // speed".
            if (s.f1 & TR1_SPEED)
                t.str(" to speed");
            else if (s.f1 & TR1_BLOWS)
                t.str(o->pval == 1 || o->pval == -1 ? " attack" : " attacks");
            else if (s.f5 & TR5_CRIT)
                t.str("% of critical hits");
            else if (s.f1 & TR1_STEALTH)
                t.str(" to stealth");
            else if (s.f1 & TR1_SEARCH)
                t.str(" to searching");
            else if (s.f1 & TR1_INFRA)
                t.str(" to infravision");
        }
        t.chr(')');
    }
    if (s.known && (s.f3 & TR3_ACTIVATE) && o->timeout)
        t.str(o->tval == TV_EGG ? " (stopped)" : " (charging)");
    if (s.known && (o->name2 == 4 || o->name2b == 4)) {
        // The two spells have separate timers, so both texts can appear together.
        if (o->timeout) t.str(" (charging spell1)");
        if (o->xtra2) t.str(" (charging spell2)");
    }
}

// The notes in braces, cut to the room the name leaves.
void write_notes(desc_text& t, const name_state& s) {
    const object_type* o = s.o;
    char note_buf[NOTE_SIZE];
    desc_text n(note_buf, NOTE_SIZE);
    if (o->ident & IDENT_SENSE) n.str(o->sense < SENSE_DESC_COUNT ? sense_desc[o->sense] : "");
    // Added only when no sensed word has been written, so the two do not stand side by side.
    if ((o->ident & IDENT_CURSED) && s.known && n.pos == 0) n.str("cursed");
    if (o->note) {
        if (n.pos) n.str(", ");
        n.str(quark_str(o->note));
        // Text from "#" or "%" on belongs to the name itself: an inscription "@q1#of Dawn" leaves
        // "@q1" in the braces.
        size_t cut = std::strcspn(note_buf, "#%");
        n.cut(static_cast<int>(cut));
    }
    auto add = [&](const char* what) {
        if (n.pos) n.str(", ");
        n.str(what);
    };
    if ((o->ident & IDENT_EMPTY) && !s.known) add("empty");
    if (!s.aware && s.k->tried) add("tried");
    // The discount gives way to any other note.
    if (o->discount && n.pos == 0) n.num(o->discount).str("% off");
    if (n.pos == 0) return;
    // A name of 60 characters leaves 15 for the note; from 75 on nothing is left. Holding len at
    // 75 keeps the room from going negative.
    int len = t.pos < NOTE_ROOM ? t.pos : NOTE_ROOM;
    n.cut(NOTE_ROOM - len);
    t.str(" {").str(note_buf).chr('}');
}

void copy_out(char* buf, const char* text) {
    // The caller's buffer must hold OBJECT_NAME_SIZE bytes; longer text is cut to fit.
    desc_text out(buf, OBJECT_NAME_SIZE);
    out.str(text);
}

} // namespace

// The buffer needs OBJECT_NAME_SIZE bytes. The modes build on each other: 0 gives the name, 1 adds
// combat values, 2 charges and the like, 3 the notes.
void object_desc_buf(char* buf, object_type* o_ptr, int pref, int mode) {
    name_state s;
    s.o = o_ptr;
    s.k = object_kind_of(o_ptr);
    object_flags(o_ptr, &s.f1, &s.f2, &s.f3, &s.f4, &s.f5, &s.esp);
    s.aware = s.k->aware;
    s.known = object_is_known(o_ptr);
    // The option takes flavour words off known kinds only, while a store-bought object is plain
    // even when its kind is unknown.
    s.plain = (plain_descriptions && s.aware) || (o_ptr->ident & IDENT_STOREB);

    name_parts p = choose_parts(s);
    if (p.whole) {
        copy_out(buf, p.base.c_str());
        return;
    }
    // Replaces the pattern choose_parts picked, so it has to come before base is checked for "&"
    // and pattern is pointed into it.
    if (!p.home_tip && s.known && (s.k->flags5 & TR5_FULL_NAME)) p.base = kind_name(s.k);

    char work[NAME_WORK_SIZE];
    desc_text t(work, NAME_WORK_SIZE);
    bool ampersand = p.base[0] == '&';
    // The article is chosen from what follows "& ", before anything else is written.
    const char* pattern = p.base.c_str();
    // Skips "& ", or just the "&" when nothing follows it, so the pointer never passes the
    // terminator.
    if (ampersand) pattern += p.base.size() >= 2 ? 2 : 1;
    write_article(t, s, p, pattern, pref);
    if (prefix_ego(s)) {
        // Both egos can stand in front, name2 first; the article was already chosen to suit the
        // first one that does.
        for (s16 e : {o_ptr->name2, o_ptr->name2b}) {
            const ego_item_type* e_ptr = ego_at(e);
            if (e_ptr && e_ptr->before) t.str(ego_name(e_ptr)).chr(' ');
        }
    }
    if (ampersand) {
        // Text after "%" in the inscription goes right before the base name, and only for patterns
        // that start with "&".
        if (const char* pct = std::strchr(quark_str(o_ptr->note), '%')) t.str(pct + 1).chr(' ');
    }
    write_pattern(t, s, p, pattern, pref);
    write_after_base(t, s, p, mode);
    if (mode >= 1) write_combat(t, s, p);
    if (mode >= 2) write_charges(t, s);
    if (mode >= 3) write_notes(t, s);
    // The work buffer is larger than the result, so long names are built whole and shortened once
    // here, which can take off the closing brace of a note.
    t.cut(NAME_MAX_LEN);
    copy_out(buf, work);
}

// Names the object as if fully known, then puts its state back. The aware mark belongs to the kind
// and is shared by all its objects, so leaving it set would make the player know the kind.
void object_desc_store(char* buf, object_type* o_ptr, int pref, int mode) {
    object_kind* k_ptr =
        (k_info && o_ptr->k_idx > 0 && o_ptr->k_idx < max_k_idx) ? &k_info[o_ptr->k_idx] : nullptr;
    s8 was_aware = k_ptr ? k_ptr->aware : 0;
    // Remembered so that an object known beforehand does not lose its mark at the end.
    bool was_known = o_ptr->ident & IDENT_KNOWN;
    o_ptr->ident |= IDENT_KNOWN;
    if (k_ptr) k_ptr->aware = TRUE;
    // The changed state must be in place for this call and undone right after it, with no return
    // in between.
    object_desc_buf(buf, o_ptr, pref, mode);
    if (k_ptr) k_ptr->aware = was_aware;
    if (!was_known) o_ptr->ident &= static_cast<byte>(~IDENT_KNOWN);
}
