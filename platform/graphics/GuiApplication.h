#pragma once

#include <QCoreApplication>
#include <QGuiApplication>

namespace graphics {

// Screens, palettes and font metrics exist only while a GUI application runs.
inline bool guiApplicationRunning()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace graphics
