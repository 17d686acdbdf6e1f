#pragma once
#include <QString>

namespace qorva::report {

// Why a PDF may not be written at `path`, in Chinese; empty when it may. The suite's own data
// files (its databases with their -wal, -shm and -journal files, and lock files) are refused.
QString pdfTargetRefusal(const QString &path);

// A PDF file on its way to `target`: written under a temporary name in the target's folder and
// renamed when complete, so a print that fails or is cancelled leaves no file behind and an
// existing file as it was.
class PdfFile {
public:
    explicit PdfFile(const QString &target);
    ~PdfFile(); // removes the temporary file unless committed
    PdfFile(const PdfFile &) = delete;
    PdfFile &operator=(const PdfFile &) = delete;

    // Where to write; empty when the target is refused or its folder cannot be written (error()).
    QString temporaryPath() const { return m_temporary; }
    QString error() const { return m_error; }
    // Puts the finished file in place of the target; false (and error()) when it cannot.
    bool commit();

private:
    QString m_target;
    QString m_temporary;
    QString m_error;
    bool m_committed = false;
};

} // namespace qorva::report
