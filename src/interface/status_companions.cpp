// The status screen's companions page: every companion's level, hit points, armour, speed and blows,
// shown through the file viewer from a temporary file that never outlives the page.
#include <string>

#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/term.h"
#include "interface/file_viewer.h"
#include "interface/status_screen.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"

namespace {

// The experience the next level needs; "****" past the last level.
std::string next_level(const monster_type* m) {
    if (m->level >= 150) return "  Next lvl: [[[[[G****]\n";
    long n = long(m->level) + 1;
    return format_shared("  Next lvl: [[[[[G%ld]\n", n * n * n * 6);
}

std::string companion_text(const monster_type* m) {
    char name[160];
    describe_monster(name, m, 0x80);
    std::string out = format_shared("#####BCompanion: %s\n", name);
    out += format_shared("  Lev/Exp : [[[[[G%d / %ld]\n", int(m->level), long(m->exp));
    out += next_level(m);
    out += format_shared("  HP      : [[[[[G%ld / %ld]\n", long(m->hp), long(m->maxhp));
    out += format_shared("  AC      : [[[[[G%d]\n", int(m->ac));
    out += format_shared("  Speed   : [[[[[G%d]\n", int(m->mspeed) - 110);
    int listed = 0;
    for (const monster_blow& b : m->blow) {
        if (!b.d_dice || !b.d_side) continue;
        out += format_shared("  Blow %1d  : [[[[[G%dd%d]\n", ++listed, int(b.d_dice), int(b.d_side));
    }
    return out + "\n";
}

} // namespace

void status_page_companions() {
    Term_clear();
    char name[1024];
    if (temp_file_name(name, sizeof(name)) < 0) return;
    FILE* f = text_file_open(name, "w");
    if (!f) {
        file_delete(name);
        return;
    }
    std::string text;
    for (int i = m_max - 1; i >= 1; i--)
        if (m_list[i].r_idx && m_list[i].status == MSTATUS_COMPANION) text += companion_text(&m_list[i]);
    bool written = std::fputs(text.c_str(), f) >= 0;
    if (text_file_close(f) != 0) written = false;
    if (written) show_file(name, "Companion List", 0, 0);
    file_delete(name);
}
