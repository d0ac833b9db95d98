#pragma once

class QWidget;

// Centres a top-level window, with its present size, on the primary screen's available area.
void centreOnScreen(QWidget* window);
