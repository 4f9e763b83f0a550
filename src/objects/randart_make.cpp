// Making a random artifact of an ordinary object: its budget of parts, its pval, curse and name.
#include "objects/random_artifacts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/messages.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "foundation/prompts.h"
#include "interface/savefile_names.h"
#include "magic/item_magic.h"
#include "magic/script_functions.h"
#include "objects/name_trigrams.h"
#include "objects/object_examine.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/object_value.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Builds an artifact by spending a rolled budget on parts. For each point create_artifact lets
// choose_randart_part draw a part and apply_part merge its flags and bonuses into the object,
// while artifact_build gathers use counts and the pval cap. Flags are read afresh from the object
// through flags_of, so parts already applied limit which may follow. The pval, curse and name come
// after the last part, because they depend on the finished mix.
struct full_flags {
    u32 f[6];
};

full_flags flags_of(const object_type* o) {
    full_flags w{};
    object_flags(o, &w.f[0], &w.f[1], &w.f[2], &w.f[3], &w.f[4], &w.f[5]);
    return w;
}

bool part_fits_kind(const randart_part_type& p, const object_type* o) {
    for (int j = 0; j < RANDART_KIND_RANGES; j++)
        if (p.tval[j] == o->tval && p.min_sval[j] <= o->sval && o->sval <= p.max_sval[j]) return true;
    return false;
}

// A good draw admits only parts worth at least 1, a bad draw only those worth 0 or less. A part is
// also refused once its own use limit is reached or when the object already has a flag it
// excludes.
bool part_is_candidate(const randart_part_type& p, const object_type* o, bool good, int used) {
    if (!part_fits_kind(p, o)) return false;
    if (o->pval > p.max_pval) return false;
    if (good ? p.value < 1 : p.value > 0) return false;
    if (used >= p.max) return false;
    full_flags w = flags_of(o);
    const u32 against[6] = {p.aflags1, p.aflags2, p.aflags3, p.aflags4, p.aflags5, p.aesp};
    for (int i = 0; i < 6; i++)
        if (w.f[i] & against[i]) return false;
    return true;
}

// The sum of the budget rolls, up to the first roll that is not active.
int power_budget() {
    int powers = 0;
    for (int i = 0; ra_gen && i < RANDART_GEN_MAX && ra_gen[i].active; i++)
        powers += damroll(ra_gen[i].dice, ra_gen[i].sides) + ra_gen[i].plus;
    return powers;
}

// A bonus moves by 1 up to the part's bound, up for a positive bound and down for a negative one.
void add_bound(s16* bonus, s16 bound) {
    if (bound > 0) *bonus = s16(*bonus + rand_div_int(bound) + 1);
    if (bound < 0) *bonus = s16(*bonus - (rand_div_int(-bound) + 1));
}

struct artifact_build {
    std::vector<int> used;
    s32 di = 0; // the pval cap of the chosen parts
    bool limit_blows = false;
};

void apply_part(object_type* o, int k, artifact_build& b) {
    const randart_part_type& p = ra_info[k];
    if (wizard) msg_printf("Additing randart power: %d", k);
    o->art_flags1 |= p.flags1;
    o->art_flags2 |= p.flags2;
    o->art_flags3 |= p.flags3;
    o->art_flags4 |= p.flags4;
    o->art_flags5 |= p.flags5;
    o->art_esp |= p.esp;
    apply_ego_powers(o, p.fego, &b.limit_blows);
    // Tested on the merged flags, so a curse brought in by this part marks the object at once.
    if (flags_of(o).f[2] & TR3_CURSED) o->ident |= IDENT_CURSED;
    add_bound(&o->to_h, p.max_to_h);
    add_bound(&o->to_d, p.max_to_d);
    add_bound(&o->to_a, p.max_to_a);
    // Keeps the smallest cap that is not zero: parts with 5, 0 and 3 leave 5, 5 and then 3. A
    // negative cap beats any positive one and makes the pval negative.
    if (b.di == 0 || (p.max_pval != 0 && p.max_pval < b.di)) b.di = p.max_pval;
}

