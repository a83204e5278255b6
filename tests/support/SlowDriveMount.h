#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// vantorra-slowdrive (the 48x CD-ROM drive on FUSE) mounted for a test: a source folder
// served read-only at a mount point, with a control file to pull the disc out and put it
// back, and the drive's log of every read. Unmounted on destruction.
class SlowDriveMount
{
public:
    // Empty when a drive can be mounted here; otherwise why not, for QSKIP.
    static QString unusable();

    SlowDriveMount(const QString& source, const QString& mountPoint, const QString& workFolder);
    ~SlowDriveMount();

    // Mounts with the extra options (--fail, --rate, ...); false with the reason in error().
    bool start(const QStringList& extra = {});
    QString error() const { return m_error; }
    // The disc out (every operation then fails with ENOMEDIUM) and back in.
    void pull();
    void putBack();
    // The files of the reads the drive served, in order ("Ads/55VaVa01.jpg"), one entry per
    // read, with the reads' offsets and sizes; and whether a line said EIO.
    struct Read
    {
        QString file;
        qint64 offset = 0;
        qint64 size = 0;
        bool failed = false;
        double start = 0;
    };
    QList<Read> reads() const;
    void clearLog();

private:
    void stop();
    void writeControl(const char* word);

    QString m_source, m_mountPoint, m_control, m_log;
    QProcess m_process;
    QString m_error;
};
