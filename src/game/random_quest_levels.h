// The random-quest callbacks that play a quest on its level: the band, the captive's room, the kill
// count, the feeling and the character-dump line.
#pragma once

bool rand_new_lvl(const char* fmt);
bool rand_gen(const char* fmt);
bool rand_gen_hero(const char* fmt);
bool rand_feel(const char* fmt);
bool rand_death(const char* fmt);
bool rand_dump(const char* fmt);

// Grid draws the sword band may spend per monster before the level counts as full.
#define RANDOM_QUEST_BAND_TRIES 1000
