// The debug object tools take the whole screen: the counter and the saved screen come back on every exit.
#pragma once

#include "foundation/screen_save.h"

struct wiz_full_screen {
    wiz_full_screen() {
        full_screen_active++;
        screen_save();
    }
    ~wiz_full_screen() {
        screen_load();
        full_screen_active--;
    }
    wiz_full_screen(const wiz_full_screen&) = delete;
    wiz_full_screen& operator=(const wiz_full_screen&) = delete;
};
