// The player file: races, subraces, classes with their specialities, meta classes, the history
// chart and the skill modifiers every character gets, all read by one parser.
#pragma once

#include <cstdio>

#include "gamedata/player_info.h"
#include "gamedata/text_blocks.h"

// Where a player-file parse puts what it reads: zeroed records, blocks and tables the loader allocated.
struct player_file_target {
    player_race* races;
    int race_count;
    text_block* race_names;
    text_block* race_texts; // also holds the history texts
    player_race_mod* subraces;
    int subrace_count;
    text_block* subrace_names;
    text_block* subrace_texts;
    player_class* classes;
    int class_count;
    text_block* class_names;
    text_block* class_texts;
    hist_type* history;
    int history_count;
    meta_class_type* metas;
    int meta_count;
    s16* meta_lists;     // class_count entries per meta class
    s32* gen_skill_base; // MAX_SKILLS entries each, zeroed by the parse
    s16* gen_skill_mod;
    byte* gen_skill_basem;
    byte* gen_skill_modm;
};

// Parses an open p_info.txt; name and dir are for error reports and includes. Needs the skills,
// abilities, gods and innate powers loaded. 0 or a parse code (data_file_error says where).
int parse_player_file(FILE* file, const char* name, const char* dir, char* buffer,
                      const player_file_target& to);
