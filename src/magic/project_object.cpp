// The projection pass over objects: what each effect type does to the pile of one blast grid.
#include "magic/project_object.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/map_draw.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "magic/effect_types.h"
#include "magic/object_harm.h"
#include "magic/projection.h"
#include "magic/teleport.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_place.h"
#include "objects/automatizer.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pile_cursor.h"
#include "player/player_type.h"

namespace {

struct object_hit {
    int who = 0, r = 0, y = 0, x = 0, dam = 0, typ = 0;
};

// What the effect decided for one object.
struct object_verdict {
    bool kill = false;
    bool ignore = false;      // protected by its own flag
    const char* note = "";    // the ending of the message shown when it goes
    bool noticed = false;
};

// The two endings of one kind of destruction, for one object and for a stack.
struct ending {
    const char* one;
    const char* many;
};
const ending destroyed = {" is destroyed!", " are destroyed!"};
const ending melts = {" melts!", " melt!"};
const ending shatters = {" shatters!", " shatter!"};
const ending burns = {" burns up!", " burn up!"};
const ending evaporates = {" evaporates!", " evaporate!"};
const ending explodes = {" explodes!", " explode!"};

struct object_look {
    object_type* o = nullptr;
    s16 o_idx = 0;
    bool plural = false;
    u32 f2 = 0, f3 = 0;
};

void doom(object_verdict& v, const object_look& l, const ending& e) {
    v.kill = true;
    v.note = l.plural ? e.many : e.one;
}

// One element: objects of the classes it hurts go, unless their ignore flag protects them.
void element(object_verdict& v, const object_look& l, bool hurts, const ending& e, u32 ignore_flag) {
    if (!hurts) return;
    v.ignore = false;
    doom(v, l, e);
    if (l.f3 & ignore_flag) v.ignore = true;
}

// The corpse's race, or null for a race the module lacks.
const monster_race* corpse_race(const object_type* o) {
    if (!r_info || o->pval2 <= 0 || o->pval2 >= max_r_idx) return nullptr;
    return &r_info[o->pval2];
}

// Held a ring's width inside 32 bits, so every pass's share (dam + ring) / (ring + 1) stays in range.
s32 blast_damage(s64 v) {
    return static_cast<s32>(std::clamp<s64>(v, INT32_MIN + BLAST_RINGS, INT32_MAX - BLAST_RINGS));
}

// A corpse bursts into shards; its hit dice make the damage. Wide products are taken in 64 bits and the
// radius held to what the engine can lay out.
void corpse_explodes(object_verdict& v, const object_look& l, const object_hit& h) {
    if (l.o->tval != TV_CORPSE) return;
    doom(v, l, explodes);
    const monster_race* race = corpse_race(l.o);
    if (!race) return;
    s64 hp = (race->flags1 & RF1_FORCE_MAXHP) ? s64(race->hdice) * race->hside : damroll(race->hdice, race->hside);
    int rad = static_cast<int>(std::clamp<s64>(s64(7) * h.dam / 100, 0, BLAST_RINGS - 1));
    project_from_object(h.who, rad, h.y, h.x, blast_damage(hp * h.dam / 100), GF_SHARDS,
                        PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL | PROJECT_STOP);
}

void chest_disarmed(object_verdict& v, const object_look& l) {
    if (l.o->tval != TV_CHEST || l.o->pval <= 0) return;
    l.o->pval = -l.o->pval;
    object_known(l.o);
    if (!l.o->marked) return;
    msg_print("Click!");
    v.noticed = true;
}

void identified(const object_look& l, bool full) {
    object_aware(l.o);
    object_known(l.o);
    if (full) l.o->ident |= IDENT_MENTAL;
    process_hooks(HOOK_IDENTIFY, "(d,s)", -l.o_idx, full ? "full" : "normal");
    apply_automatizer_floor();
}

int raised_side(int who) {
    return who == 0 ? MSTATUS_PET : MSTATUS_ENEMY;
}

// The corpse rises near the player, when a free grid is found there; the corpse goes either way.
void corpse_raised(object_verdict& v, const object_look& l, const object_hit& h) {
    static const int raised_egos[10] = {1, 1, 1, 1, 2, 2, 2, 4, 4, 3};
    if (l.o->tval != TV_CORPSE) return;
    v.kill = true;
    int y, x;
    if (!get_pos_player(7, &y, &x) || !corpse_race(l.o)) return;
    if (place_monster_one(y, x, l.o->pval2, raised_egos[rand_div_int(10)], false, raised_side(h.who)))
        msg_print("A monster raises from the grave!");
}

// The demon a corpse of this level calls up.
const char* demon_for_level(int level) {
    static const struct {
        int below = 0;
        const char* name = "";
    } demons[] = {
        {.below = 10, .name = "Manes"},      {.below = 18, .name = "Tengu"},
        {.below = 26, .name = "Imp"},        {.below = 34, .name = "Arch-vile"},
        {.below = 42, .name = "Bodak"},      {.below = 50, .name = "Erynies"},
        {.below = 58, .name = "Vrock"},      {.below = 66, .name = "Hezrou"},
        {.below = 74, .name = "Glabrezu"},   {.below = 82, .name = "Nalfeshnee"},
        {.below = 90, .name = "Marilith"},
    };
    for (const auto& d : demons)
        if (level < d.below) return d.name;
    return "Nycadaemon";
}

// A demon may take the corpse's place; a demon the module lacks places nothing.
void demon_raised(object_verdict& v, const object_look& l, const object_hit& h) {
    if (l.o->tval != TV_CORPSE) return;
    v.kill = true;
    const monster_race* race = corpse_race(l.o);
    if (!race || race->level - player->lev >= rand_div_int(100) + 1) return;
    int r_idx = test_monster_name(demon_for_level(race->level));
    if (r_idx && place_monster_one(h.y, h.x, r_idx, 0, false, raised_side(h.who)))
        msg_print("A demon emerges from the hell!");
}

void by_script(object_verdict& v, const object_look& l, const object_hit& h) {
    if (!process_hooks_results(HOOK_GF_EXEC, "dd", "(s,d,d,d,d,d,d,O)", "object", h.who, h.typ, h.dam, h.r, h.y,
                               h.x, l.o))
        return;
    v.noticed = hook_results[0].num != 0;
    v.kill = hook_results[1].num != 0;
}

object_verdict judge(const object_look& l, const object_hit& h) {
    object_verdict v;
    const object_type* o = l.o;
    switch (h.typ) {
    case GF_ELEC:
        element(v, l, elec_hurts_object(o), destroyed, TR3_IGNORE_ELEC);
        break;
    case GF_ACID:
        element(v, l, acid_hurts_object(o), melts, TR3_IGNORE_ACID);
        break;
    case GF_COLD:
        element(v, l, cold_hurts_object(o), shatters, TR3_IGNORE_COLD);
        break;
    case GF_FIRE:
        element(v, l, fire_hurts_object(o), burns, TR3_IGNORE_FIRE);
        break;
    case GF_PLASMA:
        element(v, l, fire_hurts_object(o), burns, TR3_IGNORE_FIRE);
        element(v, l, elec_hurts_object(o), destroyed, TR3_IGNORE_ELEC);
        break;
    case GF_METEOR:
        element(v, l, fire_hurts_object(o), burns, TR3_IGNORE_FIRE);
        element(v, l, cold_hurts_object(o), shatters, TR3_IGNORE_COLD);
        break;
    case GF_SHARDS:
    case GF_SOUND:
    case GF_FORCE:
    case GF_ICE:
        element(v, l, cold_hurts_object(o), shatters, 0);
        break;
    case GF_MANA:
        doom(v, l, destroyed);
        break;
    case GF_DISINTEGRATE:
        doom(v, l, evaporates);
        break;
    case GF_CHAOS:
        doom(v, l, destroyed);
        v.ignore = l.f2 & TR2_RES_CHAOS;
        break;
    case GF_HOLY_FIRE:
    case GF_HELL_FIRE:
        if (o->ident & IDENT_CURSED) doom(v, l, destroyed);
        break;
    case GF_KILL_DOOR:
    case GF_KILL_TRAP:
        chest_disarmed(v, l);
        break;
    case GF_CORPSE_EXPL:
        corpse_explodes(v, l, h);
        break;
    case GF_IDENTIFY:
    case GF_STAR_IDENTIFY:
        identified(l, h.typ == GF_STAR_IDENTIFY);
        break;
    case GF_RAISE:
        corpse_raised(v, l, h);
        break;
    case GF_RAISE_DEMON:
        demon_raised(v, l, h);
        break;
    default:
        by_script(v, l, h);
        break;
    }
    return v;
}

// The object goes (a potion shattering as it does) or, an artifact or protected, stays and says so.
bool carry_out(const object_verdict& v, const object_look& l, bool artifact, const object_hit& h) {
    object_type* o = l.o;
    bool noticed = false;
    char name[OBJECT_NAME_SIZE] = "";
    if (o->marked) {
        noticed = true;
        object_desc_buf(name, o, 0, 0);
    }
    if (artifact || v.ignore) {
        if (o->marked) msg_printf("The %s %s unaffected!", name, l.plural ? "are" : "is");
        return noticed;
    }
    if (o->marked && *v.note) msg_printf("The %s%s", name, v.note);
    // Taken before the record is wiped.
    int sval = o->sval;
    int kind_tval = object_kind_of(o)->tval;
    delete_object_idx(l.o_idx);
    if (kind_tval == TV_POTION || kind_tval == TV_POTION2) potion_smash_effect(h.who, h.y, h.x, sval);
    redraw_grid(h.y, h.x);
    return noticed;
}

bool project_one_object(const pile_cursor& walk, const object_hit& h) {
    object_look l{.o = &o_list[walk.current], .o_idx = walk.current};
    u32 f1, f4, f5, esp;
    object_flags(l.o, &f1, &l.f2, &l.f3, &f4, &f5, &esp);
    l.plural = l.o->number > 1;
    bool artifact = object_is_artifact(l.o);
    object_verdict v = judge(l, h);
    // A blast or a script may have taken the object away already.
    if (!v.kill || walk.current != l.o_idx) return v.noticed;
    return carry_out(v, l, artifact, h) || v.noticed;
}

} // namespace

bool project_object(int who, int r, int y, int x, int dam, int typ) {
    if (!cave_grid || !o_list || !in_bounds(y, x) || !cave_grid[y][x].o_idx) return false;
    object_hit h{.who = who, .r = r, .y = y, .x = x, .dam = static_cast<int>((s64(dam) + r) / (r + 1)), .typ = typ};
    // The blasts objects set off here can take any object of this pile; the cursor follows them.
    pile_cursor walk(y, x);
    bool noticed = false;
    while (walk.advance())
        noticed |= project_one_object(walk, h);
    return noticed;
}
