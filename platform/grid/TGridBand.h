#pragma once

#include "graphics/TAlignment.h"

#include <QString>

namespace grid {

// A band: a caption over a group of columns, as wide as the columns placed in it.
class TGridBand {
public:
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    graphics::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(graphics::TAlignment alignment) { alignment_ = alignment; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

private:
    QString caption_;
    graphics::TAlignment alignment_ = graphics::taCenter;
    bool visible_ = true;
};

} // namespace grid
