// The knowledge lists: each writes its lines (with the file viewer's colour mark-up) into an open file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

void knowledge_artifacts(FILE* f);
void knowledge_uniques(FILE* f);
void knowledge_objects(FILE* f);
void knowledge_kill_count(FILE* f);
void knowledge_recall_depths(FILE* f);
void knowledge_pets(FILE* f);
void knowledge_quests(FILE* f);
void knowledge_traps(FILE* f);
void knowledge_dungeon_towns(FILE* f);

// Writes the list into a fresh temporary file, shows it under the title and deletes the file; nothing is
// shown when no temporary file can be made.
void knowledge_show(const char* title, void (*write)(FILE* f));

// The plural of a monster race's name, in place: name is a buffer of size bytes, and a plural that does
// not fit is cut to it.
void plural_race_name(char* name, size_t size);

// Insertion sorts by level (a unique's, a quest's): the new index goes after those of equal level.
void insert_unique_by_level(std::vector<int>& list, int r_idx);
void insert_quest_by_level(std::vector<int>& list, int q_idx);
