// Starting skills, the thaumaturgy spells the skills grant, and the melee styles.
#include <algorithm>

#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/inkey.h"
#include "game/game_state.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "magic/random_spells.h"
#include "monsters/monster_ego.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "player/derived_helpers.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "foundation/text_helpers.h"

// Thaumaturgy spells counted by the last recalculation.
static int thaum_spell_count;

// Names are offsets into s_name, so both tables must be loaded; otherwise the answer is -1. The
// first match wins.
int find_skill_i(const char* name) {
    for (int i = 0; s_info && s_name && i < max_s_idx; i++)
        if (string_icmp(s_name + s_info[i].name, name) == 0) return i;
    return -1;
}

// One source's change of a skill's value and modifier, each by its own mode.
static void apply_skill_mod(s32* value, s32* mod, const s32* base, const byte* basem, const s16* modv,
                            const byte* modm, int skill) {
    // A source without a base table changes nothing. The other three tables are read unchecked, so
    // a source with a base must have them too.
    if (!base) return;
    *value = apply_mego_modifier(*value, base[skill], basem[skill]);
    *mod = apply_mego_modifier(*mod, modv[skill], modm[skill]);
}

// Each source works on the running result of the ones before it, so their order is part of the
// outcome. Nothing is clamped here; init_skill_value does that when storing.
void calc_start_skill(s32* value, s32* mod, int skill) {
    *value = 0, *mod = 0;
    apply_skill_mod(value, mod, gen_skill_base, gen_skill_basem, gen_skill_mod, gen_skill_modm, skill);
    if (race_ptr)
        apply_skill_mod(value, mod, race_ptr->skill_base, race_ptr->skill_basem, race_ptr->skill_mod,
                        race_ptr->skill_modm, skill);
    if (race_mod_ptr)
        apply_skill_mod(value, mod, race_mod_ptr->skill_base, race_mod_ptr->skill_basem,
                        race_mod_ptr->skill_mod, race_mod_ptr->skill_modm, skill);
    if (cp_ptr)
        apply_skill_mod(value, mod, cp_ptr->skill_base, cp_ptr->skill_basem, cp_ptr->skill_mod,
                        cp_ptr->skill_modm, skill);
    if (spec_ptr)
        apply_skill_mod(value, mod, spec_ptr->skill_base, spec_ptr->skill_basem, spec_ptr->skill_mod,
                        spec_ptr->skill_modm, skill);
}

// The index is not checked, so the caller must stay within s_info. A value of 60000 is stored as
// 50000 and a negative one as 0; the modifier is held to what its unsigned 16 bits can take.
void init_skill_value(s32 value, s32 mod, int skill) {
    skill_type& s = s_info[skill];
    s.value = std::clamp<s32>(value, 0, SKILL_MAX);
    s.mod = u16(std::clamp<s32>(mod, 0, 65535));
    s.hidden = (s.flags1 & SKILL_HIDDEN) ? 1 : 0;
}

void init_start_skills() {
    for (int i = 1; s_info && i < max_s_idx; i++) {
        s32 value, mod;
        calc_start_skill(&value, &mod, i);
        init_skill_value(value, mod, i);
    }
}

// Used as a pair around a change of skills: the call with true notes how many spells the old value
// is worth, and the one with false grants the difference. Without the first call the difference is
// taken from an older count.
void recalc_skills(bool init) {
    if (init) {
        thaum_spell_count = get_skill_scale(SKILL_THAUMATURGY, 100);
        return;
    }
    int gained = 0;
    // One spell per 500 of skill value: 25000 scales to 50, so a count of 48 grants two more. A
    // full spell list stops the grants early and leaves the count where it got to.
    while (get_skill_scale(SKILL_THAUMATURGY, 100) > thaum_spell_count &&
           random_spell_num < MAX_RANDOM_SPELLS) {
        thaum_spell_count++;
        // The argument rises by one every two spells: counts 1 and 2 give 1, 3 and 4 give 2.
        gain_random_spell((thaum_spell_count + 1) / 2);
        gained++;
    }
    if (gained == 1)
        msg_print("You have gained one new thaumaturgy spell.");
    else if (gained > 1)
        msg_printf("You have gained %d new thaumaturgy spells.", gained);
    process_hooks(HOOK_RECALC_SKILLS, "()");
    // Requested even when no spell was gained, as a changed skill may affect any of these.
    player->update |= PU_BONUS | PU_BODY | PU_SANITY | PU_HP | PU_MANA | PU_SPELLS | PU_POWERS;
    player->redraw |= PR_EXTRA | PR_BASIC | PR_MAP | PR_WIPE;
}

