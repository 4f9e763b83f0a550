// The symbiote the player carries.
#pragma once

// "your " and its race, or its given name; capitalised when cap is set.
const char* symbiote_name(bool cap);
// The symbiote attacks its host.
void symbiote_attack_host();
