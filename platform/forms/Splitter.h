#pragma once

#include <QWidget>

namespace forms {

// A horizontal bar that the user drags to change the height of the control above it. The control
// keeps that height when the window is resized; the area below takes every change.
class Splitter : public QWidget {
    Q_OBJECT
public:
    static constexpr int MinSize = 30;

    explicit Splitter(QWidget* parent = nullptr);

    // The control whose height the bar sets.
    void setControl(QWidget* control) { control_ = control; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int maximumControlHeight() const;

    QWidget* control_ = nullptr;
    int pressY_ = 0;
    int pressHeight_ = 0;
    bool dragging_ = false;
};

} // namespace forms
