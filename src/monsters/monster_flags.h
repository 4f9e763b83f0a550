// Monster race flag bits that engine code tests by name (bit k of a word is its name table's entry k).
#pragma once

#define RF1_UNIQUE 0x00000001
#define RF7_DROP_RANDART 0x00010000
#define RF9_SPECIAL_GENE 0x00002000
