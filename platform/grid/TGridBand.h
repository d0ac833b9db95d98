#pragma once

#include <QString>
#include <Qt>

namespace grid {

// A band: a caption over a group of columns. The grid has one, and every column belongs to it.
class TGridBand {
public:
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment) { alignment_ = alignment; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

private:
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    bool visible_ = true;
};

} // namespace grid
