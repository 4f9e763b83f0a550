// Floor inscriptions.
#pragma once

// Stand-ins until floor inscriptions are built: no kind fires when a monster steps on it, and firing
// holds nobody back (true).
bool inscription_fires_for_monsters(int kind);
bool activate_inscription(int kind, int y, int x);
