#pragma once

// Where FillIdNameCombo puts its rows: one text per row, appended at the
// end. The program's combo boxes implement it; tests record the texts.

#include <QString>

class ComboSink
{
  public:
    virtual ~ComboSink() = default;
    virtual void append(const QString &text) = 0;
};
