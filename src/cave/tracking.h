// What the sidebar and the recall windows follow.
#pragma once

// Follows monster m_idx in the health bar; 0 stops.
void health_track(int m_idx);
