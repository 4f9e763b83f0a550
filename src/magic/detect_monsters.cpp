// The detections that scan the monster list: each shows the monsters it finds until the player has acted.
#include <cstring>

#include "cave/map_draw.h"
#include "cave/tracking.h"
#include "foundation/messages.h"
#include "game/game_state.h"
#include "magic/detection.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// The mark the player-turn sweep takes off again: shown now, forgotten a pass after the player's next.
void show_monster(monster_type& m) {
    monsters_need_repair = TRUE;
    m.mflag |= MFLAG_MARK | MFLAG_SHOW;
    m.ml = 1;
    redraw_grid(m.fy, m.fx);
}

// Lore goes into the race record the recall and the savefile read, never an ego's scratch copy.
void learn_flags(const monster_type& m, u32 monster_race::*word, u32 bits) {
    monster_lore_race(&m)->*word |= bits;
    if (m.r_idx == tracked_race) player->window |= PW_MONSTER;
}

// Shows every live monster within rad whose effective race passes the test; learns `bits` of `word`
// for each when word is given. Whether any was shown.
template <typename Test>
bool scan_monsters(int rad, Test takes, u32 monster_race::*word = nullptr, u32 bits = 0) {
    bool found = false;
    for (int i = 1; i < m_max; i++) {
        monster_type& m = m_list[i];
        if (!m.r_idx || m.cdis > rad || !takes(*monster_effective_race(&m))) continue;
        if (word) learn_flags(m, word, bits);
        show_monster(m);
        found = true;
    }
    return found;
}

bool sees_invisible() {
    return player->see_inv || player->tim_invis;
}

const char* kind_word(u32 match_flag) {
    if (match_flag == RF3_DEMON) return "demons";
    if (match_flag == RF3_UNDEAD) return "the undead";
    if (match_flag == RF3_GOOD) return "good";
    return "weird monsters";
}

} // namespace

bool detect_monsters_normal(int rad) {
    bool see = sees_invisible();
    bool found =
        scan_monsters(rad, [see](const monster_race& r) { return see || !(r.flags2 & RF2_INVISIBLE); });
    if (found) msg_print("You sense the presence of monsters!");
    return found;
}

bool detect_monsters_invis(int rad) {
    bool found = scan_monsters(
        rad, [](const monster_race& r) { return (r.flags2 & RF2_INVISIBLE) != 0; }, &monster_race::r_flags2,
        RF2_INVISIBLE);
    if (found) msg_print("You sense the presence of invisible creatures!");
    return found;
}

bool detect_monsters_evil(int rad) {
    bool found = scan_monsters(
        rad, [](const monster_race& r) { return (r.flags3 & RF3_EVIL) != 0; }, &monster_race::r_flags3,
        RF3_EVIL);
    if (found) msg_print("You sense the presence of evil creatures!");
    return found;
}

bool detect_monsters_string(const char* match, int rad) {
    if (!match) return false;
    bool found = scan_monsters(
        rad, [match](const monster_race& r) { return r.d_char && std::strchr(match, r.d_char) != nullptr; });
    if (found) msg_print("You sense the presence of monsters!");
    return found;
}

bool detect_monsters_xxx(u32 match_flag, int rad) {
    bool found = scan_monsters(
        rad, [match_flag](const monster_race& r) { return (r.flags3 & match_flag) != 0; },
        &monster_race::r_flags3, match_flag);
    if (found) {
        msg_printf("You sense the presence of %s!", kind_word(match_flag));
        msg_print(nullptr);
    }
    return found;
}

bool detect_monsters_good(int rad) {
    return detect_monsters_xxx(RF3_GOOD, rad);
}

bool detect_monsters_nonliving(int rad) {
    bool found = scan_monsters(rad, [](const monster_race& r) {
        return (r.flags3 & (RF3_NONLIVING | RF3_UNDEAD | RF3_DEMON)) != 0;
    });
    if (found) msg_print("You sense the presence of unnatural beings!");
    return found;
}
