#pragma once

class QAbstractScrollArea;
class QMenu;

namespace forms {

// Opens `menu` where the control is right-clicked (or its context-menu key pressed), in place of any
// menu of its own.
void attachPopupMenu(QAbstractScrollArea* control, QMenu* menu);

// The submenu's item carries the submenu only while the submenu holds items. Without any it is a plain
// item: it shows no arrow, opens nothing, and choosing it triggers it and closes the menu.
void detachWhileEmpty(QMenu* submenu);

} // namespace forms
