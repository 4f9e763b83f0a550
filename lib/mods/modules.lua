-- The installed modules. The sample module is the engine's own and uses the data folder as it is.

add_module {
    name = "Vyre",
    author = "The Vyre developers",
    desc = {
        "A small sample world: one town, a short dungeon and a handful of monsters,",
        "just enough to start the engine and try what it can do.",
    },
    version = {0, 1, 0},
    C_quest = true,
    rand_quest = true,
    max_plev = 50,
    death_dungeon = 2,
    base_dungeon = 1,
    allow_birth = true,
    max_skill_overage = 4,
    patchs_display = false,
    -- No site for posting dumps: a module that has one sets dump_site, and the dump prompts name it.
    skill_per_level = function() return 6 end,
}
