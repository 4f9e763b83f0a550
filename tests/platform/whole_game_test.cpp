// Whole games of the real program in a real terminal, played as a player plays them: from what the
// screen shows (where the player and the stairs are, what the pack holds), never from inside the game.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/tmux_terminal.h"

namespace {

// The main screen's map: below the message line, above the status line, right of the side panel.
constexpr int map_top = 1, map_left = 13;

struct spot {
    int row = -1, col = -1;
    bool found() const { return row >= 0; }
    bool operator==(const spot&) const = default;
};

std::vector<std::string> lines_of(const std::string& screen) {
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The first map cell for which wanted holds, scanning rows top to bottom.
template <typename Pred> spot find_on_map(const std::string& screen, Pred wanted) {
    std::vector<std::string> lines = lines_of(screen);
    for (int r = map_top; r + 1 < int(lines.size()); r++)
        for (int c = map_left; c < int(lines[size_t(r)].size()); c++)
            if (wanted(lines[size_t(r)][size_t(c)])) return {r, c};
    return {};
}

spot find_char(const std::string& screen, char wanted) {
    return find_on_map(screen, [&](char c) { return c == wanted; });
}

// The player is '@', or the digit of its health when hurt (the sample's towns show their shops as
// digits too, but the player is never hurt there in these games).
spot find_player(const std::string& screen) {
    spot at = find_char(screen, '@');
    return at.found() ? at : find_on_map(screen, [](char c) { return c >= '0' && c <= '9'; });
}

// The keypad digit that steps from one spot toward another.
char direction(spot from, spot to) {
    int dy = (to.row > from.row) - (to.row < from.row), dx = (to.col > from.col) - (to.col < from.col);
    static const char digits[3][3] = {{'7', '8', '9'}, {'4', '5', '6'}, {'1', '2', '3'}};
    return digits[dy + 1][dx + 1];
}

bool adjacent(spot a, spot b) {
    return a.found() && b.found() && std::abs(a.row - b.row) <= 1 && std::abs(a.col - b.col) <= 1 && !(a == b);
}

struct hit_points {
    int now = 0, most = 0;
};

// The side panel's "HP   14/  21".
hit_points hit_points_of(const std::string& screen) {
    hit_points hp;
    for (const std::string& line : lines_of(screen))
        if (line.rfind("HP ", 0) == 0 && std::sscanf(line.c_str(), "HP %d/ %d", &hp.now, &hp.most) == 2) break;
    return hp;
}

// A player at the keyboard: presses one key, reads each message as it comes (a "-more-" is answered
// with Return) and goes on once the screen has settled.
struct player_at_keyboard {
    tmux_terminal& term;
    std::string messages; // every message line read so far
    std::string shown;    // the screen last settled

    explicit player_at_keyboard(tmux_terminal& t) : term(t) {}

    // A named tmux key ("Enter", "Escape", "C-x") or one character typed as itself.
    void press(const std::string& key) {
        if (key.size() == 1)
            term.keys("-l '" + key + "'");
        else
            term.keys(key);
        settle();
    }
    std::string settle() {
        std::string last;
        int same = 0;
        for (int i = 0; i < 400 && same < 3; i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            std::string now = term.screen();
            std::string top = now.substr(0, now.find('\n'));
            if (messages.find(top) == std::string::npos) messages += top + "\n";
            if (top.find("-more-") != std::string::npos) {
                term.keys("Enter");
                same = 0;
                last.clear();
                continue;
            }
            same = now == last ? same + 1 : 0;
            last = now;
        }
        shown = last;
        return last;
    }
    // The settled screen; a screen that is still the one last settled is not waited for again.
    std::string screen() { return term.screen() == shown ? shown : settle(); }

    // The pack letter of the first item whose line holds the name, 0 when none does.
    char pack_letter(const std::string& name) {
        press("i");
        char letter = 0;
        for (const std::string& line : lines_of(screen())) {
            size_t at = line.find(name);
            size_t paren = line.rfind(") ", at);
            if (at != std::string::npos && paren != std::string::npos && paren > 0) {
                letter = line[paren - 1];
                break;
            }
        }
        press("Escape");
        return letter;
    }
    // Wears or wields the first pack item whose line holds the name; false when the pack has none.
    bool wear(const std::string& name) {
        char letter = pack_letter(name);
        if (!letter) return false;
        press("w");
        press(std::string(1, letter));
        return true;
    }
    // Rests: "&" as needed, or a number of turns; anything coming into view ends it.
    void rest(const std::string& how) {
        press("R");
        for (char c : how)
            press(std::string(1, c));
        press("Enter");
    }
    // Steps toward the grid; false when the player cannot be found.
    bool step_to(spot target) {
        spot at = find_player(screen());
        if (!at.found()) return false;
        press(std::string(1, direction(at, target)));
        return true;
    }
    bool killed_something() const {
        for (const char* text : {"You have slain", "You have killed", "You have destroyed"})
            if (messages.find(text) != std::string::npos) return true;
        return false;
    }
};

// Walks the town to its staircase down, as seen on the screen, and takes it.
bool walk_to_the_stairs_and_go_down(player_at_keyboard& me) {
    me.press("2"); // a look around the square first
    me.press("2");
    spot stairs = find_char(me.screen(), '>');
    if (!stairs.found()) return false;
    for (int steps = 0; steps < 30; steps++) {
        spot at = find_player(me.screen());
        if (at == stairs) break;
        me.press(std::string(1, direction(at, stairs)));
    }
    if (!(find_player(me.screen()) == stairs)) return false;
    me.press(">");
    return me.term.wait_for("The Gate Hall");
}

// Monsters are letters (the Gate Hall's grids and objects are not). The side panel's longest names (a
// race with its subrace) run into the map's first column, so letters are looked for from the second.
bool monster_at(const std::vector<std::string>& lines, int r, int c) {
    return r >= map_top && r + 1 < int(lines.size()) && c > map_left && c < int(lines[size_t(r)].size()) &&
           std::isalpha(static_cast<unsigned char>(lines[size_t(r)][size_t(c)]));
}

// The first monster next to the player, or (near false) anywhere on the map.
spot find_monster(const std::string& screen, bool near = true) {
    spot me = find_player(screen);
    std::vector<std::string> lines = lines_of(screen);
    for (int r = map_top; r + 1 < int(lines.size()); r++)
        for (int c = map_left + 1; c < int(lines[size_t(r)].size()); c++)
            if (monster_at(lines, r, c) && (!near || adjacent(me, {r, c}))) return {r, c};
    return {};
}

std::string equipment_screen(player_at_keyboard& me) {
    me.press("e");
    std::string shown = me.screen();
    me.press("Escape");
    return shown;
}

// The game is over for the character: the death screens, or the program ended.
bool dead(player_at_keyboard& me) {
    std::string screen = me.screen();
    for (const char* text : {"Dump the screen?", "You may now dump a character record", "Hall of Fame"})
        if (screen.find(text) != std::string::npos) return true;
    return me.term.wait_status(0) != "";
}

// A new character walks the town, goes down into the first dungeon, dresses, takes up the boots lying
// there and wears them, and kills a monster. *start_again tells a death on the way, or a monster that
// never came back to be killed (the monster is random: a strong one can kill a new character, a
// frightened hound keeps away in the dark).
void play_until_a_kill(tmux_terminal& term, player_at_keyboard& me, bool* start_again) {
    *start_again = false;
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    term.keys("Space");
    ASSERT_TRUE(term.create_character()) << term.screen();
    ASSERT_TRUE(term.wait_for("@")) << term.screen();

    ASSERT_TRUE(walk_to_the_stairs_and_go_down(me)) << me.screen() << me.messages;
    EXPECT_NE(me.messages.find("You go into the Cold Stair."), std::string::npos) << me.messages;
    // The hall is dark: a torch first, then the outfit's weapon and armour.
    ASSERT_TRUE(me.wear("Wooden Torch")) << me.screen();
    ASSERT_TRUE(me.wear("Short Sword")) << me.screen();
    ASSERT_TRUE(me.wear("Leather Jerkin")) << me.screen();
    if ((*start_again = dead(me))) return;

    // The boots lie a step south-east of where the player arrives; a monster may stand on them first.
    spot boots = find_char(me.screen(), ']');
    for (int turns = 0; turns < 30 && !adjacent(find_player(me.screen()), boots); turns++) {
        if ((*start_again = dead(me))) return;
        spot foe = find_monster(me.screen());
        if (foe.found())
            me.step_to(foe);
        else
            me.press("s");
        boots = find_char(me.screen(), ']');
    }
    if ((*start_again = dead(me))) return;
    ASSERT_TRUE(adjacent(find_player(me.screen()), boots)) << me.screen();
    ASSERT_TRUE(me.step_to(boots));
    me.press("g");
    if ((*start_again = dead(me))) return;
    EXPECT_NE(me.messages.find("You have a Pair of Soft Leather Boots"), std::string::npos) << me.messages;
    ASSERT_TRUE(me.wear("Soft Leather Boots")) << me.screen();
    if ((*start_again = dead(me))) return;
    EXPECT_NE(equipment_screen(me).find("Soft Leather Boots"), std::string::npos);

    // Across the hall to where its monster sleeps, round the vein, then the fight as a careful player
    // fights: what stands next to it first, a rest when hurt, a rest to let a wanderer come back, and a
    // look round the hall when nothing comes.
    for (const char* step : {"3", "6", "6", "9"}) {
        if (find_monster(me.screen()).found()) break;
        me.press(step);
    }
    bool rested = false;
    for (int turns = 0; turns < 100 && !me.killed_something(); turns++) {
        if ((*start_again = dead(me))) return;
        std::string screen = me.screen();
        spot foe = find_monster(screen);
        spot seen = foe.found() ? foe : find_monster(screen, false);
        hit_points hp = hit_points_of(screen);
        if (foe.found()) {
            ASSERT_TRUE(me.step_to(foe));
        } else if (hp.now * 2 < hp.most) {
            me.rest("&"); // as needed; a monster coming in sight ends it
        } else if (seen.found()) {
            ASSERT_TRUE(me.step_to(seen));
        } else if (!rested) {
            me.rest("50");
        } else {
            me.press(std::string(1, "12346789"[turns % 8]));
        }
        rested = !foe.found() && !seen.found() && !rested;
    }
    *start_again = dead(me) || !me.killed_something();
}

// The side panel's "LEVEL      2".
int level_of(const std::string& screen) {
    int level = 0;
    for (const std::string& line : lines_of(screen))
        if (line.rfind("LEVEL ", 0) == 0 && std::sscanf(line.c_str(), "LEVEL %d", &level) == 1) break;
    return level;
}

std::string top_line(const std::string& screen) {
    return screen.substr(0, screen.find('\n'));
}

// Steps along the keypad digits, each sent again until the player has moved or a store took it in: a
// key sent while the game is disturbed is thrown away.
bool walk(player_at_keyboard& me, const std::string& steps) {
    for (char step : steps) {
        spot from = find_player(me.screen());
        bool moved = false;
        for (int tries = 0; tries < 5 && !moved; tries++) {
            me.press(std::string(1, step));
            std::string now = me.screen();
            moved = now.find("Gold Remaining") != std::string::npos || !(find_player(now) == from);
        }
        if (!moved) return false;
    }
    return true;
}

// The letter of the first stock line holding every one of the words, 0 when the page shows none.
char stock_letter(const std::string& screen, std::initializer_list<std::string> words) {
    for (const std::string& line : lines_of(screen)) {
        if (line.size() < 4 || line[1] != ')') continue;
        bool all = true;
        for (const std::string& w : words)
            all = all && line.find(w) != std::string::npos;
        if (all) return line[0];
    }
    return 0;
}

// Buys `count` of the stock line `letter` at the owner's final price; true when the store says so.
bool buy(player_at_keyboard& me, char letter, int count) {
    size_t said = me.messages.size();
    me.press("p");
    me.press(std::string(1, letter));
    if (me.screen().find("Quantity") != std::string::npos) {
        me.press("BSpace");
        for (char digit : std::to_string(count))
            me.press(std::string(1, digit));
        me.press("Enter");
    }
    if (me.screen().find("[accept]") == std::string::npos) return false;
    me.press("Enter");
    return me.messages.find("You bought", said) != std::string::npos;
}

bool leave_store(player_at_keyboard& me) {
    for (int i = 0; i < 5 && me.screen().find("Gold Remaining") != std::string::npos; i++)
        me.press("Escape");
    return me.screen().find("Gold Remaining") == std::string::npos;
}

// The scrolls a new character may read in the first hall without harm, in the order wanted: light
// first, which shows the hall's monster.
const char* const harmless_scrolls[] = {"Light", "Phase Door", "Detect Invisible", "Treasure Detection", "Magic Mapping"};

// From the town's start: the Temple's potion of Cure Light Wounds and a harmless scroll, then the General
// store's flasks of oil to throw. The scroll bought is named in *scroll. False when the way or a store
// was not as expected: a town's folk in the way, or a stock without the wares.
bool shop_in_town(player_at_keyboard& me, std::string* scroll) {
    if (!walk(me, "88888" "66666" "3") || !me.term.wait_for("Temple")) return false;
    char potion = stock_letter(me.screen(), {"Potion", "Cure Light Wounds"});
    if (!potion || !buy(me, potion, 1)) return false;
    char letter = 0;
    for (const char* name : harmless_scrolls)
        if (!letter && (letter = stock_letter(me.screen(), {"Scroll", name}))) *scroll = name;
    if (!letter || !buy(me, letter, 1) || !leave_store(me)) return false;

    if (!walk(me, "7" "44444444444444444" "1") || !me.term.wait_for("General Store")) return false;
    char flasks = stock_letter(me.screen(), {"Flask", "of Oil"});
    return flasks && buy(me, flasks, 3) && leave_store(me);
}

// At a direction prompt: targets the first monster the targeting offers; false, the command left,
// when it offers none.
bool aim_at_a_monster(player_at_keyboard& me) {
    if (top_line(me.screen()).find("Direction") == std::string::npos) return false;
    me.press("*");
    if (top_line(me.screen()).find("You are on") != std::string::npos ||
        top_line(me.screen()).find("Direction") != std::string::npos) {
        me.press("Escape");
        me.press("Escape");
        return false;
    }
    me.press("t");
    return true;
}

// Casts the Primer's first spell, Manathrust, at the first monster the targeting offers.
bool cast_manathrust(player_at_keyboard& me) {
    me.press("m");
    if (me.screen().find("Select a skill") != std::string::npos) me.press("a");
    me.press("a"); // the book
    me.press("a"); // its first spell
    if (aim_at_a_monster(me)) return true;
    me.press("Escape");
    return false;
}

bool throw_a_flask(player_at_keyboard& me) {
    char flask = me.pack_letter("Flask");
    if (!flask) return false;
    me.press("v");
    me.press(std::string(1, flask));
    if (aim_at_a_monster(me)) return true;
    me.press("Escape");
    return false;
}

// Quaffs or reads (`command`) the first pack item whose line holds the name; false when none does.
bool use_up(player_at_keyboard& me, const char* command, const std::string& name) {
    char letter = me.pack_letter(name);
    if (!letter) return false;
    me.press(command);
    me.press(std::string(1, letter));
    return true;
}

// What the Mage has done in the hall.
struct mage_fight {
    bool cast = false, thrown = false, drank = false, killed = false;
};

// Spell and flask at every monster in sight, the potion when hurt, and the careful player's way of
// finding one: round the vein to where the hall's monster sleeps, then about the hall with a rest now
// and then to let a wanderer come.
void fight_with_spell_and_flask(player_at_keyboard& me, mage_fight* done, bool* start_again) {
    // From the stair: the boots' grid, round the vein and on east; then wandering east and west.
    const char* round_the_vein[] = {"3", "3", "6", "6", "9", "6", "6"};
    size_t walked = 0;
    for (int turns = 0; turns < 80 && !(done->cast && done->thrown && done->killed); turns++) {
        if ((*start_again = dead(me))) return;
        std::string screen = me.screen();
        hit_points hp = hit_points_of(screen);
        spot seen = find_monster(screen, false), near = find_monster(screen);
        if (hp.now * 2 < hp.most && !done->drank) {
            done->drank = use_up(me, "q", "Cure Light Wounds");
        } else if (seen.found() && !done->thrown && throw_a_flask(me)) {
            done->thrown = true; // the flask first: the bolt is the likelier to kill
        } else if (seen.found() && cast_manathrust(me)) {
            done->cast = true;
        } else if (near.found()) {
            me.step_to(near);
        } else if (seen.found()) {
            me.step_to(seen);
        } else if (walked < std::size(round_the_vein)) {
            me.press(round_the_vein[walked++]);
        } else if (turns % 3) {
            me.press(std::string(1, "36987412"[turns % 8]));
        } else {
            me.rest("55"); // keys that do no harm where resting is refused (on a gate)
        }
        // A bolt's or a missile's kill is told as "The Cave bat dies." ("... is destroyed." when it never lived).
        done->killed = me.killed_something() || me.messages.find(" dies.") != std::string::npos ||
                       me.messages.find(" is destroyed.") != std::string::npos;
    }
    *start_again = dead(me) || !(done->cast && done->thrown && done->killed);
}

// The debug command that adds experience, given until the character reaches the next level.
void gain_a_level_by_debug(player_at_keyboard& me) {
    int level = level_of(me.screen());
    for (int tries = 0; tries < 12 && level_of(me.screen()) == level; tries++) {
        me.press("C-a");
        if (me.screen().find("Are you sure you want to use debug commands?") != std::string::npos) me.press("y");
        ASSERT_NE(me.screen().find("Debug Command:"), std::string::npos) << me.screen();
        me.press("x");
    }
}

// The keypad digit of the first step on a shortest way over the known map from the player to the
// grid: walls ('#') and the unknown (blank) stop it. 0 when no way is known.
char first_step_towards(const std::string& screen, spot target) {
    std::vector<std::string> lines = lines_of(screen);
    spot from = find_player(screen);
    auto open = [&](spot s) {
        if (s.row < map_top || s.row + 1 >= int(lines.size()) || s.col < map_left) return false;
        const std::string& line = lines[size_t(s.row)];
        return s.col < int(line.size()) && line[size_t(s.col)] != '#' && line[size_t(s.col)] != ' ';
    };
    // Searched from the target, so each grid's step toward the target is the way it was reached.
    std::map<std::pair<int, int>, spot> towards;
    std::vector<spot> frontier = {target};
    towards[{target.row, target.col}] = target;
    for (size_t i = 0; i < frontier.size() && !towards.count({from.row, from.col}); i++)
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                spot next{frontier[i].row + dy, frontier[i].col + dx};
                if (!open(next) || towards.count({next.row, next.col})) continue;
                towards[{next.row, next.col}] = frontier[i];
                frontier.push_back(next);
            }
    auto found = towards.find({from.row, from.col});
    return found == towards.end() || from == target ? 0 : direction(from, found->second);
}

// A new Mage buys a potion and a scroll in the town, and flasks of oil; goes down, reads the scroll and
// its own scroll of light; fights with a thrown flask and a spell until a monster dies, drinking when
// hurt (and at the end if never hurt); gains a level (the kill, or the debug command where the kill
// was not enough). *start_again tells a death, a way through the town that was not clear, or a hall
// that offered no fight.
void play_the_mage(tmux_terminal& term, player_at_keyboard& me, std::string* scroll, bool* start_again) {
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    term.keys("Space");
    ASSERT_TRUE(term.create_character(character_keys::mage())) << term.screen();
    ASSERT_TRUE(term.wait_for("@")) << term.screen();
    if ((*start_again = !shop_in_town(me, scroll) || !walk(me, "9" "666666666" "3" "2"))) return;
    me.press(">");
    ASSERT_TRUE(term.wait_for("The Gate Hall")) << me.screen() << me.messages;
    ASSERT_TRUE(me.wear("Wooden Torch")) << me.screen();

    size_t said = me.messages.size();
    ASSERT_TRUE(use_up(me, "r", "of " + *scroll)) << me.screen();
    EXPECT_NE(me.messages.find("of " + *scroll, said), std::string::npos) << me.messages;
    if (*scroll != "Light") use_up(me, "r", "of Light"); // the Mage's own, to show the hall
    if ((*start_again = dead(me))) return;

    mage_fight done;
    fight_with_spell_and_flask(me, &done, start_again);
    if (*start_again) return;
    if (!done.drank) {
        said = me.messages.size();
        ASSERT_TRUE(use_up(me, "q", "Cure Light Wounds")) << me.screen();
        EXPECT_NE(me.messages.find("Potions of Cure Light Wounds", said), std::string::npos) << me.messages;
    }
    if (me.messages.find("Welcome to level") == std::string::npos) gain_a_level_by_debug(me);
    EXPECT_NE(me.messages.find("Welcome to level 2."), std::string::npos) << me.messages;
    EXPECT_GE(level_of(me.screen()), 2) << me.screen();
}

// The whole first sitting a new player has, and the next: a Mage that shops, reads, fights with a
// spell and a missile, drinks and rises a level saves and quits; the next run loads it, finds it as it
// was left and goes on up the stair. A character that dies first, or finds nothing to
// fight, is followed by a new one.
// The next run of the program: past the news, the chooser loads the savefile Hero, which was left in
// the Gate Hall.
void come_back_to_the_hero(tmux_terminal& term) {
    term.end_session();
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    term.keys("Space");
    ASSERT_TRUE(term.wait_for("Load Savefile")) << term.screen();
    term.keys("b");
    ASSERT_TRUE(term.wait_for("Enter the name of a savefile")) << term.screen();
    term.keys("H e r o Enter");
    ASSERT_TRUE(term.wait_for("The Gate Hall")) << term.screen();
}

TEST(whole_game, a_mage_shops_fights_with_spell_and_flask_rises_a_level_and_goes_on_after_a_load) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    std::string last_game;
    // Four at most, so the last still has time within the test's limit.
    for (int attempt = 0; attempt < 4; attempt++) {
        SCOPED_TRACE("character " + std::to_string(attempt + 1));
        tmux_terminal term;
        player_at_keyboard me(term);
        std::string scroll;
        bool start_again = false;
        play_the_mage(term, me, &scroll, &start_again);
        if (HasFatalFailure()) return;
        last_game = me.messages + me.screen();
        if (start_again) continue;
        int level = level_of(me.screen());
        term.save_and_quit();
        ASSERT_EQ(term.wait_status(), "0") << term.screen() << term.errors();

        come_back_to_the_hero(term);
        if (HasFatalFailure()) return;
        EXPECT_EQ(level_of(me.screen()), level) << me.screen();
        EXPECT_NE(me.pack_letter("Conjurer's Primer"), 0) << me.screen();
        spot up = find_char(me.screen(), '<');
        for (int steps = 0; steps < 40 && up.found() && !(find_player(me.screen()) == up); steps++)
            if (char step = first_step_towards(me.screen(), up)) me.press(std::string(1, step));
        ASSERT_EQ(find_player(me.screen()), up) << me.screen();
        me.press("<");
        EXPECT_TRUE(term.wait_until([&] { return term.screen().find("The Gate Hall") == std::string::npos; }))
            << me.screen();
        EXPECT_NE(me.messages.find("You enter a maze of up staircases."), std::string::npos) << me.messages;
        term.save_and_quit();
        EXPECT_EQ(term.wait_status(), "0") << term.screen() << term.errors();
        return;
    }
    FAIL() << "four new Mages died or found nothing to fight; the last:\n" << last_game;
}

