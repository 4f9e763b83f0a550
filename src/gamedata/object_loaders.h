// The loaders, cache readers, parsers and cross-reference checks of the object kind, artifact, ego,
// random-artifact part, item-set and alchemy arrays.
#pragma once

#include <cstdio>

#include "gamedata/raw_cache.h"

extern info_array_desc k_info_desc;
extern info_array_desc a_info_desc;
extern info_array_desc e_info_desc;
extern info_array_desc ra_info_desc;
extern info_array_desc set_info_desc;
extern info_array_desc al_info_desc;

int init_k_info();
int init_a_info();
int init_e_info();
int init_ra_info();
int init_set_info();
int init_al_info();

// 0 when the cache on the open descriptor was read whole and sound, -1 otherwise.
int read_k_info_cache(int fd);
int read_a_info_cache(int fd);
int read_e_info_cache(int fd);
int read_ra_info_cache(int fd);
int read_set_info_cache(int fd);
int read_al_info_cache(int fd);

int parse_k_info(FILE* file, char* buffer, info_parse_context* context);
// Needs the kinds loaded (an artifact names its kind by tval and sval).
int parse_a_info(FILE* file, char* buffer, info_parse_context* context);
int parse_e_info(FILE* file, char* buffer, info_parse_context* context);
int parse_ra_info(FILE* file, char* buffer, info_parse_context* context);
// Needs the artifacts loaded (a set names its members by artifact index).
int parse_set_info(FILE* file, char* buffer, info_parse_context* context);
int parse_al_info(FILE* file, char* buffer, info_parse_context* context);

// A record's cross-references once it is read, from a parse or a cache: 0 or a parse code.
int validate_object_kind(int index);
int validate_artifact(int index);
int validate_ego_item(int index);
int validate_randart_part(int index);
int validate_set(int index);
int validate_alchemy_recipe(int index);

// The artifact-power table the alchemy file leaves in al_text: records until the one whose group is 0.
#define ART_POWER_RECORD_SIZE 64
