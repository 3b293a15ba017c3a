#include "core/reports/CsvFile.h"

#include "core/app/Prompter.h"
#include "core/reports/ReportRows.h"

#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <vector>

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
        std::vector<char> block(std::size_t(kBlockBytes + kCsvLineBytes));
        const QByteArray header = CsvHeader(report);
        char *end = std::copy(header.begin(), header.end(), block.data());
        const char *const full = block.data() + kBlockBytes;
        const int count = rows.itemCount();
        for (int row = 0; row < count; ++row) {
            end = PutCsvLine(end, report, rows.rowTexts(row));
            if (end >= full && !writeBlock(block.data(), end))
                return false;
        }
        return writeBlock(block.data(), end) && (m_file.commit() || fail());
    }
    const QString &error() const { return m_error; }

  private:
    // Writes the block's bytes up to end; the next line starts the block anew.
    bool writeBlock(char *start, char *&end)
    {
        errno = 0;
        const qint64 size = end - start;
        if (m_file.write(start, size) != size)
            return fail(errno);
        end = start;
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
