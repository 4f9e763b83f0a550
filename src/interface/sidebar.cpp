// The sidebar. Stand-ins until it is built: the printers draw nothing; stat stepping is complete.
#include "interface/sidebar.h"

void prt_field(const char*, int, int) {}
void prt_frame_basic() {}
void prt_frame_extra() {}
void prt_title() {}
void prt_level() {}
void prt_exp() {}
void prt_stat(int) {}
void prt_ac() {}
void prt_hp() {}
void prt_sp() {}
void prt_piety() {}
void prt_mh() {}
void prt_gold() {}
void prt_depth() {}
void prt_health() {}
void prt_cut() {}
void prt_stun() {}
void prt_hunger() {}
void prt_blind() {}
void prt_confused() {}
void prt_afraid() {}
void prt_poisoned() {}
void prt_dtrap() {}
void prt_state() {}
void prt_speed() {}
void prt_skill_points() {}
void prt_sanity() {}

int modify_stat_value(int value, int steps) {
    for (; steps > 0; steps--)
        value += value > 17 ? 10 : 1;
    for (; steps < 0; steps++) {
        if (value >= 28)
            value -= 10;
        else if (value > 18)
            value = 18;
        else if (value > 3)
            value -= 1;
    }
    return value;
}
