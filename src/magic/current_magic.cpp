// The timed magical states of the character, each with a rough duration.
#include "magic/self_knowledge.h"

#include "player/player_type.h"

namespace {

// The index is the grade. The first seven entries match the results 0 to 6 of duration_grade; the
// eighth is not a length of time and is reached only through until_a_hit.
const char* const duration_words[8] = {
    "for a short time",
    "for a little while",
    "for a while",
    "for a long while",
    "for a long time",
    "for a very long time",
    "for an incredibly long time",
    "until you hit a monster",
};

// A flag without a counter lasts until the next blow.
const int until_a_hit = 7;

// Zero turns means the state is not active, and the line is left out.
struct magic_source {
    int turns;
    const char* text;
};

// The text comes without a full stop because the duration follows it: grade 1 turns "You feel
// heroic" into "You feel heroic for a little while."
std::string magic_line(int grade, const char* text) {
    return std::string(text) + " " + duration_words[grade] + ".";
}

} // namespace

// Each limit belongs to its own grade: 5 turns give 0, 6 give 1, 200 give 5 and 201 give 6.
int duration_grade(int turns) {
    const int limits[] = {5, 10, 20, 50, 100, 200};
    // The bound must equal the number of limits, and the return after the loop must stay one grade
    // above the last of them.
    for (int grade = 0; grade < 6; grade++)
        if (turns <= limits[grade]) return grade;
    return 6;
}

void show_current_magic() {
    const player_type& p = *player;
    // The order of the rows is the order of the lines on the screen. The states sit in two tables
    // so that the line for glowing hands can come between them.
    const magic_source timed[] = {
        {p.blind, "You cannot see"},
        {p.confused, "You are confused"},
        {p.afraid, "You are terrified"},
        {p.poisoned, "You are poisoned"},
        {p.image, "You are hallucinating"},
        {p.blessed, "You feel righteous"},
        {p.hero, "You feel heroic"},
        {p.shero, "You are in a battle rage"},
        {p.protevil, "You are protected from evil"},
        {p.protgood, "You are protected from good"},
        {p.shield, "You are protected by a mystic shield"},
        {p.invuln, "You are invulnerable"},
        {p.tim_wraith, "You are incorporeal"},
    };
    const magic_source resisting[] = {
        {p.word_recall, "You waiting to be recalled"},     {p.oppose_acid, "You are resistant to acid"},
        {p.oppose_elec, "You are resistant to lightning"}, {p.oppose_fire, "You are resistant to fire"},
        {p.oppose_cold, "You are resistant to cold"},      {p.oppose_pois, "You are resistant to poison"},
    };
    std::vector<std::string> lines;
    for (const magic_source& m : timed)
        if (m.turns) lines.push_back(magic_line(duration_grade(m.turns), m.text));
    // This is a flag without a turn count, so it takes the fixed grade and bypasses
    // duration_grade.
    if (p.confusing) lines.push_back(magic_line(until_a_hit, "Your hands are glowing dull red"));
    for (const magic_source& m : resisting)
        if (m.turns) lines.push_back(magic_line(duration_grade(m.turns), m.text));
    // The pages are shown even when no state is active, in which case the list is empty.
    show_sentence_pages("     Your Current Magic:", lines);
}
