// Eol the Dark Elf, the quest the giver of plot line 4 offers after Dragons!.
#pragma once

#define QUEST_EOL 13

int quest_eol_init(int q);
