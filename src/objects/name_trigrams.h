// The object-name trigrams that the name-matching commands search.
#pragma once

// Builds the trigram table from the object kinds' names.
void build_name_trigrams();
