// Researching a monster symbol at a town building.
#pragma once

// Lists the races of a symbol and shows one race's recall with full knowledge.
bool research_monster();
