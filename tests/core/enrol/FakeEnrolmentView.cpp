/*
 * Keeps what the enrolment does to its window in maps, lists and counters for tests to read back,
 * and lets a test act in the middle of a capture through the dispatch hook.
 */
#include "FakeEnrolmentView.h"

#include "core/enrol/EnrolmentTexts.h"

void FakeEnrolmentView::setItemText(const QString &item, const QString &text)
{
    m_texts[item] = text;
    // One sequence overwrites the message line several times, so its texts are also kept as a
    // history.
    if (item == kMessageItem)
        m_messages.append(text);
}

void FakeEnrolmentView::setButtonChecked(const QString &button, bool checked)
{
    m_checked[button] = checked;
}

bool FakeEnrolmentView::buttonChecked(const QString &button) const
{
    return m_checked.value(button, false);
}

void FakeEnrolmentView::repaintPane(int pane)
{
    ++m_repaints[static_cast<std::size_t>(pane)];
}

void FakeEnrolmentView::drawPaneMark(int pane, const QString &text, bool accepted)
{
    m_marks.push_back({pane, text, accepted});
}

void *FakeEnrolmentView::paneWindow(int pane)
{
    // The address of a pane's own array element serves as its window handle, distinct for each
    // pane and stable for the view's lifetime.
    return &m_windows[static_cast<std::size_t>(pane)];
}

void FakeEnrolmentView::dispatchMessages()
{
    ++m_dispatches;
    if (onDispatch)
        onDispatch(m_dispatches);
}

void FakeEnrolmentView::endDialog(bool accepted)
{
    m_ended = accepted;
}

std::vector<int> FakeEnrolmentView::checkedSlots() const
{
    std::vector<int> checked;
    for (int slot = 0; slot < kFingerSlots; ++slot) {
        if (buttonChecked(SlotButtonName(slot)))
            checked.push_back(slot);
    }
    return checked;
}

std::vector<RecordedMark> FakeEnrolmentView::statusMarks() const
{
    std::vector<RecordedMark> found;
    for (const RecordedMark &mark : m_marks) {
        // Quality marks such as "80%" end in a percent sign.
        if (!mark.text.endsWith(QLatin1Char('%')))
            found.push_back(mark);
    }
    return found;
}