// After the kill the knowledge menu counts it, and the character saves and quits; the next run loads the savefile and finds it where it
// stood, dressed. A character that dies first, or finds nothing to kill, is followed by a new one, as a
// player starts again.
TEST(whole_game, a_character_goes_down_dresses_fights_and_comes_back_to_it) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    for (int attempt = 0; attempt < 4; attempt++) {
        SCOPED_TRACE("character " + std::to_string(attempt + 1));
        tmux_terminal term;
        player_at_keyboard me(term);
        bool start_again = false;
        play_until_a_kill(term, me, &start_again);
        if (HasFatalFailure()) return;
        if (start_again) continue;

        // The knowledge menu's kill count tells of the kill.
        me.press("~");
        me.press("4");
        std::string kills = me.screen();
        EXPECT_NE(kills.find("Kill Count"), std::string::npos) << kills;
        EXPECT_NE(kills.find("You have defeated "), std::string::npos) << kills;
        EXPECT_EQ(kills.find("no enemies"), std::string::npos) << kills;
        EXPECT_NE(kills.find(" killed."), std::string::npos) << kills;
        me.press("Escape");
        me.press("Escape");

        spot stood = find_player(me.screen());
        term.save_and_quit();
        ASSERT_EQ(term.wait_status(), "0") << term.screen() << term.errors();

        come_back_to_the_hero(term);
        if (HasFatalFailure()) return;
        EXPECT_EQ(find_player(me.screen()), stood) << me.screen();
        std::string worn = equipment_screen(me);
        for (const char* item : {"Soft Leather Boots", "Short Sword", "Leather Jerkin", "Wooden Torch"})
            EXPECT_NE(worn.find(item), std::string::npos) << item << "\n" << worn;
        term.save_and_quit();
        EXPECT_EQ(term.wait_status(), "0") << term.screen() << term.errors();
        return;
    }
    FAIL() << "four new characters died or found nothing to kill";
}

