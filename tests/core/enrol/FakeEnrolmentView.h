#pragma once

// An enrolment window without widgets: records the texts, button states,
// pane repaints and marks that the procedure sets, counts message
// dispatches and runs a test's hook from inside each one, the way a click
// arrives during a capture.

#include "core/enrol/EnrolmentView.h"

#include <QMap>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

struct RecordedMark {
    int pane = 0;
    QString text;
    bool accepted = false;
    bool operator==(const RecordedMark &) const = default;
};

class FakeEnrolmentView : public EnrolmentView
{
  public:
    void setItemText(const QString &item, const QString &text) override;
    void setButtonChecked(const QString &button, bool checked) override;
    bool buttonChecked(const QString &button) const override;
    void repaintPane(int pane) override;
    void drawPaneMark(int pane, const QString &text, bool accepted) override;
    void *paneWindow(int pane) override;
    void dispatchMessages() override;
    void endDialog(bool accepted) override;

    QString text(const QString &item) const { return m_texts.value(item); }
    bool hasText(const QString &item) const { return m_texts.contains(item); }
    // Every text the message line showed, in order.
    const QStringList &messages() const { return m_messages; }
    // The slots whose buttons are checked, ascending.
    std::vector<int> checkedSlots() const;
    const std::vector<RecordedMark> &marks() const { return m_marks; }
    // Marks that are not a quality percentage.
    std::vector<RecordedMark> statusMarks() const;
    int repaints(int pane) const { return m_repaints[static_cast<std::size_t>(pane)]; }
    int dispatches() const { return m_dispatches; }
    // Set once the dialog ended: true for OK.
    std::optional<bool> ended() const { return m_ended; }

    // Runs inside every dispatch, after the count went up.
    std::function<void(int dispatch)> onDispatch;

  private:
    QMap<QString, QString> m_texts;
    QStringList m_messages;
    QMap<QString, bool> m_checked;
    std::vector<RecordedMark> m_marks;
    std::array<int, 2> m_repaints{};
    std::array<char, 2> m_windows{};
    int m_dispatches = 0;
    std::optional<bool> m_ended;
};
