-- Objects made by script when a monster dies. The Goblin foreman never reads the scroll of escape he
-- keeps for a bad day: whoever ends his day finds it beside him.

function foreman_drops_his_scroll(m_idx)
    local m = monster(m_idx)
    if m.r_idx ~= test_monster_name("Goblin foreman") then return end
    local k_idx = lookup_kind(TV_SCROLL, SV_SCROLL_PHASE_DOOR)
    if k_idx == 0 then return end
    local o = new_object()
    object_prep(o, k_idx)
    apply_magic(o, dun_level, 0, 0, 0)
    o.found = OBJ_FOUND_MONSTER
    o.found_aux1 = m.r_idx
    local y, x = find_position(m.fy, m.fx, m.fy, m.fx)
    drop_near(o, 0, y, x)
    end_object(o)
end

add_hook_script(HOOK_MONSTER_DEATH, "foreman_drops_his_scroll", "foreman_drops_his_scroll")
