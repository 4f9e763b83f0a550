// The loaders and cache readers of the skill, ability and player arrays.
#pragma once

#include <cstdio>

#include "gamedata/raw_cache.h"

extern info_array_desc s_info_desc;
extern info_array_desc ab_info_desc;
// Three groups (races, subraces, classes), then the history chart, the meta classes, their class
// lists and the four general skill tables.
extern info_array_desc p_info_desc;

int init_s_info();
int init_ab_info();
int init_p_info();

// 0 when the cache on the open descriptor was read whole and sound, -1 otherwise.
int read_s_info_cache(int fd);
int read_ab_info_cache(int fd);
int read_p_info_cache(int fd);

int parse_s_info(FILE* file, char* buffer, info_parse_context* context);
int parse_ab_info(FILE* file, char* buffer, info_parse_context* context);
int parse_p_info(FILE* file, char* buffer, info_parse_context* context);

// Cross-references of the loaded records that later code uses as indexes: 0 or a parse code.
int validate_skill(int index);
int validate_ability(int index);
int validate_player_tables(int index);
