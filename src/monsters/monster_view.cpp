// Which monsters the player sees, and the sanity blast of an eldritch horror.
#include "monsters/monster_view.h"

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/map_draw.h"
#include "cave/tracking.h"
#include "cave/view_plane.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/level_running.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "interface/map_panel.h"
#include "magic/player_damage.h"
#include "magic/player_side_effects.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_sides.h"
#include "objects/object_flags.h"
#include "player/derived_helpers.h"
#include "player/mimic_forms.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/timed_mind.h"

namespace {

// Decides for one monster at a time whether the player perceives it, and applies the mental harm
// of seeing an eldritch horror. An update refreshes the distance when asked, gathers what the
// senses report into a small record, then compares that record with the monster's ml and
// MFLAG_VIEW to find out what changed. Only a change causes redraws and disturbance, so repeated
// updates of a steady scene are quiet. Monster memory is written to the lore race, while the tests
// read the effective race. A horror that newly appears to direct sight leads into the blast, whose
// end can recompute bonuses and so come back to the views.
struct esp_row {
    u32 esp;
    int word; // race flag word
    u32 flag;
};

// ESP_UNIQUE has two rows because either flag is enough: a race with RF3_UNIQUE_4 but without
// RF1_UNIQUE is still sensed.
const esp_row esp_table[] = {
    {ESP_ORC, 3, RF3_ORC},       {ESP_SPIDER, 7, RF7_SPIDER},
    {ESP_TROLL, 3, RF3_TROLL},   {ESP_DRAGON, 3, RF3_DRAGON},
    {ESP_GIANT, 3, RF3_GIANT},   {ESP_DEMON, 3, RF3_DEMON},
    {ESP_UNDEAD, 3, RF3_UNDEAD}, {ESP_EVIL, 3, RF3_EVIL},
    {ESP_ANIMAL, 3, RF3_ANIMAL}, {ESP_THUNDERLORD, 3, RF3_THUNDERLORD},
    {ESP_GOOD, 3, RF3_GOOD},     {ESP_NONLIVING, 3, RF3_NONLIVING},
    {ESP_UNIQUE, 1, RF1_UNIQUE}, {ESP_UNIQUE, 3, RF3_UNIQUE_4},
};

// The length is repeated as a literal in the roll that picks a word, so the two must change
// together; the same holds for the two lists below.
const char* const horror_words[20] = {
    "abominable",  "abysmal",   "appalling",    "baleful",  "blasphemous", "disgusting",  "dreadful",
    "filthy",      "grisly",    "hideous",      "hellish",  "horrible",    "infernal",    "loathsome",
    "nightmarish", "repulsive", "sacrilegious", "terrible", "unclean",     "unspeakable",
};

const char* const silly_words[22] = {
    "silly",      "hilarious", "absurd",  "insipid",          "ridiculous", "laughable",
    "ludicrous",  "far-out",   "groovy",  "postmodern",       "fantastic",  "dadaistic",
    "cubistic",   "cosmic",    "awesome", "incomprehensible", "fabulous",   "amazing",
    "incredible", "chaotic",   "wild",    "preposterous",
};

const char* const exclamations[5] = {"Wow, cosmic, man!", "Rad!", "Groovy!", "Cool!", "Far out!"};

// Any word other than 1 or 3 reads flags7, so a table row for another flag word needs a new case
// here first.
u32 race_word(const monster_race* r, int word) {
    return word == 1 ? r->flags1 : word == 3 ? r->flags3 : r->flags7;
}

bool telepathy_detects(const monster_race* r) {
    u32 esp = player->telepathy;
    if (esp & ESP_ALL) return true;
    for (const esp_row& row : esp_table)
        if ((esp & row.esp) && (race_word(r, row.word) & row.flag)) return true;
    return false;
}

bool inside_panel(int y, int x) {
    return y >= panel_row_min && y <= panel_row_max && x >= panel_col_min && x <= panel_col_max;
}

// A monster that is not a friend disturbs whenever the given option is on; a friend also needs
// disturb_pets.
void disturb_for(const monster_type* m, bool option) {
    if (option && (disturb_pets || is_friend(m) <= 0)) disturb(1, 0);
}

struct senses {
    // seen means perceived by any means, direct means by the eyes or infravision; only direct
    // sight raises MFLAG_VIEW or a horror's blast.
    bool seen = false, direct = false;
    u32 learned = 0; // r_flags2 bits
};

// What the player's eyes, infravision, telepathy and marks tell of a near monster.
senses sense_near_monster(const monster_type* m, const monster_race* r) {
    senses s;
    if (cave_in_view(m->fy, m->fx) && !player->blind) {
        // Infravision reaches see_infra grids and needs a clear view but no light. Cold blood
        // defeats it, and that failure is itself something learned.
        if (player->see_infra >= m->cdis) {
            if (r->flags2 & RF2_COLD_BLOOD)
                s.learned |= RF2_COLD_BLOOD;
            else
                s.seen = s.direct = true;
        }
        if (cave_seen(m->fy, m->fx)) {
            if (!(r->flags2 & RF2_INVISIBLE) || player->see_inv)
                s.seen = s.direct = true;
            else
                s.learned |= RF2_INVISIBLE;
        }
    }
    // Telepathy sets seen but not direct, and needs no line of sight, so it works for a blind
    // player too.
    if (player->telepathy && telepathy_detects(r)) {
        bool sensed = true;
        if (r->flags2 & RF2_EMPTY_MIND) {
            s.learned |= RF2_EMPTY_MIND;
            sensed = false;
        } else if (r->flags2 & RF2_WEIRD_MIND) {
            s.learned |= RF2_WEIRD_MIND;
            // Rolls 0 to 9 of 0 to 99 succeed, one update in ten; the roll is made afresh each
            // time, so a weird mind flickers in and out.
            sensed = rand_div_int(100) < 10;
        }
        if (sensed) {
            s.seen = true;
            s.learned |= r->flags2 & (RF2_SMART | RF2_STUPID);
        }
    }
    if ((m->mflag & MFLAG_MARK) || wizard) s.seen = true;
    return s;
}

void note_sight_change(int m_idx, const monster_type* m) {
    redraw_grid(m->fy, m->fx);
    if (tracked_monster == m_idx) player->redraw |= PR_HEALTH;
    player->window |= PW_M_LIST;
    disturb_for(m, disturb_move);
}

} // namespace

