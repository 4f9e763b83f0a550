-- Scripts run once the start-up is complete; the sample module needs none yet.

-- The town greets the player on arriving at a level, and its bell rings once a little later.
function town_greeting(level)
    msg_print("The streets of the town bustle around you.")
    return FALSE
end
add_hook_script(HOOK_NEW_LEVEL, "town_greeting", "town_greeting")

function ring_town_bell()
    msg_print("A bell rings somewhere in the town.")
    town_bell.enabled = 0
end
town_bell = new_timer("ring_town_bell", 50)
town_bell.enabled = 1