// After this, recalc_skills(false) grants from the first spell on, four for a skill value of 2000.
// A call with true in between would count them as already granted.
void recalc_skills_forget_grants() {
    thaum_spell_count = 0;
}

// Both tables share one order, and the usable arrays follow it too; a new style needs an entry in
// each and a larger MELEE_STYLES.
const int melee_style_skills[MELEE_STYLES] = {SKILL_MASTERY, SKILL_HAND, SKILL_BEAR};
const char* const melee_style_names[MELEE_STYLES] = {"Weapon combat", "Barehanded combat", "Bearform combat"};

int get_melee_style() {
    for (int i = 0; i < MELEE_STYLES; i++)
        if (player->melee_style == melee_style_skills[i]) return i;
    return 0;
}

int get_melee_skills(bool usable[MELEE_STYLES]) {
    int n = 0;
    for (int i = 0; i < MELEE_STYLES; i++) {
        int s = melee_style_skills[i];
        // The index is tested before the record is read, since the loaded data may hold fewer
        // skills than the engine names.
        usable[i] = s_info && s < max_s_idx && s_info[s].value > 0 && !s_info[s].hidden;
        n += usable[i];
    }
    return n;
}

void default_melee_style() {
    bool usable[MELEE_STYLES];
    get_melee_skills(usable);
    // Stands when no style is usable.
    player->melee_style = SKILL_MASTERY;
    for (int i = 0; i < MELEE_STYLES; i++)
        if (usable[i]) {
            player->melee_style = s16(melee_style_skills[i]);
            return;
        }
}

// Takes the weapons off for a new style, stopping at a cursed one.
static void take_weapons_off() {
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++) {
        // Only slots that the body uses for wielding are emptied; they need not be adjacent.
        if (player->body_slots[slot - INVEN_WIELD] != INVEN_WIELD) continue;
        object_type* o = player_slot_object(slot);
        if (!o) continue;
        // Weapons in earlier slots are already off by the time a cursed one ends the loop.
        if (o->ident & IDENT_CURSED) {
            char name[OBJECT_NAME_SIZE];
            object_desc_buf(name, o, FALSE, 0);
            msg_printf("Hmmm, your %s seems to be cursed.", name);
            return;
        }
        inven_takeoff(slot, 255, false);
    }
}

void choose_melee_style() {
    bool usable[MELEE_STYLES];
    get_melee_skills(usable);
    // Maps menu letters to style positions, as unusable styles get no letter: with only the last
    // two usable, 'a' is position 1 and 'b' is position 2.
    int shown[MELEE_STYLES], n = 0;
    screen_save();
    screen_busy = true;
    clear_from(0);
    prt("Choose a melee style:", 0, 0);
    for (int i = 0; i < MELEE_STYLES; i++)
        if (usable[i]) {
            shown[n] = i;
            prt(format_shared("%c) %s", 'a' + n, melee_style_names[i]), 1 + n, 0);
            n++;
        }
    for (;;) {
        int key = inkey();
        if (key == KEY_ESCAPE) break;
        int i = key - 'a';
        if (i < 0 || i >= n) continue;
        // The weapons come off while the old style is still set.
        take_weapons_off();
        player->melee_style = s16(melee_style_skills[shown[i]]);
        // Energy is used only when a style is picked; Escape leaves energy_use alone.
        energy_use = 100;
        break;
    }
    player->update |= PU_BONUS | PU_HP;
    player->redraw |= PR_MH;
    screen_busy = false;
    screen_load();
}
