// The level generator registry.
#include "cave/level_generators.h"

#include "foundation/memory.h"

// Heads a linked list of generators that grows at the front.
level_generator_type* level_generators = nullptr;

void add_level_generator(const char* name, level_builder_fn builder, bool stairs, bool monsters, bool objects,
                         bool misc) {
    // The name is duplicated, so the caller's string may go away; next takes the old head before
    // the head moves.
    level_generator_type* g = mem_acquire_array<level_generator_type>(1);
    *g = level_generator_type{string_dup(name), builder,    byte(stairs),    byte(monsters),
                              byte(objects),    byte(misc), level_generators};
    level_generators = g;
}