void update_monster_view(int m_idx, bool full) {
    monster_type* m = &m_list[m_idx];
    // Free slots have r_idx 0, and there may be no player yet; both leave before anything is
    // dereferenced.
    if (!m->r_idx || !player) return;
    const monster_race* r = monster_effective_race(m);

    // 1.
    if (full) {
        int dy = std::abs(player->py - m->fy), dx = std::abs(player->px - m->fx);
        // The longer axis plus half the shorter: 6 rows and 3 columns away gives 6 + 1 = 7. The
        // cap at 255 keeps the result within the byte cdis.
        int d = dy > dx ? dy + dx / 2 : dx + dy / 2;
        m->cdis = static_cast<byte>(d > 255 ? 255 : d);
    }

    // 2-4.
    senses s;
    if (m->cdis > 20) {
        // Past 20 grids the senses are not consulted. A monster already shown stays shown only if
        // it is marked, and one not shown is left alone, marked or not.
        if (!m->ml) return;
        s.seen = (m->mflag & MFLAG_MARK) != 0;
    } else if (inside_panel(m->fy, m->fx)) {
        // Off the displayed panel the record stays empty, so a monster there drops out of sight
        // even if it stands in plain view.
        s = sense_near_monster(m, r);
    }

    // 5.
    bool appeared = false;
    monster_race* lore = monster_lore_race(m);
    if (s.seen) {
        if (!m->ml) {
            m->ml = TRUE;
            appeared = true;
            // ml is changed before the redraw is asked for, here and when sight is lost, so the
            // new state is what gets drawn.
            note_sight_change(m_idx, m);
            if (lore->r_sights < 32767) lore->r_sights++;
        }
        // What was learned counts only if the monster was seen after all: an invisible monster
        // that nothing else reveals teaches the player nothing.
        lore->r_flags2 |= s.learned;
    } else if (m->ml) {
        m->ml = FALSE;
        note_sight_change(m_idx, m);
    }

    // 6.
    if (s.direct) {
        // Needs both a fresh appearance and direct sight. A horror first sensed by telepathy
        // already has ml set, so walking into its view later brings no blast.
        if (appeared && (r->flags2 & RF2_ELDRITCH_HORROR)) behold_horror(m, false);
        if (!(m->mflag & MFLAG_VIEW)) {
            m->mflag |= MFLAG_VIEW;
            disturb_for(m, disturb_near);
        }
    } else if (m->mflag & MFLAG_VIEW) {
        m->mflag &= ~MFLAG_VIEW;
        player->window |= PW_M_LIST;
        disturb_for(m, disturb_near);
    }
}

void update_all_monster_views(bool full) {
    // Entry 0 is skipped because index 0 stands for no monster.
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx) update_monster_view(i, full);
}

