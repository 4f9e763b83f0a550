// Self-knowledge: the character's traits collected in order, written to a file or shown page by page.
#include "magic/self_knowledge.h"

#include "foundation/inkey.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "gamedata/startup_tables.h"
#include "interface/character_dump.h"
#include "magic/self_knowledge_parts.h"
#include "player/player_type.h"

namespace {

// Gathers sentences about the character into one list and sends it either to a text file or to a
// paged screen display. The collectors append to the same list, so the order of their calls is the
// order of the text. The pager works on any title and lines, saving the screen before it draws and
// restoring it after the last key.
const char attributes_title[] = "     Your Attributes:";

void death_line(sentence_list& out) {
    if (!player_dead) return;
    out.push_back(std::string("You are dead, killed by ") + died_from + " " + describe_player_location() +
                  ".");
}

// The body's race must lie in the race table; a damaged index gives no body sentences.
void body(sentence_list& out) {
    int r_idx = player->body_monster;
    // Index 0 stands for no monster body and adds nothing.
    if (!r_idx || !r_info || r_idx >= max_r_idx) return;
    knowledge_of_body(out, r_info[r_idx]);
}

void powers(sentence_list& out) {
    // Either table may be missing, in which case no powers are listed.
    if (!player->powers || !power_table) return;
    for (int i = 0; i < power_max; i++)
        if (player->powers[i] && power_table[i].desc) out.push_back(power_table[i].desc);
}

} // namespace

std::vector<std::string> self_knowledge_sentences() {
    sentence_list out;
    death_line(out);
    body(out);
    powers(out);
    knowledge_of_states(out);
    knowledge_of_equipment(out);
    return out;
}

void self_knowledge(FILE* file) {
    std::vector<std::string> sentences = self_knowledge_sentences();
    if (!file) {
        show_sentence_pages(attributes_title, sentences);
        return;
    }
    std::fprintf(file, "%s\n", attributes_title);
    for (const std::string& s : sentences)
        std::fprintf(file, "%s\n", s.c_str());
}

void show_sentence_pages(const char* title, const std::vector<std::string>& lines) {
    screen_overlaid = 1;
    screen_save();
    for (int row = 1; row < 24; row++)
        prt("", row, 13);
    prt(title, 1, 15);
    int row = 2;
    for (size_t i = 0; i < lines.size(); i++) {
        prt(lines[i].c_str(), row++, 15);
        // Lines fill rows 2 to 21, so row reaches 22 after twenty of them. With exactly 20 lines
        // this pause is skipped and the closing prompt takes row 22; with 21 the pause comes and
        // the last line starts a new page.
        if (row != 22 || i + 1 == lines.size()) continue;
        prt("-- more --", row, 15);
        inkey();
        // Row 2 needs no clearing, since a further line is sure to follow and overwrite it.
        for (int r = 22; r > 2; r--)
            prt("", r, 15);
        row = 2;
    }
    prt("[Press any key to continue]", row, 13);
    inkey();
    // Brings back what screen_save stored, so the two calls must stay paired.
    screen_load();
    screen_overlaid = 0;
}
