#pragma once

#include <QMargins>
#include <QObject>
#include <optional>

class QWidget;

namespace forms {

// Gives a top-level window an outer width and height: the size of the rectangle it covers on the
// screen, frame included. The frame is the window manager's and becomes known only once the window is
// shown, on X11 only once the window manager has framed it. Until then the inside takes the whole size;
// when the window is shown, and again when it is first painted, the inside is fitted to the frame if the
// frame has changed, the frame keeping its position. After the first paint the window is left alone.
class OuterSize : public QObject {
    Q_OBJECT
public:
    static void setWidth(QWidget* window, int width);
    static void setHeight(QWidget* window, int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OuterSize(QWidget* window);
    static OuterSize* of(QWidget* window);
    void apply();
    void fitToFrame();

    QWidget* window_;
    std::optional<int> width_;
    std::optional<int> height_;
    // The frame that the present inside size allows for.
    QMargins frame_;
};

} // namespace forms
