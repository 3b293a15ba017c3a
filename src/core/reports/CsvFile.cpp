#include "core/reports/CsvFile.h"

#include "core/app/Prompter.h"
#include "core/reports/ReportRows.h"

#include <QSaveFile>

#include <cerrno>

namespace
{

// Lines are handed to the file in blocks of about this size, so memory stays
// flat however long the list is.
constexpr qsizetype kBlockBytes = 64 * 1024;

class CsvWriter
{
  public:
    explicit CsvWriter(const QString &path) : m_file(path) {}

    bool write(CsvReport report, const ReportRows &rows)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return fail();
        QByteArray block;
        block.reserve(kBlockBytes + 4096);
        block.append(CsvHeader(report));
        const int count = rows.itemCount();
        for (int row = 0; row < count; ++row) {
            AppendCsvLine(block, report, rows.rowTexts(row));
            if (block.size() >= kBlockBytes && !writeBlock(block))
                return false;
        }
        return writeBlock(block) && (m_file.commit() || fail());
    }
    const QString &error() const { return m_error; }

  private:
    bool writeBlock(QByteArray &block)
    {
        errno = 0;
        if (m_file.write(block) != block.size())
            return fail(errno);
        block.resize(0); // keeps the capacity for the next block
        return true;
    }
    // A failed write leaves no error in the file device, only in errno.
    bool fail(int code = 0)
    {
        m_error = m_file.error() == QFileDevice::NoError && code != 0 ? qt_error_string(code)
                                                                      : m_file.errorString();
        m_file.cancelWriting();
        return false;
    }

    QSaveFile m_file;
    QString m_error;
};

} // namespace

bool SaveCsvFile(const QString &path, CsvReport report, const ReportRows &rows)
{
    CsvWriter writer(path);
    if (writer.write(report, rows))
        return true;
    showMessage(writer.error(), PromptIcon::Warning, PromptButtons::Ok);
    return false;
}
