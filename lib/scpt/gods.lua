-- The sample module's own god, beside the six every game knows: a character who may follow any god
-- meets him at creation.

GOD_AULE = add_new_gods("Aule the Smith")
desc_god(GOD_AULE, 0, "The smith of the mountains, who loves all that is made with skill.")
desc_god(GOD_AULE, 1, "He asks for patience and good work, and steadies the hand that holds a tool.")
