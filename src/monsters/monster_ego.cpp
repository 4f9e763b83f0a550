// Ego monsters: the effective race of a race with an ego, and the choice of an ego for a new monster.
#include "monsters/monster_ego.h"

#include <climits>

#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/name_lookups.h"

monster_race ego_race_scratch;

namespace {

// The modifier in 64 bits, so a percentage of a large number cannot overflow; kind 4+ warns.
long long modified_wide(long long value, long long amount, int kind) {
    switch (kind) {
    case MEGO_ADD:
        return value + amount;
    case MEGO_SUB:
        return value - amount;
    case MEGO_FIX:
        return amount;
    case MEGO_PRC:
        return value * amount / 100;
    default:
        msg_printf("WARNING, unmatching MEGO(%d).", kind);
        return 0;
    }
}

long long clamp_wide(long long v, long long lo, long long hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// A packed number: the amount is the value shifted right by two (arithmetic), the kind its low bits.
long long unpacked_modified(long long base, s32 packed, long long lo, long long hi) {
    return clamp_wide(modified_wide(base, packed >> 2, packed & 3), lo, hi);
}

// The 16-bit packed fields are stored unsigned; their amounts are signed.
s32 packed16(u16 v) {
    return static_cast<s16>(v);
}

void apply_ego_blows(monster_race* r, const monster_ego* e) {
    for (int i = 0; i < 4; i++) {
        monster_blow* b = &r->blow[i];
        const monster_blow* eb = &e->blow[i];
        b->d_dice =
            static_cast<byte>(clamp_wide(modified_wide(b->d_dice, eb->d_dice, e->blowm[i][0]), 0, 255));
        b->d_side =
            static_cast<byte>(clamp_wide(modified_wide(b->d_side, eb->d_side, e->blowm[i][1]), 0, 255));
        if (eb->method) b->method = eb->method;
        if (eb->effect) b->effect = eb->effect;
    }
}

// Lower bounds are the rules'; upper bounds are the fields' own, so no number wraps.
void apply_ego_numbers(monster_race* r, const monster_ego* e) {
    r->hdice = static_cast<u16>(unpacked_modified(r->hdice, packed16(e->hdice), 1, USHRT_MAX));
    r->hside = static_cast<u16>(unpacked_modified(r->hside, packed16(e->hside), 1, USHRT_MAX));
    r->ac = static_cast<s16>(unpacked_modified(r->ac, packed16(e->ac), 0, SHRT_MAX));
    r->sleep = static_cast<s16>(unpacked_modified(r->sleep, packed16(e->sleep), 0, SHRT_MAX));
    r->aaf = static_cast<byte>(unpacked_modified(r->aaf, packed16(e->aaf), 1, 255));
    r->speed = static_cast<byte>(unpacked_modified(r->speed, packed16(e->speed), 50, 255));
    r->mexp = static_cast<s32>(unpacked_modified(r->mexp, e->mexp, 0, INT_MAX));
    r->weight = static_cast<s32>(unpacked_modified(r->weight, e->weight, 10, INT_MAX));
    r->level = static_cast<byte>(unpacked_modified(r->level, e->level, 1, 255));
    if (e->freq_inate > r->freq_inate) r->freq_inate = e->freq_inate;
    if (e->freq_spell > r->freq_spell) r->freq_spell = e->freq_spell;
}

void apply_ego_flags(monster_race* r, const monster_ego* e) {
    u32* words[9] = {&r->flags1, &r->flags2, &r->flags3, &r->flags4, &r->flags5,
                     &r->flags6, &r->flags7, &r->flags8, &r->flags9};
    const u32 removed[9] = {e->nflags1, e->nflags2, e->nflags3, e->nflags4, e->nflags5,
                            e->nflags6, e->nflags7, e->nflags8, e->nflags9};
    const u32 added[9] = {e->mflags1, e->mflags2, e->mflags3, e->mflags4, e->mflags5,
                          e->mflags6, e->mflags7, e->mflags8, e->mflags9};
    for (int i = 0; i < 9; i++)
        *words[i] = (*words[i] & ~removed[i]) | added[i];
}

bool symbol_listed(const char list[5], char c) {
    for (int i = 0; i < 5; i++)
        if (list[i] == c) return true;
    return false;
}

bool ego_in_range(int ego) {
    return ego > 0 && ego < max_re_idx;
}

} // namespace

s32 apply_mego_modifier(s32 value, s32 amount, int kind) {
    return static_cast<s32>(clamp_wide(modified_wide(value, amount, kind), INT_MIN, INT_MAX));
}

monster_race* race_info_idx(int r_idx, int ego) {
    monster_race* base = &r_info[r_idx];
    // An ego outside the table (a damaged savefile or a script) names no ego.
    if (!ego_in_range(ego)) return base;
    const monster_ego* e = &re_info[ego];
    ego_race_scratch = *base;
    monster_race* r = &ego_race_scratch;
    apply_ego_blows(r, e);
    apply_ego_numbers(r, e);
    apply_ego_flags(r, e);
    if (static_cast<byte>(e->d_char) != 127) r->d_char = r->x_char = e->d_char;
    if (e->d_attr != 127) r->d_attr = r->x_attr = e->d_attr;
    return r;
}

bool can_apply_mego(int r_idx, int ego) {
    if (!ego_in_range(ego)) return ego == 0;
    const monster_race* r = &r_info[r_idx];
    const monster_ego* e = &re_info[ego];
    const u32 race_words[6] = {r->flags1, r->flags2, r->flags3, r->flags7, r->flags8, r->flags9};
    const u32 required[6] = {e->flags1, e->flags2, e->flags3, e->flags7, e->flags8, e->flags9};
    const u32 forbidden[6] = {e->hflags1, e->hflags2, e->hflags3, e->hflags7, e->hflags8, e->hflags9};
    for (int i = 0; i < 6; i++) {
        if (required[i] && (race_words[i] & required[i]) != required[i]) return false;
        if (forbidden[i] && (race_words[i] & forbidden[i])) return false;
    }
    if (e->r_char[0] && !symbol_listed(e->r_char, r->d_char)) return false;
    if (e->nr_char[0] && symbol_listed(e->nr_char, r->d_char)) return false;
    return true;
}

int pick_monster_ego(int r_idx) {
    // Elven and dwarven levels force their ego and try no other.
    const char* forced = (level_flags2 & DF2_ELVEN)     ? "Elven"
                         : (level_flags2 & DF2_DWARVEN) ? "Dwarven"
                                                        : nullptr;
    if (forced) {
        int e = test_monster_ego_name(forced);
        return (e && can_apply_mego(r_idx, e)) ? e : 0;
    }

    // A module without egos has none to draw (the draw below would name record 1).
    if (r_info[r_idx].level == 0 || max_re_idx < 2) return 0;
    if (rand_div_int(100) >= 18) return 0;

    // 3.
    for (int tries = 0; tries < max_re_idx + 10; tries++) {
        int e = rand_div_int(max_re_idx - 1) + 1;
        // A slot below the module's limit that the ego file never filled is no ego.
        if (!re_info[e].name || !can_apply_mego(r_idx, e)) continue;
        const monster_ego* ego = &re_info[e];
        long long lvl = modified_wide(r_info[r_idx].level, ego->level >> 2, ego->level & 3);
        if (lvl < 0) lvl = 0;
        lvl -= rand_div_int(dun_level / 2) + dun_level / 2;
        if (rand_div_int(static_cast<s32>(lvl > 1 ? clamp_wide(lvl, 1, INT_MAX) : 1)) != 0) continue;
        if (rand_div_int(ego->rarity) != 0) continue;
        return e;
    }
    return 0;
}
