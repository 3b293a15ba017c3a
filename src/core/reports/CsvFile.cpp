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
    explicit CsvWriter(QFileDevice &device) : m_device(device) {}

    bool write(CsvReport report, const ReportRows &rows)
    {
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
        return writeBlock(block.data(), end);
    }
    // A failed write leaves no error in the file device, only in errno.
    bool fail(int code = 0)
    {
        m_error = m_device.error() == QFileDevice::NoError && code != 0 ? qt_error_string(code)
                                                                        : m_device.errorString();
        return false;
    }
    const QString &error() const { return m_error; }

  private:
    // Writes the block's bytes up to end; the next line starts the block anew.
    bool writeBlock(char *start, char *&end)
    {
        errno = 0;
        const qint64 size = end - start;
        if (m_device.write(start, size) != size)
            return fail(errno);
        end = start;
        return true;
    }

    QFileDevice &m_device;
    QString m_error;
};

bool told(const CsvWriter &writer)
{
    showMessage(writer.error(), PromptIcon::Warning, PromptButtons::Ok);
    return false;
}

} // namespace

bool SaveCsvFile(const QString &path, CsvReport report, const ReportRows &rows)
{
    QSaveFile file(path);
    CsvWriter writer(file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        writer.fail();
    else if (writer.write(report, rows) && (file.commit() || writer.fail()))
        return true;
    file.cancelWriting();
    return told(writer);
}

bool WriteCsv(QFileDevice &device, CsvReport report, const ReportRows &rows)
{
    CsvWriter writer(device);
    return (writer.write(report, rows) && (device.flush() || writer.fail())) || told(writer);
}
