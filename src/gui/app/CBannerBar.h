#pragma once

// The banner across the top of the main frame: one fixed picture, 1024 × 65.

#include <QWidget>

class CBannerBar : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int kHeight = 65;

    explicit CBannerBar(QWidget *parent = nullptr);
};
