// The loaders, parsers and cross-reference checks of the monster race, monster ego, dungeon type, store,
// owner, store action and wilderness feature arrays.
#pragma once

#include <cstdio>

#include "gamedata/raw_cache.h"

extern info_array_desc r_info_desc;
extern info_array_desc re_info_desc;
extern info_array_desc d_info_desc;
extern info_array_desc ba_info_desc;
extern info_array_desc ow_info_desc;
extern info_array_desc st_info_desc;
extern info_array_desc wf_info_desc;

int init_r_info();
int init_re_info();
int init_d_info();
int init_ba_info();
int init_ow_info();
int init_st_info();
int init_wf_info();

// 0 when the cache on the open descriptor was read whole and sound, -1 otherwise.
int read_r_info_cache(int fd);
int read_re_info_cache(int fd);
int read_d_info_cache(int fd);
int read_ba_info_cache(int fd);
int read_ow_info_cache(int fd);
int read_st_info_cache(int fd);
int read_wf_info_cache(int fd);

int parse_r_info(FILE* file, char* buffer, info_parse_context* context);
int parse_re_info(FILE* file, char* buffer, info_parse_context* context);
int parse_d_info(FILE* file, char* buffer, info_parse_context* context);
int parse_ba_info(FILE* file, char* buffer, info_parse_context* context);
int parse_ow_info(FILE* file, char* buffer, info_parse_context* context);
int parse_st_info(FILE* file, char* buffer, info_parse_context* context);
int parse_wf_info(FILE* file, char* buffer, info_parse_context* context);

// A record's references into the arrays loaded before it: 0, or PARSE_ERROR_OBSOLETE_FILE after a
// message naming the record and the reference. The dungeon's guardian, artifact and object need r_info,
// a_info and k_info; a store's owners and actions ow_info and ba_info; a wilderness feature's features
// and dungeon entrance f_info and d_info.
int validate_dungeon(int index);
// Blow methods and effects inside their tables (a parse always gives such; a cache might not).
int validate_monster_race(int index);
int validate_monster_ego(int index);
int validate_store(int index);
int validate_wilderness(int index);
