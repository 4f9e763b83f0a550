-- Scripts run once the start-up is complete.

-- A word on arriving in a town, and the town's bell rings once, a little later, for a player in a town.
-- A staircase in the dungeon says enough of its own without it.
function town_greeting(level)
    if dun_level == 0 then msg_print("You take in your new surroundings.") end
    return FALSE
end
add_hook_script(HOOK_NEW_LEVEL, "town_greeting", "town_greeting")

-- Anywhere else the bell waits and rings again later.
function in_town()
    return dun_level == 0 and player.wild_mode == 0 and player.town_num >= 1 and player.town_num <= 999
end

function ring_town_bell()
    if not in_town() then return end
    msg_print("A bell rings somewhere in the town.")
    town_bell.enabled = 0
end
town_bell = new_timer("ring_town_bell", 50)
town_bell.enabled = 1

-- The character dump: the module names itself, and says whether the town bell was heard.
function patchs_list()
    print_hook("\n  [Vyre sample module 0.1.0]\n")
end

function dump_town_bell()
    if town_bell.enabled == 0 then print_hook("\n You heard the town bell ring.") end
    return FALSE
end
add_hook_script(HOOK_CHAR_DUMP, "dump_town_bell", "dump_town_bell")

-- The module's own projection type: clinging spores choke a monster and frighten it, without angering it.
GF_SPORES = 200
function spores_on_monsters(form, who, typ, dam, rad, y, x, monster)
    if typ ~= GF_SPORES then return FALSE end
    if form == "angry" then return TRUE, 0 end
    if form ~= "monster" then return FALSE end
    -- obvious, damage, stun, fear, confusion, distance, poison, bleeding, polymorph, note, death note
    return TRUE, 1, dam, 0, 2 + dam // 4, 0, 0, 0, 0, 0, " chokes on the spores.", " is smothered by the spores."
end
add_hook_script(HOOK_GF_EXEC, "spores_on_monsters", "spores_on_monsters")

-- What each store buys from the player: the tvals it sells (the black market takes anything of value).
-- The home takes everything without asking.
store_buys = {
    [0] = {[5] = 1, [16] = 1, [17] = 1, [18] = 1, [39] = 1, [77] = 1, [80] = 1},
    [1] = {[30] = 1, [31] = 1, [32] = 1, [34] = 1, [35] = 1, [36] = 1, [37] = 1},
    [2] = {[16] = 1, [17] = 1, [18] = 1, [19] = 1, [21] = 1, [22] = 1, [23] = 1, [24] = 1},
    [3] = {[21] = 1, [70] = 1, [71] = 1},
    [4] = {[70] = 1, [71] = 1},
    [5] = {[40] = 1, [45] = 1, [55] = 1, [65] = 1, [66] = 1, [67] = 1, [104] = 1, [105] = 1},
    [8] = {[111] = 1},
}

function store_will_buy(store, name, obj)
    if store == 6 then return TRUE, 1 end
    local wanted = store_buys[store]
    if not wanted then return FALSE end
    if wanted[obj.tval] then return TRUE, 1 end
    return TRUE, 0
end
add_hook_script(HOOK_STORE_BUY, "store_will_buy", "store_will_buy")

-- The object rules of the automatizer.
vyre_dofile("automatizer.lua")