void set_pval(object_type* o, const artifact_build& b) {
    // A cap of 3 gives 1 to 3 and a cap of -3 gives -1 to -3; without a cap the object keeps the
    // pval it had.
    if (b.di > 0) o->pval = rand_div_int(b.di) + 1;
    if (b.di < 0) o->pval = -(rand_div_int(-b.di) + 1);
    if (b.limit_blows && (o->art_flags1 & TR1_BLOWS) && o->pval > 2) o->pval = rand_div_int(2) + 1;
}

// The player names the artifact after seeing what it does; the answer is held to a name's room.
std::string ask_artifact_name(object_type* o) {
    object_out_desc(o, nullptr, false, true);
    o->ident |= IDENT_STOREB;
    char answer[81] = "";
    std::string name;
    if (get_string("What do you want to call the artifact? ", answer, 80))
        name = std::string("called '") + answer + "'";
    else
        name = std::string("of '") + player_name + "'";
    object_aware(o);
    object_known(o);
    o->ident |= IDENT_MENTAL;
    if (name.size() > RANDART_NAME_LEN - 1) name.resize(RANDART_NAME_LEN - 1);
    return name;
}

// Has to run after the parts, since one of them may have brought the flag tested here.
void set_spell_holder(object_type* o) {
    if (o->tval == TV_CLOAK && o->sval == 100) {
        if (script_has_function("find_random_mimic_shape"))
            o->pval2 = s16(lua_find_random_mimic_shape(127, true));
    } else if (flags_of(o).f[4] & TR5_SPELL_CONTAIN) {
        o->pval2 = -1;
    }
}

} // namespace

// The used array needs max_ra_idx entries, and the chosen part's count is raised here. Without
// candidates the loop makes no pass and the result is false, leaving out unset.
bool choose_randart_part(int* out, const object_type* o, bool good, int* used) {
    std::vector<int> list;
    for (int i = 0; ra_info && i < max_ra_idx; i++)
        if (part_is_candidate(ra_info[i], o, good, used[i])) list.push_back(i);
    int n = int(list.size());
    for (int tries = 0; tries < 10 * n; tries++) {
        int k = list[size_t(rand_div_int(n))];
        const randart_part_type& p = ra_info[k];
        // A part above the player's level passes once in as many tries as levels are missing:
        // level 30 at player level 20 passes 1 time in 10.
        if (p.level > player->lev && rand_div_int(p.level - player->lev) != 0) continue;
        // With mrarity 10 and rarity 3 the rolls 0 to 2 fail, so 7 tries in 10 pass.
        if (rand_div_int(p.mrarity) < p.rarity) continue;
        *out = k;
        used[k]++;
        return true;
    }
    return false;
}

bool create_artifact(object_type* o, bool a_scroll, bool get_name) {
    // A scroll never curses; otherwise the chance is 1 in 13. A curse halves the budget, and only
    // an uncursed object has the 1 in 30 chance of doubling it.
    bool curse = !a_scroll && rand_div_int(13) == 0;
    int powers = power_budget();
    if (curse)
        powers /= 2;
    else if (rand_div_int(30) == 0)
        powers *= 2;
    artifact_build b;
    b.used.assign(max_ra_idx, 0);
    while (powers > 0) {
        // The point is spent even when no part is found, which guarantees that the loop ends.
        powers--;
        int k;
        if (choose_randart_part(&k, o, true, b.used.data())) apply_part(o, k, b);
    }
    set_pval(o, b);
    o->art_flags3 |= TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD;
    s32 v = object_flag_value(o, o->pval);
    if (cheat_peek) msg_printf("%ld", long(v));
    if (curse) curse_artifact(o);
    std::string name;
    if (get_name && a_scroll) {
        name = ask_artifact_name(o);
    } else if (get_name) {
        char made[RANDART_NAME_LEN];
        make_randart_name(made);
        name = made;
    }
    o->art_name = u16(quark_add(name.c_str()));
    o->name2 = 0;
    o->name2b = 0;
    player->window |= PW_INVEN | PW_EQUIP;
    set_spell_holder(o);
    return true;
}
