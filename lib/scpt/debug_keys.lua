-- A debug key of the sample module's own: G fills the tester's purse, so shops can be tried at once.

local key_purse = string.byte("G")

function debug_purse(key)
    if key ~= key_purse then return FALSE end
    player.au = player.au + 1000
    player.redraw = bor(player.redraw, PR_GOLD)
    msg_print("A purse of 1000 gold pieces drops into your pack.")
    return TRUE
end

add_hook_script(HOOK_DEBUG_COMMAND, "debug_purse", "debug_purse")
