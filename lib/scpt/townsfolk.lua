-- Town folk who answer the player: the market crier chats about her turnips and takes a bite to eat.

function market_crier(m_idx)
    return monster(m_idx).r_idx == test_monster_name("Market crier")
end

function market_crier_chats(m_idx)
    if not market_crier(m_idx) then return FALSE end
    msg_print("The market crier shouts: 'Turnips! Fresh turnips, two for a copper!'")
    return TRUE
end

-- She takes food, and only food; the gift is used up here, so the command never reads it again.
function market_crier_takes_food(m_idx, item)
    if not market_crier(m_idx) then return FALSE end
    local o = get_object(item)
    if o.tval ~= TV_FOOD then return FALSE end
    msg_print("The market crier takes it with a grin: 'Better than turnips!'")
    inven_item_increase(item, -1)
    inven_item_describe(item)
    inven_item_optimize(item)
    return TRUE
end

add_hook_script(HOOK_CHAT, "market_crier_chats", "market_crier_chats")
add_hook_script(HOOK_GIVE, "market_crier_takes_food", "market_crier_takes_food")
