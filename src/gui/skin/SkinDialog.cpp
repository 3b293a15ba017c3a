/*
 * Builds a window from a skin description and keeps its pictures, buttons and texts. The first
 * show runs initDialog, which calls LoadSkin; that drops the old items, loads the pictures, sets
 * size and outline, and only then creates the items, whose pictures are cut from the full-window
 * ones. Button clicks come back by name to OnSkinButton. The calls by name search the item lists,
 * so a text or check set before the skin is loaded is lost, and a reload discards it too.
 */
#include "gui/skin/SkinDialog.h"

#include "core/app/ProcessState.h"
#include "core/app/Prompter.h"
#include "core/skin/SkinDescription.h"
#include "gui/skin/MaskRegion.h"
#include "gui/skin/SkinFont.h"
#include "gui/skin/SkinImage.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

SkinDialog::SkinDialog(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {}

void SkinDialog::setVisible(bool visible)
{
    // The flag is set before the call, so a nested show from initDialog does not load the skin
    // twice. Loading ahead of the base call lets the window first appear with its final size and
    // outline.
    if (visible && !m_initialised) {
        m_initialised = true;
        initDialog();
    }
    QDialog::setVisible(visible);
}

// Only this path tests for the file; a direct call of LoadSkin goes straight to reading it.
void SkinDialog::initDialog()
{
    if (QFileInfo(m_skinPath).isFile())
        LoadSkin();
}

void SkinDialog::discardSkin()
{
    // deleteLater: a button's own click may be what reloads the skin.
    for (QWidget *item : m_buttons) {
        // Hidden at once, because the item lives on until the event loop deletes it.
        item->hide();
        item->deleteLater();
    }
    for (QWidget *item : m_texts) {
        item->hide();
        item->deleteLater();
    }
    // Emptied right away, so that no lookup returns an item waiting for deletion.
    m_buttons.clear();
    m_texts.clear();
    m_main = m_over = m_down = m_disabled = QImage();
}

void SkinDialog::LoadSkin()
{
    discardSkin();
    const SkinDescription skin = readSkinFile(m_skinPath);
    m_main = loadSkinImage(skin.mainImage);
    const QImage mask = loadSkinImage(skin.maskImage);
    // Without a mask the window keeps its size rather than shrinking to nothing.
    if (!mask.isNull())
        resize(mask.size());
    m_over = loadSkinImage(skin.overImage);
    m_down = loadSkinImage(skin.downImage);
    m_disabled = loadSkinImage(skin.disabledImage);
    // Called for a null mask as well, so that the outline of an earlier skin is removed.
    ApplyMaskRegion(mask);
    createButtons(skin);
    createTexts(skin);
    update();
}

void SkinDialog::ApplyMaskRegion(const QImage &mask)
{
    const QRegion region = buildMaskRegion(mask);
    // True for a null mask and for one that is wholly white. The window then becomes a plain
    // rectangle, and the warning appears only if a prompter is set.
    if (region.isEmpty()) {
        clearMask();
        if (Prompter *prompter = processState().prompter)
            prompter->ask({QStringLiteral("Region error"), QStringLiteral("TAVRO"),
                           PromptIcon::Warning, PromptButtons::Ok, false});
    } else {
        setMask(region);
    }
    update();
}

void SkinDialog::createButtons(const SkinDescription &skin)
{
    for (const SkinButtonInfo &info : skin.buttons) {
        auto *button = new SkinButton(info.name, info.index, this);
        button->setGeometry(info.rect);
        // The same rectangle places the button and selects its part of each full-window picture,
        // so those pictures must share the dialog's coordinates. A state whose picture is missing
        // gets a null image.
        button->setStateImages(cutSkinImage(m_main, info.rect), cutSkinImage(m_over, info.rect),
                               cutSkinImage(m_down, info.rect),
                               cutSkinImage(m_disabled, info.rect));
        button->setToolTipText(info.toolTip, true);
        button->setToggle(info.toggle);
        connect(button, &SkinButton::skinButtonClicked, this, &SkinDialog::OnSkinButton);
        // A child created while its parent is already visible stays hidden until shown, which is
        // the case when a skin is reloaded.
        button->show();
        m_buttons.append(button);
    }
}

void SkinDialog::createTexts(const SkinDescription &skin)
{
    for (const SkinTextInfo &info : skin.texts) {
        auto *text = new SkinText(info.name, info.index, this);
        text->setGeometry(info.rect);
        // The label gets its own piece of the Main picture, to paint beneath its text.
        text->setBackground(cutSkinImage(m_main, info.rect));
        text->setTextColour(QColor(info.red(), info.green(), info.blue()));
        text->setLabelFont(skinFont(info.face, info.fontHeight, info.bold, info.italic));
        text->show();
        m_texts.append(text);
    }
}

void SkinDialog::OnSkinButton(const QString &) {}

SkinButton *SkinDialog::findButton(const QString &name) const
{
    const auto found = std::find_if(m_buttons.cbegin(), m_buttons.cend(),
                                    [&](const SkinButton *b) { return b->name() == name; });
    return found == m_buttons.cend() ? nullptr : *found;
}

void SkinDialog::SetSkinText(const QString &name, const QString &text)
{
    const auto found = std::find_if(m_texts.cbegin(), m_texts.cend(),
                                    [&](const SkinText *t) { return t->name() == name; });
    if (found != m_texts.cend())
        (*found)->setLabelText(text);
}

int SkinDialog::GetButtonCheck(const QString &name) const
{
    const SkinButton *button = findButton(name);
    // An unknown name and an unchecked button both give 0, so a caller cannot tell them apart.
    return button && button->isChecked() ? 1 : 0;
}

void SkinDialog::SetButtonCheck(const QString &name, bool checked)
{
    if (SkinButton *button = findButton(name))
        button->setChecked(checked);
}

SkinText *SkinDialog::textItem(int index) const
{
    const auto found = std::find_if(m_texts.cbegin(), m_texts.cend(),
                                    [&](const SkinText *t) { return t->index() == index; });
    return found == m_texts.cend() ? nullptr : *found;
}

void SkinDialog::paintEvent(QPaintEvent *event)
{
    // Without a Main picture the base class does the painting.
    if (m_main.isNull()) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(rect(), m_main);
}

void SkinDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    // The window system moves the window where it can; elsewhere the dialog follows the mouse.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    // Reached only when the window system did not take over the move, so mouseMoveEvent does not
    // move the window a second time.
    m_dragging = true;
    // The pointer's distance from the window's corner stays fixed during the drag. A press at
    // (510, 320) on a window at (500, 300) stores (10, 20); moving the pointer to (610, 320) then
    // puts the window at (600, 300).
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void SkinDialog::mouseMoveEvent(QMouseEvent *event)
{
    // The button state is tested as well, so a release that did not arrive here cannot leave the
    // window stuck to the pointer.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
    else
        QDialog::mouseMoveEvent(event);
}

void SkinDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}
