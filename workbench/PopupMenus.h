#pragma once

class QAbstractScrollArea;
class QMenu;

// Opens `menu` where the control is right-clicked (or its context-menu key pressed), in place of any
// menu of its own.
void attachPopupMenu(QAbstractScrollArea* control, QMenu* menu);
