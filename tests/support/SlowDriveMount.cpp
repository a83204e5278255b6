/*
 * Runs the vantorra-slowdrive FUSE helper as a child process that mirrors a source folder at a
 * mount point, for tests of slow or disappearing drives. Control goes through a file in the work
 * folder, where "in" and "out" put the drive back or pull it, and evidence comes back through a
 * log of reads, which reads() parses. start() must precede pull(), putBack() and reads(). The
 * destructor calls stop(), which puts the drive back, ends the helper and unmounts.
 */
#include "SlowDriveMount.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString program()
{
    // The helper is looked for one directory above the test executable.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../vantorra-slowdrive");
}

bool mounted(const QString& path)
{
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // In /proc/self/mountinfo the fifth space-separated field is the mount point.
        if (fields.size() > 4 && QString::fromUtf8(fields[4]) == path)
            return true;
    }
    return false;
}

} // namespace

// Returns why the drive cannot run here, or an empty string when the helper is built, /dev/fuse
// opens for reading and writing, and fusermount3 is on PATH. The device is opened only as a probe
// and closed at once.
QString SlowDriveMount::unusable()
{
    if (!QFile::exists(program()))
        return QStringLiteral("vantorra-slowdrive was not built: libfuse 3 is missing (apt-get install libfuse3-dev fuse3)");
    const int fuse = ::open("/dev/fuse", O_RDWR);
    if (fuse < 0)
        return QStringLiteral("/dev/fuse cannot be used here: ") + QString::fromLocal8Bit(std::strerror(errno));
    ::close(fuse);
    if (QStandardPaths::findExecutable(QStringLiteral("fusermount3")).isEmpty())
        return QStringLiteral("fusermount3 is missing (apt-get install fuse3)");
    return QString();
}

SlowDriveMount::SlowDriveMount(const QString& source, const QString& mountPoint, const QString& workFolder)
    : m_source(source), m_mountPoint(mountPoint), m_control(workFolder + QStringLiteral("/drive-control")),
      m_log(workFolder + QStringLiteral("/drive.log"))
{
}

SlowDriveMount::~SlowDriveMount()
{
    stop();
}

bool SlowDriveMount::start(const QStringList& extra)
{
    QFile::remove(m_log);
    // The control file is written before launch, so the helper starts with the drive in.
    writeControl("in");
    m_process.setProgram(program());
    m_process.setArguments(QStringList{QStringLiteral("--log"), m_log, QStringLiteral("--control"), m_control} + extra
                           + QStringList{m_source, m_mountPoint, QStringLiteral("-f")});
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    // This polls for up to 200 rounds of a 50 ms wait, about 10 s. If the helper exits first, its
    // stderr is the reason for the failure.
    for (int i = 0; i < 200; ++i) {
        if (mounted(m_mountPoint))
            return true;
        if (m_process.waitForFinished(50)) {
            m_error = QString::fromLocal8Bit(m_process.readAllStandardError()).trimmed();
            return false;
        }
    }
    m_error = QStringLiteral("the drive did not mount within 10 s");
    return false;
}

void SlowDriveMount::stop()
{
    // The drive is put back before the helper is ended, and the same happens when stop() runs a
    // second time from the destructor.
    writeControl("in");
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // A mount left behind by a killed helper is detached lazily with -z, so an open file under it
    // does not block the unmount.
    if (mounted(m_mountPoint))
        QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), m_mountPoint});
}

void SlowDriveMount::writeControl(const char* word)
{
    QFile control(m_control);
    // The control file is truncated first, so it only ever holds the latest word. A failed open is
    // ignored.
    if (control.open(QIODevice::WriteOnly | QIODevice::Truncate))
        control.write(QByteArray(word) + '\n');
}

void SlowDriveMount::pull()
{
    writeControl("out");
}

void SlowDriveMount::putBack()
{
    writeControl("in");
}

QList<SlowDriveMount::Read> SlowDriveMount::reads() const
{
    QList<Read> reads;
    QFile f(m_log);
    if (!f.open(QIODevice::ReadOnly))
        return reads;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        if (!raw.startsWith("read "))
            continue;
        const QString text = QString::fromUtf8(raw);
        const int fileAt = text.indexOf(QStringLiteral(" file="));
        Read r;
        // The part after " file=" is the file name, taken to the end of the line, so names with
        // spaces survive. Only the key=value pairs before it are split.
        r.file = text.mid(fileAt + 6);
        for (const QString& pair : text.left(fileAt).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString key = pair.section(QLatin1Char('='), 0, 0);
            const QString value = pair.section(QLatin1Char('='), 1);
            if (key == QLatin1String("offset"))
                r.offset = value.toLongLong();
            else if (key == QLatin1String("size"))
                r.size = value.toLongLong();
            else if (key == QLatin1String("error"))
                r.failed = true;
            else if (key == QLatin1String("start"))
                r.start = value.toDouble();
        }
        reads.append(r);
    }
    return reads;
}

void SlowDriveMount::clearLog()
{
    QFile f(m_log);
    // Truncating, rather than removing, keeps the file the helper logs to in place.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.close();
}
