#pragma once

// A frameless dialog that takes its whole appearance from a skin file: the
// mask picture gives its size and outline, the Main picture (stretched) its
// background, and every button and text item is made from the file, with
// state pictures cut from the Main, Over, Down and Disabled pictures. The
// skin is loaded when the dialog is first shown, if the file set with
// setSkinFile() exists; without it the dialog stays bare. The dialog owns
// its pictures and items; loading again replaces them. A press on the
// dialog's own background moves the window. User-interface thread only.

#include "gui/skin/SkinButton.h"
#include "gui/skin/SkinText.h"

#include <QDialog>
#include <QImage>
#include <QList>

struct SkinDescription;

class SkinDialog : public QDialog
{
    Q_OBJECT
  public:
    explicit SkinDialog(QWidget *parent = nullptr);

    // Called before the dialog is first shown.
    void setSkinFile(const QString &path) { m_skinPath = path; }
    const QString &skinFile() const { return m_skinPath; }

    virtual void LoadSkin();
    virtual void ApplyMaskRegion(const QImage &mask);

    // The first item of that name; unknown names are ignored (0 for GetButtonCheck).
    void SetSkinText(const QString &name, const QString &text);
    int GetButtonCheck(const QString &name) const;
    void SetButtonCheck(const QString &name, bool checked);

    // The text item whose index is index, or null.
    SkinText *textItem(int index) const;
    const QList<SkinButton *> &skinButtons() const { return m_buttons; }
    const QList<SkinText *> &skinTexts() const { return m_texts; }

    void setVisible(bool visible) override;

  public slots:
    // Derived dialogs act on the names of their buttons.
    virtual void OnSkinButton(const QString &name);

  protected:
    // Runs once, right before the dialog is first shown; loads the skin.
    virtual void initDialog();

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    void discardSkin();
    void createButtons(const SkinDescription &skin);
    void createTexts(const SkinDescription &skin);
    SkinButton *findButton(const QString &name) const;

    QString m_skinPath;
    QList<SkinButton *> m_buttons;
    QList<SkinText *> m_texts;
    QImage m_main;
    QImage m_over;
    QImage m_down;
    QImage m_disabled;
    bool m_initialised = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
