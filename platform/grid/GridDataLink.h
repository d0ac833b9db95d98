#pragma once

#include "data/TDataLink.h"

#include <functional>

namespace grid {

// The grid's link to its data source: passes each notice on to the handler the grid gave for it.
class GridDataLink final : public data::TDataLink {
public:
    struct Handlers {
        std::function<void()> activeChanged;
        std::function<void()> scrolled;
        std::function<void()> changed;
    };

    explicit GridDataLink(Handlers handlers) : handlers_(std::move(handlers)) {}

    void ActiveChanged(bool) override { handlers_.activeChanged(); }
    void DataSetScrolled() override { handlers_.scrolled(); }
    void DataSetChanged() override { handlers_.changed(); }

private:
    Handlers handlers_;
};

} // namespace grid
