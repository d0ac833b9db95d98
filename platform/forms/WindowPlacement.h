#pragma once

#include <QRect>

class QWidget;

namespace forms {

// Centres a top-level window, with its present size, on the primary screen's available area.
void centreOnScreen(QWidget* window);

// The rectangle that a top-level window covers on the screen, frame included, as the window system has
// it at this moment.
QRect outerBounds(const QWidget& window);

} // namespace forms
