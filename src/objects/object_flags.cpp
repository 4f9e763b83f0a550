// Merging an object's flag words from its kind, artifact, item set, egos, own words and extra power.
#include "objects/object_flags.h"

#include "gamedata/object_info.h"
#include "objects/item_sets.h"
#include "objects/object_record.h"

// Collects an object's flags into six words, either in full or as far as the player knows them,
// and picks its power number. Both flag functions build a local flag_words value from the kind,
// then let an artifact replace it, then add the object's own words and its extra power, and copy
// the result out at the end. The kind must come first, because the artifact step assigns over
// whatever is there. The item set switch is shared state that affects both.
byte skip_item_set_flags = 0;

namespace {

// The six out-words as one value, so each source is added or copied in one line.
struct flag_words {
    u32 w[6];
};

flag_words kind_words(const object_kind* k) {
    return {{k->flags1, k->flags2, k->flags3, k->flags4, k->flags5, k->esp}};
}
flag_words kind_obvious(const object_kind* k) {
    return {{k->oflags1, k->oflags2, k->oflags3, k->oflags4, k->oflags5, k->oesp}};
}
flag_words artifact_words(const artifact_type* a) {
    return {{a->flags1, a->flags2, a->flags3, a->flags4, a->flags5, a->esp}};
}
flag_words artifact_obvious(const artifact_type* a) {
    return {{a->oflags1, a->oflags2, a->oflags3, a->oflags4, a->oflags5, a->oesp}};
}
flag_words object_own_words(const object_type* o) {
    return {{o->art_flags1, o->art_flags2, o->art_flags3, o->art_flags4, o->art_flags5, o->art_esp}};
}
flag_words object_obvious(const object_type* o) {
    return {{o->obvious_flags1, o->obvious_flags2, o->obvious_flags3, o->obvious_flags4, o->obvious_flags5,
             o->obvious_esp}};
}

void add_words(flag_words* f, const flag_words& add) {
    for (int i = 0; i < 6; i++)
        f->w[i] |= add.w[i];
}

bool any_words(const flag_words& f) {
    for (u32 w : f.w)
        if (w) return true;
    return false;
}

void add_item_set(const object_type* o_ptr, const artifact_type* a_ptr, flag_words* f) {
    // A negative set number means the artifact belongs to no set. The global switch stays in force
    // for every later call until it is cleared.
    if (skip_item_set_flags || a_ptr->set < 0) return;
    item_set_flags(o_ptr->name1, a_ptr->set, &f->w[0], &f->w[1], &f->w[2], &f->w[3], &f->w[4], &f->w[5]);
}

// Rows by xtra1 (1 sustain, 2 resistance, 3 ability): the word (0-4 TR1-TR5, 5 ESP) and bit per remainder.
struct extra_power {
    int word;
    u32 bit;
};
// Row order and row count both decide what a stored xtra2 means, so inserting, moving or appending
// rows can change the powers of existing objects.
const extra_power extra_sustains[] = {
    {1, TR2_SUST_STR}, {1, TR2_SUST_INT}, {1, TR2_SUST_WIS},
    {1, TR2_SUST_DEX}, {1, TR2_SUST_CON}, {1, TR2_SUST_CHR},
};
const extra_power extra_resists[] = {
    {1, TR2_RES_BLIND},  {1, TR2_RES_CONF},  {1, TR2_RES_SOUND}, {1, TR2_RES_SHARDS},
    {1, TR2_RES_NETHER}, {1, TR2_RES_NEXUS}, {1, TR2_RES_CHAOS}, {1, TR2_RES_DISEN},
    {1, TR2_RES_POIS},   {1, TR2_RES_DARK},  {1, TR2_RES_LITE},
};
const extra_power extra_abilities[] = {
    {2, TR3_FEATHER},     {2, TR3_LITE1}, {2, TR3_SEE_INVIS}, {5, ESP_ALL},
    {2, TR3_SLOW_DIGEST}, {2, TR3_REGEN}, {1, TR2_FREE_ACT},  {1, TR2_HOLD_LIFE},
};

// Wraps the selector round the table: with the 11 resistance rows, 13 gives 13 % 11 = 2,
// TR2_RES_SOUND. The cast keeps the division signed; against an unsigned N, a negative selector
// would turn into a huge positive number and could pick a row.
template <size_t N> void add_extra_row(const extra_power (&rows)[N], int selector, flag_words* f) {
    // The remainder keeps the selector's sign, and a negative one names no row.
    int r = selector % static_cast<int>(N);
    if (r >= 0) f->w[rows[r].word] |= rows[r].bit;
}

void add_extra_power(const object_type* o_ptr, flag_words* f) {
    switch (o_ptr->xtra1) {
    case 1:
        add_extra_row(extra_sustains, o_ptr->xtra2, f);
        break;
    case 2:
        add_extra_row(extra_resists, o_ptr->xtra2, f);
        break;
    case 3:
        add_extra_row(extra_abilities, o_ptr->xtra2, f);
        break;
    default:
        break;
    }
}

void write_out(const flag_words& f, u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp) {
    *f1 = f.w[0];
    *f2 = f.w[1];
    *f3 = f.w[2];
    *f4 = f.w[3];
    *f5 = f.w[4];
    *esp = f.w[5];
}

} // namespace