// A character goes down without weapon or armour and lets the first monster it meets kill it: the
// tombstone names the killer, the death screens follow in turn, and the Hall of Fame lists the death.
// A new character goes down with only a torch and lets what it meets bite it: next to a monster it
// waits, towards one it steps, and with none in sight it rests for one to come. The screen at the end:
// the tombstone, or the hall still (the monster is random, and a weak wanderer may never kill it).
std::string play_until_the_tombstone(tmux_terminal& term, player_at_keyboard& me, const char* tombstone) {
    term.start();
    EXPECT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    term.keys("Space");
    EXPECT_TRUE(term.create_character()) << term.screen();
    EXPECT_TRUE(term.wait_for("@")) << term.screen();
    EXPECT_TRUE(walk_to_the_stairs_and_go_down(me)) << me.screen() << me.messages;
    EXPECT_TRUE(me.wear("Wooden Torch")) << me.screen();
    for (const char* step : {"3", "3", "6", "6", "9"}) {
        if (find_monster(me.screen()).found()) break;
        me.press(step);
    }
    std::string screen = me.screen();
    for (int turns = 0; turns < 150 && screen.find(tombstone) == std::string::npos; turns++) {
        if (screen.find("Dump the screen?") != std::string::npos) {
            me.press("n");
        } else {
            spot foe = find_monster(screen);
            spot seen = foe.found() ? foe : find_monster(screen, false);
            if (foe.found())
                me.press("s"); // let it bite
            else if (seen.found())
                me.step_to(seen);
            else
                me.rest("50");
        }
        EXPECT_EQ(term.wait_status(0), "") << "the game ended without its death screens:\n" << me.messages;
        if (term.wait_status(0) != "") break;
        screen = me.screen();
    }
    return screen;
}

