#pragma once

// Draws the enrolment skin's pictures from its skin file's items: finger
// buttons ("BUTTON_F1".."BUTTON_F5" the right hand from thumb to little
// finger, "BUTTON_F6".."BUTTON_F10" the left hand), push buttons captioned
// with their tooltip, but "BUTTON_START", which keeps the enrolled fingers
// and closes the dialog, by what it does ("Done"), the two image panes (text keys 1 and 2), the
// header behind "TEXT_ID" and the message strip behind "TEXT_MSG". Every full-window picture shows
// all buttons in one look; the mask is black inside the window's rounded outline and white outside.
// Needs a QGuiApplication.

#include "core/skin/SkinDescription.h"

#include <QImage>
#include <QSize>

class QPainter;

class SkinArtist
{
  public:
    enum class Look { Normal, Over, Down, Disabled };

    SkinArtist(const SkinDescription &skin, QSize size);

    QImage picture(Look look) const;
    QImage mask() const;

  private:
    void drawBackground(QPainter &painter) const;
    void drawHands(QPainter &painter) const;
    void drawPanes(QPainter &painter) const;
    void drawFingerTip(QPainter &painter, const QRect &tip, Look look) const;
    void drawPushButton(QPainter &painter, const SkinButtonInfo &button, Look look) const;
    QList<QRect> fingerTips(int first) const;
    QRect paneCard() const;
    const SkinTextInfo *text(const QString &name) const;

    SkinDescription m_skin;
    QSize m_size;
};
