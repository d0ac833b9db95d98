#pragma once

#include <QObject>
#include <vector>

class QWidget;

namespace forms {

// Keeps children of a layout-less container at their distance from its right edge when it is
// resized: a child anchored left and right stretches, a child anchored right only moves.
class Anchors : public QObject {
    Q_OBJECT
public:
    enum class Horizontal { Right, LeftAndRight };

    // Anchors `child` with the distances it has now to its parent's edges.
    static void attach(QWidget* child, Horizontal anchoring);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchored {
        QWidget* child;
        Horizontal anchoring;
        int rightDistance;
    };

    explicit Anchors(QWidget* container);
    void place(const Anchored& anchored) const;

    QWidget* container_;
    std::vector<Anchored> anchored_;
};

} // namespace forms
