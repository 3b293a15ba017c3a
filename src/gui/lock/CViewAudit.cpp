/*
 * Builds the event list with its date pickers and runs the three actions on it. search() copies
 * the ticked pickers into m_from and m_to, has SearchAuditTrail() fetch the matching rows and
 * replaces the list with them. save() and print() work on what the list holds and do not query
 * again. The lock's name is fixed at construction and used for the file name and the printed
 * heading, while file and printer are picked through replaceable chooser objects.
 */
#include "gui/lock/CViewAudit.h"

#include "core/app/Clock.h"
#include "core/app/ProcessState.h"
#include "core/lock/AuditTrail.h"
#include "core/reports/ExportLibrary.h"
#include "core/reports/PrintTexts.h"
#include "core/reports/ReportFileNames.h"
#include "core/tree/TreeLabels.h"
#include "gui/reports/DialogReportFileChooser.h"
#include "gui/reports/DialogReportPrinterChooser.h"
#include "gui/reports/ReportHeading.h"
#include "gui/reports/ReportPrint.h"
#include "gui/reports/SaveListAsCsv.h"
#include "gui/ui/ReportList.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace
{

const QString kPickerFormat = QStringLiteral("yyyy-MM-dd HH:mm");
constexpr int kRowHeight = 20;

struct Column {
    const char *title;
    int width;
    Qt::Alignment alignment;
};

// Sets the order of the list's columns; the rows of SearchAuditTrail() are appended as they come,
// so the titles must follow the order of their fields.
constexpr Column kColumns[] = {
    {"Event Time", 120, Qt::AlignLeft}, {"UserID", 50, Qt::AlignHCenter},
    {"Name", 120, Qt::AlignLeft},       {"Mode", 75, Qt::AlignHCenter},
    {"Type", 75, Qt::AlignHCenter},     {"Result", 70, Qt::AlignHCenter},
};

// The tick box switches its picker between a date (ticked) and no date.
QCheckBox *addPicker(QWidget *parent, QHBoxLayout *row, const QString &name, QDateTimeEdit *&picker)
{
    // Returns the tick box and hands the picker back through the reference. The name "from" gives
    // the objects "fromShown" and "fromPicker".
    auto *shown = new QCheckBox(parent);
    shown->setObjectName(name + QStringLiteral("Shown"));
    picker = new QDateTimeEdit(parent);
    picker->setObjectName(name + QStringLiteral("Picker"));
    picker->setDisplayFormat(kPickerFormat);
    picker->setEnabled(false); // every new view starts at no date
    QObject::connect(shown, &QCheckBox::toggled, picker, &QWidget::setEnabled);
    row->addWidget(shown);
    row->addWidget(picker);
    return shown;
}

// The picker's date while its tick box has it show one.
std::optional<QDate> shownDate(const QCheckBox *shown, const QDateTimeEdit *picker)
{
    // The time of day is dropped here, unlike in search(), which uses the full date-time.
    return shown->isChecked() ? std::optional<QDate>(picker->date()) : std::nullopt;
}

// Restores the cursor on every way out of the scope, the early return in search() included.
// Copying is barred because a second restore would take off a cursor it had not set.
class WaitCursor
{
  public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

// The clicked tree node is read now, so a later click elsewhere does not change the lock name of
// this view.
CViewAudit::CViewAudit(QWidget *parent)
    : FormView(parent), m_lockName(LockNameOf(processState().tree.clicked.self)),
      m_saveChooser(std::make_unique<DialogReportFileChooser>()),
      m_printerChooser(std::make_unique<DialogReportPrinterChooser>())
{
    setObjectName(QStringLiteral("auditTrailView"));
    auto *form = new QWidget(this);
    auto *heading = new QLabel(processState().tree.clicked.self, form);
    heading->setObjectName(QStringLiteral("auditHeading"));
    auto *frame = new QGroupBox(form);
    frame->setObjectName(QStringLiteral("auditFrame"));

    auto *pickers = new QHBoxLayout;
    m_fromShown = addPicker(frame, pickers, QStringLiteral("from"), m_fromPicker);
    m_toShown = addPicker(frame, pickers, QStringLiteral("to"), m_toPicker);
    auto *searchButton = new QPushButton(QStringLiteral("Search "), frame);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    connect(searchButton, &QPushButton::clicked, this, &CViewAudit::search);
    pickers->addWidget(searchButton);
    auto *saveButton = new QPushButton(QStringLiteral("Save"), frame);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    connect(saveButton, &QPushButton::clicked, this, &CViewAudit::save);
    pickers->addWidget(saveButton);
    auto *printButton = new QPushButton(QStringLiteral("Print"), frame);
    printButton->setObjectName(QStringLiteral("printButton"));
    connect(printButton, &QPushButton::clicked, this, &CViewAudit::print);
    pickers->addWidget(printButton);
    pickers->addStretch(); // a wider view widens the list, not the row above it

    // Both bounds start as the whole of today. They are set as well as the pickers because a
    // search reads only ticked pickers and would otherwise pass on invalid bounds.
    const QDate today = localNow().date();
    m_from = QDateTime(today, QTime(0, 0, 0));
    m_to = QDateTime(today, QTime(23, 59, 59));
    m_fromPicker->setDateTime(m_from);
    m_toPicker->setDateTime(m_to);

    m_list = new ReportList(frame);
    m_list->setObjectName(QStringLiteral("auditList"));
    // Using the current column count as the index puts each column after the last one.
    for (const Column &column : kColumns)
        m_list->insertColumn(m_list->columnCount(), QString::fromLatin1(column.title), column.width,
                             column.alignment);
    m_list->setFullRowSelect(true);
    m_list->setFixedRowHeight(kRowHeight);
    m_list->setFitColumnsToContents(true);

    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(pickers);
    frameLayout->addWidget(m_list);
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->addWidget(heading);
    formLayout->addWidget(frame);
    setForm(form, frame, true);
}

// Defaulted here, where ReportFileChooser is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
CViewAudit::~CViewAudit() = default;

void CViewAudit::search()
{
    // An unticked picker leaves its bound as it was: search with "from" at 1 March, untick it,
    // tick "to" and search again, and the filter still starts at 1 March.
    if (m_fromShown->isChecked())
        m_from = m_fromPicker->dateTime();
    if (m_toShown->isChecked())
        m_to = m_toPicker->dateTime();
    // One ticked box is enough to make the last value true; both bounds go along in any case.
    const AuditDateFilter filter{m_from, m_to, m_fromShown->isChecked() || m_toShown->isChecked()};
    // The exchange of a full log takes seconds; the list fills after it.
    const WaitCursor wait;
    std::vector<QStringList> rows;
    // A bad range returns before clear(), so the earlier rows stay listed. Any other result
    // replaces them, even if `rows` is empty.
    if (SearchAuditTrail(filter, rows) == AuditSearchResult::BadRange)
        return;
    m_list->clear();
    m_list->appendRows(rows);
}

void CViewAudit::save()
{
    // Only Absent leads on to the CSV file; any other result of the library ends the save here.
    if (RunExportLibrary(m_list) != ExportLibrary::Absent)
        return;
    SaveListAsCsv(*m_saveChooser, this, AuditCsvFileName(m_lockName, localNow().date()),
                  CsvReport::AuditTrail, *m_list);
}

void CViewAudit::setSaveChooser(std::unique_ptr<ReportFileChooser> chooser)
{
    // Takes ownership and destroys the previous chooser. It must not be null, since save()
    // dereferences it unchecked.
    m_saveChooser = std::move(chooser);
}

void CViewAudit::print()
{
    // An unticked box passes no date, so the period can lack its start, its end or both.
    const QString period =
        PeriodText(shownDate(m_fromShown, m_fromPicker), shownDate(m_toShown, m_toPicker));
    PrintReport(*m_list, {m_lockName, period}, *m_printerChooser, this);
}

void CViewAudit::setPrinterChooser(std::unique_ptr<ReportPrinterChooser> chooser)
{
    m_printerChooser = std::move(chooser);
}