// The tombstone names the killer, the death screens follow in turn, and the Hall of Fame lists the
// death. A character that outlives its monsters is followed by a new one.
TEST(whole_game, a_character_dies_and_enters_the_hall_of_fame) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    const char* tombstone = "You may now dump a character record";
    std::unique_ptr<tmux_terminal> terminal;
    std::unique_ptr<player_at_keyboard> player;
    std::string screen;
    for (int attempt = 0; attempt < 4 && screen.find(tombstone) == std::string::npos; attempt++) {
        SCOPED_TRACE("character " + std::to_string(attempt + 1));
        player.reset();
        terminal = std::make_unique<tmux_terminal>();
        player = std::make_unique<player_at_keyboard>(*terminal);
        screen = play_until_the_tombstone(*terminal, *player, tombstone);
        if (HasFailure()) return;
    }
    tmux_terminal& term = *terminal;
    player_at_keyboard& me = *player;
    ASSERT_NE(screen.find(tombstone), std::string::npos) << me.messages << screen;
    EXPECT_NE(screen.find("R I P"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Killed on Level 1"), std::string::npos) << screen;
    // The killer as the tombstone names it: "|   by a Cave bat.   |".
    std::string killer;
    for (const std::string& line : lines_of(screen))
        if (size_t by = line.find("| "), end = line.rfind('.');
            by != std::string::npos && line.find(" by ") != std::string::npos && end != std::string::npos) {
            size_t from = line.find(" by ") + 4;
            if (end > from) killer = line.substr(from, end - from);
        }
    ASSERT_FALSE(killer.empty()) << screen;
    EXPECT_NE(killer.back(), ' ') << "the killer's name ends in a blank: '" << killer << "'";

    // No file for the character record: the character sheet, the pack, then the Hall of Fame.
    std::string name;
    bool sheet = false;
    // A key pressed while the game flushes its input at a death prompt is lost: a few spare presses.
    for (int pages = 0; pages < 10 && me.screen().find("Hall of Fame") == std::string::npos; pages++) {
        me.press("Enter");
        std::string page = me.screen();
        if (size_t at = page.find(" Name  : "); at != std::string::npos) {
            sheet = true;
            name = page.substr(at + 9, page.find(' ', at + 9) - (at + 9));
        }
    }
    EXPECT_TRUE(sheet) << me.screen();
    std::string fame = me.screen();
    ASSERT_NE(fame.find("Hall of Fame"), std::string::npos) << fame;
    EXPECT_NE(fame.find(name + " the Highland Human Swordsman, Level 1"), std::string::npos) << name << "\n" << fame;
    // The tombstone may cut a long name short; the Hall of Fame has it whole.
    EXPECT_NE(fame.find("Killed by " + killer), std::string::npos) << killer << "\n" << fame;
    EXPECT_NE(fame.find(" on Dungeon Level 1"), std::string::npos) << fame;
    me.press("Escape");
    EXPECT_EQ(term.wait_status(), "0") << term.screen() << term.errors();
    EXPECT_GT(std::filesystem::file_size(term.lib.file("apex/scores.raw")), 0u);
}

} // namespace
