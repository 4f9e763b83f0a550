// Body parts and equipment slots: counts from the race and subrace (or the monster body), the class and
// the scripts, turned into a slot kind for each equipment slot.
#include "player/body_parts.h"

#include <algorithm>
#include <cstring>

#include "foundation/hooks.h"
#include "gamedata/monster_info.h"
#include "gamedata/player_info.h"
#include "objects/pack.h"
#include "player/derived_helpers.h"
#include "player/mimic_forms.h"
#include "player/player_type.h"

// Turns counts of body parts into the slot kinds held in player->body_slots. The base counts come
// from a monster body, or else from race and subrace; hook extras and class counts are added, and
// this table caps each sum. The slots are then marked afresh, and objects in slots that no longer
// exist are taken off.
static const int body_part_most[BODY_MAX] = {3, 1, 3, 6, 2, 2};

static void base_body_counts(int counts[BODY_MAX]) {
    const player_type& p = *player;
    if (const monster_race* r = player_body_race()) {
        for (int i = 0; i < BODY_MAX; i++)
            counts[i] = r->body_parts[i];
        return;
    }
    for (int i = 0; i < BODY_MAX; i++) {
        // The race's count is read as an unsigned byte and the subrace's is added as it stands; a
        // sum below 0 becomes 0.
        int n = race_ptr ? static_cast<byte>(race_ptr->body_parts[i]) : 0;
        if (race_mod_ptr) n += race_mod_ptr->body_parts[i];
        counts[i] = std::max(n, 0);
    }
    // Hook and class counts are added after this, so they can still give a bear arms or legs.
    if (p.mimic_form && p.mimic_form == get_mimic_form("Bear")) counts[BODY_ARMS] = counts[BODY_LEGS] = 0;
}

// Gives n slots of the kind, from the first slot of its group on (never past the group's last slot).
static void give_slots(int first, int last, int n, byte kind) {
    for (int i = 0; i < n && first + i <= last; i++)
        player->body_slots[first + i - INVEN_WIELD] = kind;
}

// The weapons, arms and legs passed in include the mimic extras, but counts does not. An extra arm
// on an armless body thus gives shield and glove slots but no tool slot.
static void mark_slots(const int counts[BODY_MAX], int weapons, int arms, int legs) {
    player_type& p = *player;
    // give_slots only writes the slots it grants, so old kinds must go first.
    std::memset(p.body_slots, 0, sizeof(p.body_slots));
    give_slots(INVEN_WIELD, INVEN_BOW - 1, weapons, INVEN_WIELD);
    if (counts[BODY_WEAPON] > 0) give_slots(INVEN_BOW, INVEN_BOW, 1, INVEN_BOW);
    if (counts[BODY_TORSO] > 0)
        for (int slot : {INVEN_LITE, INVEN_BODY, INVEN_OUTER, INVEN_CARRY, INVEN_AMMO})
            give_slots(slot, slot, 1, byte(slot));
    give_slots(INVEN_RING, INVEN_NECK - 1, counts[BODY_FINGER], INVEN_RING);
    give_slots(INVEN_HEAD, INVEN_HANDS - 1, counts[BODY_HEAD], INVEN_HEAD);
    give_slots(INVEN_NECK, INVEN_LITE - 1, counts[BODY_HEAD], INVEN_NECK);
    give_slots(INVEN_ARM, INVEN_HEAD - 1, arms, INVEN_ARM);
    give_slots(INVEN_HANDS, INVEN_FEET - 1, arms, INVEN_HANDS);
    if (counts[BODY_ARMS] > 0) give_slots(INVEN_TOOL, INVEN_TOOL, 1, INVEN_TOOL);
    give_slots(INVEN_FEET, INVEN_CARRY - 1, legs, INVEN_FEET);
}

void calc_body() {
    player_type& p = *player;
    int counts[BODY_MAX];
    base_body_counts(counts);
    // Cleared before the hooks, so extras do not pile up from one call to the next.
    std::memset(p.extra_body_parts, 0, sizeof(p.extra_body_parts));
    process_hooks(HOOK_BODY_PARTS, "()");
    for (int i = 0; i < BODY_MAX; i++) {
        int n = counts[i] + p.extra_body_parts[i];
        if (cp_ptr) n += cp_ptr->body_parts[i];
        counts[i] = std::clamp(n, 0, body_part_most[i]);
    }
    int weapons = counts[BODY_WEAPON], arms = counts[BODY_ARMS], legs = counts[BODY_LEGS];
    // The extra comes after the clamp, so it needs its own cap: 3 arms stay 3.
    if (p.mimic_flags & MIMIC_ARMS) {
        weapons = std::min(weapons + 1, 3);
        arms = std::min(arms + 1, 3);
    }
    if (p.mimic_flags & MIMIC_LEGS) legs = std::min(legs + 1, 2);
    mark_slots(counts, weapons, arms, legs);
    // Runs last because kind 0, meaning no such slot, is only settled by mark_slots.
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++)
        if (!p.body_slots[slot - INVEN_WIELD] && player_slot_object(slot)) inven_takeoff(slot, 255, true);
}
