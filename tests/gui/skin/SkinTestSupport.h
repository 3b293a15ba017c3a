#pragma once

// Small helpers of the skin widget tests: a dialog that records its button
// clicks, the colour a widget shows at a point, and a colour comparison that
// allows for JPEG's rounding.

#include "gui/skin/SkinDialog.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <cstdlib>

class RecordingSkinDialog : public SkinDialog
{
  public:
    void OnSkinButton(const QString &name) override { clicks.append(name); }

    QStringList clicks;
};

inline QColor shownColour(QWidget *widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

inline QColor shownColour(QWidget *widget)
{
    return shownColour(widget, widget->rect().center());
}

inline bool nearColour(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
           std::abs(a.blue() - b.blue()) <= 6;
}
