// The two strong item curses when they strike, and the summoning bursts they use.
#include "magic/item_curses.h"

#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "magic/monster_area_effects.h"
#include "magic/player_side_effects.h"
#include "monsters/monster_curses.h"
#include "monsters/monster_summon.h"
#include "objects/object_flags.h"
#include "player/experience.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Kept for one curse call, across its strikes.
struct curse_state {
    bool stop = false;
    int next_stat = 0; // the first stat the full drain has not swept yet
};

void summon_burst(int type) {
    int n = rand_div_int(6) + dun_level / 50 + 1;
    for (int i = 0; i < n; i++)
        summon_specific(player->py, player->px, 100, type);
}

void curse_paralysis(curse_state& s) {
    if (player->free_act && rand_div_int(100) + 1 < player->skill_sav) return;
    msg_print("You feel like a statue!");
    int more = player->free_act ? rand_div_int(3) + 1 : rand_div_int(13) + 1;
    set_paralyzed(player->paralyzed + more);
    s.stop = true;
}

// Every stat not yet swept loses at least one point; later calls find nothing left to sweep.
void curse_drain_stats(curse_state& s) {
    for (; s.next_stat < 6; s.next_stat++) {
        do {
            do_dec_stat(s.next_stat, 2);
        } while (rand_div_int(2) == 0);
    }
}

void curse_amnesia() {
    msg_print("Huh? Who am I? What am I doing here?");
    lose_all_info();
}

// The step of the chain each draw k enters at (index k; 0 unused).
const int ty_entry[28] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 1, 1, 3, 5, 5, 6, 6, 6, 7, 8, 9, 9};
const int dg_entry[31] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3,  4,  4, 4, 5, 5, 5,
                          1, 1, 3, 6, 6, 7, 7, 7, 8, 10, 11, 9, 9, 9, 11};

// One strike of the curse of TR3_TY_CURSE; each of steps 1-6 leads on to the next one in six.
void ty_strike(curse_state& s) {
    switch (ty_entry[rand_div_int(27) + 1]) {
    case 1:
        aggravate_monsters(1);
        if (rand_div_int(6) != 0) return;
        [[fallthrough]];
    case 2:
        curse_summon_monsters();
        if (rand_div_int(6) != 0) return;
        [[fallthrough]];
    case 3:
        summon_specific(player->py, player->px, dun_level, 0);
        if (rand_div_int(6) != 0) return;
        [[fallthrough]];
    case 4:
        msg_print("You feel your life draining away...");
        lose_exp(player->exp / 16);
        if (rand_div_int(6) != 0) return;
        [[fallthrough]];
    case 5:
        curse_paralysis(s);
        if (rand_div_int(6) != 0) return;
        [[fallthrough]];
    case 6:
        do_dec_stat(rand_div_int(6), 2);
        if (rand_div_int(6) != 0) return;
        [[fallthrough]];
    case 7:
        curse_amnesia();
        return;
    case 8:
        if (dun_level > 65 && !s.stop) {
            summon_hi_demons();
            s.stop = true;
            return;
        }
        [[fallthrough]];
    default:
        curse_drain_stats(s);
    }
}

void dg_life_drain() {
    msg_print("You feel your life draining away...");
    lose_exp(player->exp / 12);
    if (rand_div_int(2) != 0) {
        msg_print("You feel the coldness of the black breath attacking you!");
        player->black_breath = 1;
    }
}

void dg_useless_weapon() {
    object_type& o = player->inventory_real[INVEN_WIELD];
    if (!o.k_idx) return;
    msg_print("Your weapon now seems useless...");
    o.art_flags4 = TR4_NEVER_BLOW;
}

// The curse of TR4_DG_CURSE from its step 10 on: Thunderlords deep enough, else the full drain.
void dg_thunderlords(curse_state& s) {
    if (dun_level > 25 && !s.stop) {
        msg_print("Oh! You attracted some evil Thunderlords!");
        summon_thunderlords();
        if (rand_div_int(2) != 0) s.stop = true;
        return;
    }
    curse_drain_stats(s);
}

// One strike of the curse of TR4_DG_CURSE; steps 1-4 lead on one in eight, steps 5-7 one in seven.
void dg_strike(curse_state& s) {
    switch (dg_entry[rand_div_int(30) + 1]) {
    case 1:
        aggravate_monsters(1);
        if (rand_div_int(8) != 0) return;
        [[fallthrough]];
    case 2:
        msg_print("Oh ! You feel that the curse is replicating itself!");
        curse_random_equipment_dg(100, 50 * (rand_div_int(2) + 1));
        if (rand_div_int(8) != 0) return;
        [[fallthrough]];
    case 3:
        curse_random_equipment(100, 50 * (rand_div_int(2) + 1));
        if (rand_div_int(8) != 0) return;
        [[fallthrough]];
    case 4:
        dg_life_drain();
        if (rand_div_int(8) != 0) return;
        [[fallthrough]];
    case 5:
        curse_paralysis(s);
        if (rand_div_int(7) != 0) return;
        [[fallthrough]];
    case 6:
        msg_print("Wohhh! you see 10 little Morgoths dancing before you!");
        set_confused(player->confused + rand_div_int(26) + 1);
        if (rand_div_int(2) != 0) s.stop = true;
        if (rand_div_int(7) != 0) return;
        [[fallthrough]];
    case 7:
        do_dec_stat(rand_div_int(6), 3);
        if (rand_div_int(7) != 0) return;
        [[fallthrough]];
    case 8:
        curse_amnesia();
        return;
    case 9:
        dg_useless_weapon();
        return;
    case 10:
        dg_thunderlords(s);
        return;
    default:
        curse_drain_stats(s);
    }
}

} // namespace

void apply_ty_curse() {
    curse_state s;
    do {
        ty_strike(s);
    } while (rand_div_int(3) == 0 && !s.stop);
}

void apply_dg_curse() {
    curse_state s;
    do {
        dg_strike(s);
    } while (rand_div_int(4) == 0 && !s.stop);
}

void curse_summon_monsters() {
    // By j = a draw of 0-25 plus a twentieth of the depth; 25 and above is any monster, deeper.
    static const int types[25] = {
        SUMMON_ANT,       SUMMON_ANT,       SUMMON_SPIDER,    SUMMON_SPIDER,   SUMMON_HOUND,
        SUMMON_HOUND,     SUMMON_HYDRA,     SUMMON_HYDRA,     SUMMON_ANGEL,    SUMMON_ANGEL,
        SUMMON_UNDEAD,    SUMMON_UNDEAD,    SUMMON_DRAGON,    SUMMON_DRAGON,   SUMMON_DEMON,
        SUMMON_DEMON,     SUMMON_WRAITH,    SUMMON_UNIQUE,    SUMMON_UNIQUE,   SUMMON_HI_UNDEAD,
        SUMMON_HI_UNDEAD, SUMMON_HI_DRAGON, SUMMON_HI_DRAGON, SUMMON_HI_DEMON, SUMMON_HI_DEMON,
    };
    // The bound is drawn again before every summon.
    for (int i = 0; i < rand_div_int(9) + dun_level / 40 + 1; i++) {
        int j = rand_div_int(26) + dun_level / 20;
        if (j >= 25)
            summon_specific(player->py, player->px, dun_level * 3 / 2 + 5, 0);
        else
            summon_specific(player->py, player->px, types[j] == SUMMON_HI_DEMON ? 100 : dun_level, types[j]);
    }
}

void summon_hi_demons() {
    summon_burst(SUMMON_HI_DEMON);
}

void summon_thunderlords() {
    summon_burst(SUMMON_THUNDERLORD);
}
