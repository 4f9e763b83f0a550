// What the character knows of itself: its traits, powers and the gifts of its equipment.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The sentences of the list, in order: death, monster body, powers, states, telepathy, luck, defences,
// sustains, then the equipment and the weapon.
std::vector<std::string> self_knowledge_sentences();
// Writes the list into the open text file, or shows it on the screen page by page when file is null.
void self_knowledge(FILE* file);
// Shows the lines under the title over the map, twenty to a page with "-- more --" between pages.
void show_sentence_pages(const char* title, const std::vector<std::string>& lines);

// The duration grade of a timed state: 0 (5 turns or fewer) to 6 (more than 200).
int duration_grade(int turns);
// Shows the timed magical states with a rough duration each.
void show_current_magic();
