// The front end's answers to changed settings and to sound requests.
#pragma once

// Takes new settings (colours, tiles, fonts, sounds, window sizes). Returns 0.
int react_to_settings();
// Plays sound n; 1 when no sound is in effect or none is known by that number.
int play_sound_file(int n);
