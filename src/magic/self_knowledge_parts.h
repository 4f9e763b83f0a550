// The groups of sentences self-knowledge is built from.
#pragma once

#include <string>
#include <vector>

struct monster_race;

typedef std::vector<std::string> sentence_list;

// What a monster body gives: its looks, movement, mind, blood, powers and places.
void knowledge_of_body(sentence_list& out, const monster_race& r);
// The timed and lasting states, telepathy, luck and the defences of the player record.
void knowledge_of_states(sentence_list& out);
// What the worn equipment changes, and the wielded weapon's gifts.
void knowledge_of_equipment(sentence_list& out);
