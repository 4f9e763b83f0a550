// The loaders and cache readers of the feature, trap and vault arrays.
#pragma once

#include <cstdio>

#include "gamedata/raw_cache.h"

extern info_array_desc f_info_desc;
extern info_array_desc tr_info_desc;
extern info_array_desc v_info_desc;

// The description and blocking text of a feature whose data gives none.
extern const char* const default_block_text;

int init_f_info();
int init_tr_info();
int init_v_info();

// 0 when the cache on the open descriptor was read whole and sound, -1 otherwise.
int read_f_info_cache(int fd);
int read_tr_info_cache(int fd);
int read_v_info_cache(int fd);

int parse_f_info(FILE* file, char* buffer, info_parse_context* context);
int parse_tr_info(FILE* file, char* buffer, info_parse_context* context);
int parse_v_info(FILE* file, char* buffer, info_parse_context* context);

// A record's cross-references once it is read: 0 or a parse code.
int validate_feature(int index);
int validate_trap(int index);
int validate_vault(int index);
