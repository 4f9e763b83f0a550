// The effect of each built-in innate power, run after its use check succeeded.
#pragma once

// Performs the built-in power; FALSE when the number has no built-in effect (a script's power).
bool power_effect(int power);
