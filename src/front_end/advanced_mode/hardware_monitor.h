#pragma once

class PageModelNode;

// Fills the panel at the right of the advanced frame. It then reads one sensor on each tick, and
// shows the readings when it has been through them all.
void BuildHwMonitorPanel(PageModelNode& panel);
