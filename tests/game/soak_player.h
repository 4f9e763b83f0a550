// The soak's scripted player: each key press it chooses its next action from the game's state (what
// stands near it, what it carries, where it is) through one table of actions shared by every class.
#pragma once

#include <deque>
#include <random>
#include <string>

// A class of the sample as the soak plays it: the creation answers that make it and the key templates of
// its ways of magic ('?' a menu letter, '#' a direction).
struct soak_class {
    const char* name;
    int pclass;
    const char* creation; // the answers up to the class and its god, before the options question
    const char* magic[3];
};

// The sample's classes, by index.
extern const soak_class soak_classes[];
extern const int soak_class_count;

// The whole creation script of a class's character.
std::string soak_creation_keys(const soak_class& c);

// Room for the rows of the action table.
constexpr int SOAK_ACTION_ROWS = 40;

struct soak_player {
    const soak_class* cls = nullptr;
    std::mt19937 rng;
    int actions_left = 0;
    bool going_down = true;
    int deep_goal = 0; // the depth this descent turns back at
    int last_depth = -1;
    int heading = 0;            // a direction out of the town, negative the way back into it, 0 none
    int shop_y = 0, shop_x = 0; // the door this town visit walks to, 0 none
    int last_y = 0, last_x = 0, held = 0; // the grid of the last action, and actions since it changed

    int roll(int n) { return int(rng() % unsigned(n)); }

    // The keys of the next action, "{Ctrl+x}" once the sitting's actions are spent.
    std::string next_action();
    std::string choose_action();

    int deepest = 0, town_returns = 0; // how far the walk went, and how often it came back up
    int shop_visits = 0;

    // The last actions' keys, oldest first, for a failure's report.
    std::deque<std::string> recent;

    // Each call of next_action that chose a row of the action table counts for it here.
    int used[SOAK_ACTION_ROWS] = {};
};

// The names of the action table's rows, by the index soak_player::used counts; nullptr past the last.
const char* soak_action_name(int row);
