#pragma once

#include "data/TDataLink.h"

#include <QStringList>

// A control stand-in that writes down what its data source told it.
class RecordingLink final : public data::TDataLink {
public:
    void ActiveChanged(bool active) override { told.append(active ? QStringLiteral("opened") : QStringLiteral("closed")); }
    void DataSetScrolled() override { told.append(QStringLiteral("scrolled")); }
    void DataSetChanged() override { told.append(QStringLiteral("changed")); }

    QStringList told;
};
