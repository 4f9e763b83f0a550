// Nirnaeth Arnoediad, the quest the giver of plot line 4 offers after Eol the Dark Elf.
#pragma once

#define QUEST_NIRNAETH 14

int quest_nirnaeth_init(int q);
