/*
 * Keeps the texts and rows it is given in public lists, which a test compares afterwards.
 */
#pragma once

// List sinks that keep what the list helpers hand them.

#include "core/db/ComboSink.h"
#include "core/db/ReportSink.h"

#include <functional>

class RecordingCombo : public ComboSink
{
  public:
    void append(const QString &text) override
    {
        // Calling an empty std::function would throw. The callback runs before the text is stored,
        // while the caller is still inside append.
        if (onAppend)
            onAppend();
        texts.append(text);
    }

    QStringList texts;
    std::function<void()> onAppend;
};

class RecordingReport : public ReportSink
{
  public:
    int itemCount() const override { return static_cast<int>(rows.size()); }
    void insertRow(int index, const QStringList &texts) override
    {
        indices.append(index);
        rows.insert(index, texts);
    }

    QList<QStringList> rows;
    QList<int> indices;
};
