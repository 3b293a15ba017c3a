#pragma once

// The banner across the top of the main frame: one fixed picture, 1024 × 65,
// at its left; a wider frame continues the picture's right edge to its own.

#include <QPixmap>
#include <QWidget>

class CBannerBar : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int kHeight = 65;

    explicit CBannerBar(QWidget *parent = nullptr);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QPixmap m_edge; // the picture's last column
};