void object_flags(const object_type* o_ptr, u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp) {
    flag_words f = kind_words(object_kind_of(o_ptr));
    if (const artifact_type* a_ptr = object_artifact(o_ptr)) {
        // Assigned, not added: an artifact keeps none of its kind's flags unless it lists them
        // itself. Set flags have to follow, or this would wipe them.
        f = artifact_words(a_ptr);
        add_item_set(o_ptr, a_ptr, &f);
    }
    flag_words own = object_own_words(o_ptr);
    if (any_words(own)) add_words(&f, own);
    if (!o_ptr->art_name) add_extra_power(o_ptr, &f);
    write_out(f, f1, f2, f3, f4, f5, esp);
}

// The word must be 0 to 5, with 5 for ESP, and is not checked. Each call repeats the whole merge.
u32 object_flag_word(const object_type* o_ptr, int word) {
    u32 f[6];
    object_flags(o_ptr, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
    return f[word];
}

// An object that is not known yields six zero words. IDENT_MENTAL unlocks the full artifact, set,
// own and extra flags; without it only the obvious ones are added to the kind's words.
void object_flags_known(const object_type* o_ptr, u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp) {
    flag_words f = {};
    if (object_is_known(o_ptr)) {
        bool mental = (o_ptr->ident & IDENT_MENTAL) != 0;
        const object_kind* k_ptr = object_kind_of(o_ptr);
        f = kind_words(k_ptr);
        add_words(&f, kind_obvious(k_ptr));
        if (const artifact_type* a_ptr = object_artifact(o_ptr)) {
            if (mental) {
                f = artifact_words(a_ptr);
                add_item_set(o_ptr, a_ptr, &f);
            } else {
                // Drops the kind's words too, so only the artifact's obvious flags remain from
                // these two sources.
                f = {};
            }
            add_words(&f, artifact_obvious(a_ptr));
        }
        flag_words own = object_own_words(o_ptr);
        // Obvious words count only if the object has own words, so this test is more than a
        // shortcut.
        if (any_words(own)) {
            if (mental) add_words(&f, own);
            add_words(&f, object_obvious(o_ptr));
        }
        if (mental && !o_ptr->art_name) add_extra_power(o_ptr, &f);
    }
    write_out(f, f1, f2, f3, f4, f5, esp);
}

// The first value other than -1 wins, in the order kind, first ego, second ego, artifact. The
// second ego is looked at only when name2 is set. A result of -1 means none of them has a power.
s16 object_power(const object_type* o_ptr) {
    s16 power = object_kind_of(o_ptr)->power;
    // An ego index from outside is read only inside e_info.
    auto ego_power = [](int e_idx) -> s16 {
        return (e_info && e_idx > 0 && e_idx < max_e_idx) ? e_info[e_idx].power : s16(-1);
    };
    if (o_ptr->name2) {
        if (power == -1) power = ego_power(o_ptr->name2);
        if (o_ptr->name2b && power == -1) power = ego_power(o_ptr->name2b);
    }
    if (const artifact_type* a_ptr = object_artifact(o_ptr)) {
        if (power == -1) power = a_ptr->power;
    }
    return power;
}