namespace {

bool saving_roll(int power) {
    // The roll runs from 1 to power and must stay below skill_sav: with power 40 and skill 30, 29
    // rolls of 40 succeed. A skill above power cannot fail.
    return rand_div_int(power) + 1 < player->skill_sav;
}

void confuse_and_maybe_hallucinate(bool one_in_three) {
    // Adds 4 to 7 turns to any confusion already running; hallucination below adds 150 to 399.
    if (!player->resist_conf) set_confused(player->confused + rand_div_int(4) + 4);
    if (!player->resist_chaos && (!one_in_three || rand_div_int(3) == 0))
        set_image(player->image + rand_div_int(250) + 150);
}

void drain_while_unlucky(int stat) {
    // Each loss is followed by a new roll, so the drain has no fixed size. With skill 30, rolls 31
    // to 99 continue it, a 69% chance each time; a skill of 99 or more loses nothing.
    while (rand_div_int(100) > player->skill_sav)
        do_dec_stat(stat, 2);
}

void stage_effect(int stage) {
    switch (stage) {
    case 0:
        confuse_and_maybe_hallucinate(true);
        break;
    case 1:
        do_dec_stat(A_INT, 2);
        do_dec_stat(A_WIS, 2);
        break;
    case 2:
        if (!player->resist_conf) set_confused(player->confused + rand_div_int(4) + 4);
        if (!player->free_act) set_paralyzed(player->paralyzed + rand_div_int(4) + 4);
        drain_while_unlucky(A_INT);
        drain_while_unlucky(A_WIS);
        if (!player->resist_chaos) set_image(player->image + rand_div_int(250) + 150);
        break;
    case 3: {
        bool changed = dec_stat(A_INT, 10, 1);
        // The |= makes the second call run even when the first already changed something; a
        // short-circuiting || would spare wisdom.
        changed |= dec_stat(A_WIS, 10, 1);
        if (changed) msg_print("You feel much less sane than before.");
        break;
    }
    default:
        if (lose_all_info()) msg_print("You forget everything in your utmost terror!");
        break;
    }
}

bool player_is_undead() {
    if (player_has_pr1(PR1_UNDEAD)) return true;
    // A mimic_form of 0 means no form and is ruled out first, so it cannot match a lookup that
    // gives 0.
    return player->mimic_form && player->mimic_form == get_mimic_form("Vampire");
}

// The bonuses are recomputed at once, but never from inside a blast already doing so: the
// recomputation can ask for the monster views again, and with them for another blast.
void recompute_bonuses() {
    static bool running = false;
    player->update |= PU_BONUS;
    if (running) return;
    running = true;
    process_pending_flags();
    running = false;
}

} // namespace

// With necro set, m is never read and power stays 100; otherwise m must be a live monster.
void behold_horror(const monster_type* m, bool necro) {
    int power = 100;
    if (necro) {
        msg_print("Your sanity is shaken by reading the Necronomicon!");
    } else {
        const monster_race* r = monster_effective_race(m);
        // A level 30 monster has power 40, doubled to 80 for a unique or halved to 20 for one that
        // comes in groups. A higher power makes the saving roll harder, and unique wins if a race
        // has both flags.
        power = m->level + 10;
        if (r->flags1 & RF1_UNIQUE)
            power *= 2;
        else if (r->flags1 & RF1_FRIENDS)
            power /= 2;
        if (!level_running || !m->ml || !(r->flags2 & RF2_ELDRITCH_HORROR)) return;
        // A friendly horror gets through only one time in eight.
        if (is_friend(m) > 0 && rand_div_int(8) != 0) return;
        if (saving_roll(power)) return;

        char name[MONSTER_DESC_SIZE];
        describe_monster(name, m, 0);
        // A hallucinating player sees something silly instead: no lore is gained and no stage is
        // rolled.
        if (player->image) {
            msg_printf("You behold the %s visage of %s!", silly_words[rand_div_int(22)], name);
            if (rand_div_int(3) == 0) {
                msg_print(exclamations[rand_div_int(5)]);
                set_image(player->image + rand_div_int(m->level) + 1);
            }
            return;
        }
        msg_printf("You behold the %s visage of %s!", horror_words[rand_div_int(20)], name);
        monster_lore_race(m)->r_flags2 |= RF2_ELDRITCH_HORROR;
        // The undead may shrug it off, after the message and the lore: at level 30 the rolls 1 to
        // 54 of 100 do.
        if (player_is_undead() && rand_div_int(100) + 1 < player->lev + 25) return;
    }

    // The stages apply when their saving roll succeeds (as the rules have it).
    for (int stage = 0; stage < 5; stage++) {
        if (!saving_roll(power)) continue;
        stage_effect(stage);
        return;
    }
    recompute_bonuses();
}
