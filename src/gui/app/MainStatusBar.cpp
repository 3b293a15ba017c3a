/*
 * Keeps three lock-key labels in step with the keyboard by filtering the events of the whole
 * application. The constructor builds the labels, fills them once and then installs the filter,
 * which asks lockKeyOn() for all three keys again on each trigger. No key state is kept between
 * refreshes.
 */
#include "gui/app/MainStatusBar.h"

#include "gui/app/LockKeyState.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace
{

// An empty `on` means the state is unknown: value_or(true) keeps the text and the disabled label
// dims it.
void showState(QLabel *indicator, const QString &text, std::optional<bool> on)
{
    indicator->setEnabled(on.has_value());
    indicator->setText(on.value_or(true) ? text : QString());
}

} // namespace

MainStatusBar::MainStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("statusBar"));
    setSizeGripEnabled(false); // the frame has a fixed size
    auto *message = new QLabel(tr("Ready"), this);
    message->setObjectName(QStringLiteral("messagePane"));
    addWidget(message, 1);
    m_caps = addIndicator(QStringLiteral("CAP"), QStringLiteral("capsIndicator"));
    m_num = addIndicator(QStringLiteral("NUM"), QStringLiteral("numIndicator"));
    m_scroll = addIndicator(QStringLiteral("SCRL"), QStringLiteral("scrollIndicator"));
    refreshIndicators();
    // Installed last, because eventFilter() uses the label pointers, which have no value before
    // they are created.
    qApp->installEventFilter(this);
}

void MainStatusBar::refreshIndicators()
{
    showState(m_caps, QStringLiteral("CAP"), lockKeyOn(LockKey::Caps));
    showState(m_num, QStringLiteral("NUM"), lockKeyOn(LockKey::Num));
    showState(m_scroll, QStringLiteral("SCRL"), lockKeyOn(LockKey::Scroll));
}

bool MainStatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ApplicationActivate)
        refreshIndicators();
    return QStatusBar::eventFilter(watched, event);
}

QLabel *MainStatusBar::addIndicator(const QString &text, const QString &name)
{
    auto *indicator = new QLabel(text, this);
    indicator->setObjectName(name);
    indicator->setAlignment(Qt::AlignCenter);
    // Measured while the text is set, so the label keeps its width when it goes blank.
    indicator->setMinimumWidth(indicator->sizeHint().width() + 12);
    indicator->setFrameShape(QFrame::Panel);
    indicator->setFrameShadow(QFrame::Sunken);
    addPermanentWidget(indicator);
    return indicator;
}
