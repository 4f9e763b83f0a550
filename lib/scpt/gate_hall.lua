-- The Gate Hall greets whoever comes down into it: its name comes from the level's description file,
-- and it shimmers to give a short blessing. A quest's level at the same depth is not the hall. The words
-- are short, so that the way down costs one "-more-" at most.

function gate_hall_greeting()
    if dun_level == 0 or player.inside_quest ~= 0 then return end
    local found, name = get_dungeon_name("")
    if found ~= 1 or name ~= "The Gate Hall" then return end
    msg_print(name .. " shimmers.")
    set_blessed(player.blessed + 12)
end

add_hook_script(HOOK_NEW_LEVEL, "gate_hall_greeting", "gate_hall_greeting")
