// vantorra-slowdrive, mounted on a temporary folder: the bytes it serves, the seeks and
// spin-ups its log says it charged, one request at a time, a scratched file, a pulled disc
// and refused writes, each checked through the mount as a program reading it sees them.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The test expects the drive, run without --seek or --rate, to charge this many milliseconds for a
// seek and to move this many bytes per second; chargesSeekAndTransferTimes and spinsUpAfterIdling
// compare the logged ms against them.
constexpr double kSeekMs = 90;
constexpr double kRate = 7.2e6;  // bytes per second

// One parsed line of the drive's log: the first word is the kind, the rest are key=value pairs,
// with file= last.
struct LogLine
{
    QString kind;  // read, spinup, eject, insert
    QMap<QString, QString> fields;
    QString file() const { return fields.value(QStringLiteral("file")); }
    // Missing or non-numeric fields read as 0, so a line without seek= counts as no seek.
    long long number(const char* key) const { return fields.value(QLatin1String(key)).toLongLong(); }
    double real(const char* key) const { return fields.value(QLatin1String(key)).toDouble(); }
};

// Returns an empty list when the log cannot be opened, so callers see no lines rather than an
// error. For "read offset=0 size=65536 seek=1 file=sub/c.bin" the kind is "read", the fields are
// offset, size and seek, and file is "sub/c.bin".
QList<LogLine> readLog(const QString& path)
{
    QList<LogLine> lines;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    // Splitting on '\n' leaves an empty last piece after the final newline; the isEmpty check
    // drops it along with any blank lines.
    for (const QByteArray& raw : f.readAll().split('\n')) {
        if (raw.isEmpty())
            continue;
        const QString text = QString::fromUtf8(raw);
        LogLine line;
        line.kind = text.section(QLatin1Char(' '), 0, 0);
        // file= is last and may hold spaces.
        const int fileAt = text.indexOf(QStringLiteral(" file="));
        // Only the text before " file=" is split into pairs, so a file name with spaces or '=' in
        // it is never broken apart.
        const QString head = fileAt < 0 ? text : text.left(fileAt);
        if (fileAt >= 0)
            line.fields.insert(QStringLiteral("file"), text.mid(fileAt + 6));
        // mid(1) skips the kind word; section(…, 1) keeps everything after the first '=', so a
        // value may itself contain '='.
        for (const QString& pair : head.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(1))
            line.fields.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        lines.append(line);
    }
    return lines;
}

// Keeps only the read lines, in log order, dropping spinup, eject and insert.
QList<LogLine> readsOnly(const QList<LogLine>& lines)
{
    QList<LogLine> reads;
    for (const LogLine& l : lines)
        if (l.kind == QLatin1String("read"))
            reads.append(l);
    return reads;
}

// Scans this process's mount table; in each mountinfo line the fifth space-separated field is the
// mount point, and it is compared as raw text with the given path.
bool mounted(const QString& path)
{
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4 && QString::fromUtf8(fields[4]) == path)
            return true;
    }
    return false;
}

// Reads the whole file through POSIX calls: the bytes, or what failed and how many bytes
// came before it.
struct ReadResult
{
    // The bytes read before any failure are kept, so a caller can see how far a read got.
    QByteArray bytes;
    // 0 when the file was read to its end; otherwise the errno from the failing open or read.
    int error = 0;
};

// Reads in chunk-sized calls until read returns 0 at end of file or -1; a failure from open leaves
// bytes empty.
ReadResult readAll(const QString& path, size_t chunk = 128 * 1024)
{
    ReadResult r;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) {
        r.error = errno;
        return r;
    }
    // One buffer is reused for every call; only the n bytes each read returned are appended.
    QByteArray buffer(int(chunk), 0);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), chunk);
        if (n < 0) {
            r.error = errno;
            break;
        }
        if (n == 0)
            break;
        r.bytes.append(buffer.constData(), int(n));
    }
    ::close(fd);
    return r;
}

// One mount of the drive, in the foreground of a child process; unmounted on destruction.
class Drive
{
public:
    // Only stores the paths; nothing runs until start.
    Drive(const QString& program, const QString& source, const QString& mountPoint, const QString& log)
        : m_program(program), m_source(source), m_mountPoint(mountPoint), m_log(log)
    {
    }
    ~Drive() { stop(); }

    // False with the drive's own words in error() when it did not mount.
    bool start(const QStringList& extra)
    {
        // The old log is removed first, so every line in it belongs to this mount.
        QFile::remove(m_log);
        m_process.setProgram(m_program);
        // The drive is passed its log, the caller's options, then source and mount point, and -f
        // keeps it in the foreground so it stays a child of QProcess and stop can end it.
        m_process.setArguments(QStringList{QStringLiteral("--log"), m_log} + extra
                               + QStringList{m_source, m_mountPoint, QStringLiteral("-f")});
        m_process.start();
        if (!m_process.waitForStarted(10000)) {
            m_error = m_process.errorString();
            return false;
        }
        // Polls for up to 200 × 50 ms = 10 s. waitForFinished(50) serves as the pause between
        // checks, and it also catches a drive that exits early, whose stderr then becomes the
        // error.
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

    // SIGTERM, as a user's kill; true when the drive ended by itself and left no mount.
    bool terminate()
    {
        // A drive that is no longer running cannot be terminated, so this counts as failure.
        if (m_process.state() == QProcess::NotRunning)
            return false;
        m_process.terminate();
        // Passes only when the process exits on its own within 10 s with code 0, not when it is
        // killed or crashes.
        const bool ended = m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
        return ended && !mounted(m_mountPoint);
    }

    // Called by the destructor and by mount before each new drive, so at most one drive uses the
    // mount point at a time.
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            // A drive that ignores SIGTERM for 10 s is killed.
            if (!m_process.waitForFinished(10000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
        // A killed drive can leave its mount behind; fusermount3 -u -z detaches it lazily, so the
        // mount point is free even while something still holds it.
        if (mounted(m_mountPoint))
            QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), QStringLiteral("-z"), m_mountPoint});
    }

    qint64 pid() const { return m_process.processId(); }
    QString error() const { return m_error; }
    // Returns whatever stderr output has not yet been read; used in a failure message.
    QString stderrText() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QString m_program, m_source, m_mountPoint, m_log;
    QProcess m_process;
    QString m_error;
};

} // namespace

class TestSlowDrive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void servesTheSourceBytes();
    void seeksFollowTheLayoutInNameOrder();
    void chargesSeekAndTransferTimes();
    void servesOneRequestAtATime();
    void spinsUpAfterIdling();
    void scratchedFileFailsAfterItsGoodBytes();
    void pulledDiscAnswersNoMedium();
    void signalPullsAndPutsBack();
    void refusesWrites();
    void pageCacheKeepsNothingBetweenOpens();
    void unmountsOnTerminate();
    void cleanup();

private:
    // Ends any earlier drive, then mounts a new one with the control file, the scratched.bin fault
    // and the extra options.
    std::unique_ptr<Drive> mount(const QStringList& extra = {});
    // The path of a name inside the mount point; names may include "sub/".
    QString at(const QString& name) const { return m_mount + QLatin1Char('/') + name; }

    QTemporaryDir m_dir;
    QString m_program, m_source, m_mount, m_log, m_control;
    // QMap iterates in key order, so loops visit a.bin, b.bin, scratched.bin, sub/c.bin.
    QMap<QString, QByteArray> m_files;  // name -> bytes, as written into the source
    // Owned here so cleanup can unmount it after each test.
    std::unique_ptr<Drive> m_drive;
};

std::unique_ptr<Drive> TestSlowDrive::mount(const QStringList& extra)
{
    // Resetting first runs the old Drive's stop, so the mount point is released before the new
    // process tries to mount on it.
    m_drive.reset();
    auto drive = std::make_unique<Drive>(m_program, m_source, m_mount, m_log);
    // Every test's drive fails scratched.bin from byte 40000 onward;
    // scratchedFileFailsAfterItsGoodBytes relies on that edge.
    if (!drive->start(QStringList{QStringLiteral("--control"), m_control, QStringLiteral("--fail"),
                                  QStringLiteral("scratched.bin:40000")}
                      + extra))
        qWarning("the drive did not mount: %s", qPrintable(drive->error()));
    return drive;
}

void TestSlowDrive::initTestCase()
{
    // The drive binary is expected one folder above the test binary.
    m_program = QCoreApplication::applicationDirPath() + QStringLiteral("/../vantorra-slowdrive");
    if (!QFile::exists(m_program))
        QSKIP("vantorra-slowdrive was not built: libfuse 3 is missing (apt-get install libfuse3-dev fuse3)");
    // Opening /dev/fuse read-write shows whether this environment grants FUSE at all, before any
    // file is written.
    const int fuse = ::open("/dev/fuse", O_RDWR);
    if (fuse < 0)
        QSKIP(qPrintable(QStringLiteral("/dev/fuse cannot be used here: ") + QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fuse);
    if (QStandardPaths::findExecutable(QStringLiteral("fusermount3")).isEmpty())
        QSKIP("fusermount3 is missing (apt-get install fuse3)");

    QVERIFY(m_dir.isValid());
    m_source = m_dir.filePath(QStringLiteral("source"));
    m_mount = m_dir.filePath(QStringLiteral("disc"));
    m_log = m_dir.filePath(QStringLiteral("drive.log"));
    m_control = m_dir.filePath(QStringLiteral("control"));
    QVERIFY(QDir().mkpath(m_source + QStringLiteral("/sub")));
    QVERIFY(QDir().mkpath(m_mount));
    // In disc order: a.bin, b.bin, scratched.bin, sub/c.bin.
    QRandomGenerator random(1965);
    const QList<QPair<QString, int>> sizes{{QStringLiteral("a.bin"), 300000},
                                           {QStringLiteral("b.bin"), 200000},
                                           {QStringLiteral("scratched.bin"), 100000},
                                           {QStringLiteral("sub/c.bin"), 50000}};
    // The sizes put a.bin at disc bytes 0–299999 and b.bin at 300000–499999, which the seek tests
    // depend on.
    for (const auto& [name, size] : sizes) {
        QByteArray bytes(size, 0);
        for (char& c : bytes)
            c = char(random.bounded(256));
        QFile f(m_source + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), qint64(size));
        m_files.insert(name, bytes);
    }

    // Where FUSE mounts are not allowed (a container without the right), say so and skip.
    Drive probe(m_program, m_source, m_mount, m_log);
    if (!probe.start({})) {
        const QString why = probe.error();
        // Errors that mention mounting or /dev/fuse count as an environment that cannot mount and
        // skip the tests; any other error fails them.
        if (why.contains(QStringLiteral("mount"), Qt::CaseInsensitive) || why.contains(QStringLiteral("/dev/fuse")))
            QSKIP(qPrintable(QStringLiteral("FUSE cannot mount here: ") + why.section(QLatin1Char('\n'), 0, 0)));
        QFAIL(qPrintable(QStringLiteral("the drive did not start: ") + why));
    }
}

// Runs after every test function: unmounts the drive and removes the control file, so an "out"
// written by one test never reaches the next mount.
void TestSlowDrive::cleanup()
{
    m_drive.reset();
    QFile::remove(m_control);
}

void TestSlowDrive::servesTheSourceBytes()
{
    m_drive = mount();
    QVERIFY(mounted(m_mount));
    // scratched.bin is skipped because its read fails at byte 40000.
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it) {
        if (it.key() == QLatin1String("scratched.bin"))
            continue;
        const ReadResult r = readAll(at(it.key()), 65536);
        QCOMPARE(r.error, 0);
        QVERIFY2(r.bytes == it.value(), qPrintable(it.key()));
    }
    // The folder lists the source's names, and the sizes are the source's.
    QCOMPARE(QDir(m_mount).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{QStringLiteral("a.bin"), QStringLiteral("b.bin"), QStringLiteral("scratched.bin"),
                          QStringLiteral("sub")}));
    // Asks for the size through the mount, which must match the source's 50000 bytes.
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(at(QStringLiteral("sub/c.bin"))).constData(), &st), 0);
    QCOMPARE(qint64(st.st_size), qint64(50000));
    // Random access: a piece from the middle.
    const int fd = ::open(QFile::encodeName(at(QStringLiteral("b.bin"))).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    char piece[1000];
    // Offset 123457 in the 200000-byte b.bin, so the read needs no short count: 1000 bytes come
    // back.
    QCOMPARE(::pread(fd, piece, sizeof piece, 123457), ssize_t(sizeof piece));
    ::close(fd);
    QCOMPARE(QByteArray(piece, sizeof piece), m_files[QStringLiteral("b.bin")].mid(123457, 1000));
}

void TestSlowDrive::seeksFollowTheLayoutInNameOrder()
{
    // The extra option changes the transfer rate; this test checks only the seek flags and the
    // bytes, not times.
    m_drive = mount({QStringLiteral("--rate"), QStringLiteral("100")});
    // a.bin lies at the start of the disc, b.bin right after it: no seek for either.
    QCOMPARE(readAll(at(QStringLiteral("a.bin"))).bytes, m_files[QStringLiteral("a.bin")]);
    QCOMPARE(readAll(at(QStringLiteral("b.bin"))).bytes, m_files[QStringLiteral("b.bin")]);
    // sub/c.bin is past scratched.bin: a seek. Then back to a.bin: a seek.
    QCOMPARE(readAll(at(QStringLiteral("sub/c.bin"))).bytes, m_files[QStringLiteral("sub/c.bin")]);
    QCOMPARE(readAll(at(QStringLiteral("a.bin"))).bytes, m_files[QStringLiteral("a.bin")]);

    const QList<LogLine> reads = readsOnly(readLog(m_log));
    // At least one read for each of the four whole-file reads, two of which are 300000 bytes long.
    QVERIFY(reads.size() >= 8);
    QList<QString> seekFirst;  // "file offset seek" of each file's first read, in order
    long long bytesA = 0;
    QString last;
    for (const LogLine& r : reads) {
        // A new run starts when the file changes or a file is read again from offset 0, as a.bin
        // is at the end; that run's first read is recorded as "file offset seek".
        if (r.file() != last || r.number("offset") == 0)
            seekFirst.append(QStringLiteral("%1 %2 %3").arg(r.file()).arg(r.number("offset")).arg(r.number("seek")));
        else
            QVERIFY2(r.number("seek") == 0, "a read that continues the last is not a seek");
        last = r.file();
        if (r.file() == QLatin1String("a.bin"))
            bytesA += r.number("size");
    }
    QCOMPARE(seekFirst, (QList<QString>{QStringLiteral("a.bin 0 0"), QStringLiteral("b.bin 0 0"),
                                        QStringLiteral("sub/c.bin 0 1"), QStringLiteral("a.bin 0 1")}));
    // a.bin is read twice in full: 2 × 300000 bytes.
    QCOMPARE(bytesA, 2 * 300000LL);

    // Within a file: on from where the last read ended is no seek, a skip ahead is one.
    const int fd = ::open(QFile::encodeName(at(QStringLiteral("b.bin"))).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    char buffer[4096];
    QCOMPARE(::pread(fd, buffer, 4096, 0), ssize_t(4096));
    QCOMPARE(::pread(fd, buffer, 4096, 4096), ssize_t(4096));
    QCOMPARE(::pread(fd, buffer, 4096, 100000), ssize_t(4096));
    ::close(fd);
    // mid(reads.size()) keeps only the reads logged by the three preads below.
    const QList<LogLine> after = readsOnly(readLog(m_log)).mid(reads.size());
    QCOMPARE(after.size(), 3);
    QCOMPARE(after[0].number("seek"), 0LL);  // a.bin ended where b.bin begins on the disc
    QCOMPARE(after[1].number("seek"), 0LL);
    // The third pread jumps from 8192, where the second ended, to 100000, so it is a seek.
    QCOMPARE(after[2].number("seek"), 1LL);
    QCOMPARE(after[2].number("offset"), 100000LL);
}

void TestSlowDrive::chargesSeekAndTransferTimes()
{
    m_drive = mount();
    QCOMPARE(readAll(at(QStringLiteral("b.bin"))).bytes, m_files[QStringLiteral("b.bin")]);
    QCOMPARE(readAll(at(QStringLiteral("a.bin"))).bytes, m_files[QStringLiteral("a.bin")]);
    const QList<LogLine> lines = readLog(m_log);
    const QList<LogLine> reads = readsOnly(lines);
    QVERIFY(!reads.isEmpty());
    // With b.bin read first, the head sits at a.bin's start (disc byte 0) and must seek to byte
    // 300000.
    QCOMPARE(reads.first().number("seek"), 1LL);  // b.bin first: the head is at a.bin's start
    long long total = 0;
    for (const LogLine& r : reads) {
        // The charge is the spin-up, the seek and the transfer at the rate, and the drive
        // took at least that long over it.
        const double expected = (r.number("spinup") ? 1500.0 : 0.0) + (r.number("seek") ? kSeekMs : 0.0)
            + double(r.number("size")) * 1000 / kRate;
        QVERIFY2(qAbs(r.real("ms") - expected) < 0.01, qPrintable(r.fields.value(QStringLiteral("ms"))));
        // start and end are treated as seconds, so their difference times 1000 must reach the
        // charged ms, within 0.01.
        QVERIFY((r.real("end") - r.real("start")) * 1000 >= r.real("ms") - 0.01);
        total += r.number("size");
    }
    // Every byte of b.bin (200000) and a.bin (300000) appears in exactly one read line: 500000 in
    // all.
    QCOMPARE(total, 500000LL);
}

void TestSlowDrive::servesOneRequestAtATime()
{
    m_drive = mount({QStringLiteral("--rate"), QStringLiteral("20"), QStringLiteral("--seek"), QStringLiteral("5")});
    ReadResult a, b;
    // Two threads read different files at the same time, so requests from both reach the drive
    // together.
    std::thread first([&] { a = readAll(at(QStringLiteral("a.bin")), 16384); });
    std::thread second([&] { b = readAll(at(QStringLiteral("b.bin")), 16384); });
    first.join();
    second.join();
    QCOMPARE(a.bytes, m_files[QStringLiteral("a.bin")]);
    QCOMPARE(b.bytes, m_files[QStringLiteral("b.bin")]);
    QList<LogLine> reads = readsOnly(readLog(m_log));
    // 2 × 200000 / 16384 is 24 in integer arithmetic: a lower bound on the reads.
    QVERIFY(reads.size() >= 2 * 200000 / 16384);
    // Sorting by start puts the reads in the order the drive served them, whatever order they were
    // logged in.
    std::sort(reads.begin(), reads.end(), [](const LogLine& x, const LogLine& y) { return x.real("start") < y.real("start"); });
    int switches = 0;
    for (int i = 1; i < reads.size(); ++i) {
        // Each read must start no earlier than the previous one ended, so no two reads overlapped.
        QVERIFY2(reads[i].real("start") >= reads[i - 1].real("end"), "two requests were served at once");
        if (reads[i].file() != reads[i - 1].file()) {
            ++switches;
            // Going from one file to the other is a seek, unless it continues on the disc.
            const bool continues = reads[i - 1].file() == QLatin1String("a.bin") && reads[i].number("offset") == 0
                && reads[i - 1].number("offset") + reads[i - 1].number("size") == 300000;
            QCOMPARE(reads[i].number("seek"), continues ? 0LL : 1LL);
        }
    }
    // The number of switches depends on scheduling, so it is only reported.
    qInfo("%d switches between the two files", switches);
}

void TestSlowDrive::spinsUpAfterIdling()
{
    // The disc stops after 1 s idle and takes 0.25 s to spin up; the log shows 250 ms for it.
    m_drive = mount({QStringLiteral("--spin-down"), QStringLiteral("1"), QStringLiteral("--spin-up"), QStringLiteral("0.25")});
    QCOMPARE(readAll(at(QStringLiteral("sub/c.bin"))).bytes, m_files[QStringLiteral("sub/c.bin")]);
    // Counts every log line so far, so lines below holds only what the read of b.bin added.
    const int before = readLog(m_log).size();
    // 1300 ms is past the 1 s spin-down, so the next read finds the disc stopped.
    QThread::msleep(1300);
    QCOMPARE(readAll(at(QStringLiteral("b.bin"))).bytes, m_files[QStringLiteral("b.bin")]);
    const QList<LogLine> lines = readLog(m_log).mid(before);
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines[0].kind, QStringLiteral("spinup"));
    QCOMPARE(lines[0].real("ms"), 250.0);
    QCOMPARE(lines[1].kind, QStringLiteral("read"));
    QCOMPARE(lines[1].number("spinup"), 1LL);
    // The first read pays 250 ms of spin-up plus a 90 ms seek back from past sub/c.bin's end to
    // b.bin's start, plus the transfer.
    QVERIFY(qAbs(lines[1].real("ms") - (250 + kSeekMs + double(lines[1].number("size")) * 1000 / kRate)) < 0.01);
    // The reads right after it find the disc turning.
    for (int i = 2; i < lines.size(); ++i) {
        QCOMPARE(lines[i].kind, QStringLiteral("read"));
        QCOMPARE(lines[i].number("spinup"), 0LL);
    }
}

void TestSlowDrive::scratchedFileFailsAfterItsGoodBytes()
{
    m_drive = mount();
    const QByteArray source = m_files[QStringLiteral("scratched.bin")];
    // Read through: the first 40,000 bytes, then EIO.
    const ReadResult whole = readAll(at(QStringLiteral("scratched.bin")), 16384);
    QCOMPARE(whole.error, EIO);
    QCOMPARE(whole.bytes, source.left(40000));
    // A read across the edge gets the good part; one beyond it fails.
    const int fd = ::open(QFile::encodeName(at(QStringLiteral("scratched.bin"))).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    char buffer[4000];
    // Asked for 4000 bytes at 39000, it gets the 1000 bytes before the 40000 edge: a short read,
    // not an error.
    QCOMPARE(::pread(fd, buffer, sizeof buffer, 39000), ssize_t(1000));
    QCOMPARE(QByteArray(buffer, 1000), source.mid(39000, 1000));
    errno = 0;
    QCOMPARE(::pread(fd, buffer, sizeof buffer, 60000), ssize_t(-1));
    QCOMPARE(errno, EIO);
    ::close(fd);
    // The other files are whole.
    QCOMPARE(readAll(at(QStringLiteral("b.bin"))).bytes, m_files[QStringLiteral("b.bin")]);
    bool logged = false;
    for (const LogLine& l : readsOnly(readLog(m_log)))
        logged = logged || (l.fields.value(QStringLiteral("error")) == QLatin1String("EIO") && l.file() == QLatin1String("scratched.bin"));
    QVERIFY(logged);
}

void TestSlowDrive::pulledDiscAnswersNoMedium()
{
    m_drive = mount();
    const QByteArray a = m_files[QStringLiteral("a.bin")];
    const int fd = ::open(QFile::encodeName(at(QStringLiteral("a.bin"))).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    char buffer[1000];
    // The file is opened and read once while the disc is in; this descriptor is used again after
    // the disc comes back.
    QCOMPARE(::pread(fd, buffer, sizeof buffer, 0), ssize_t(sizeof buffer));

    QFile control(m_control);
    // Writing "out" to the control file pulls the disc; the test expects the effect as soon as the
    // file is closed.
    QVERIFY(control.open(QIODevice::WriteOnly | QIODevice::Truncate));
    control.write("out\n");
    control.close();
    errno = 0;
    // The already open descriptor now fails with ENOMEDIUM too, not only new opens.
    QCOMPARE(::pread(fd, buffer, sizeof buffer, 1000), ssize_t(-1));
    QCOMPARE(errno, ENOMEDIUM);
    errno = 0;
    QCOMPARE(::open(QFile::encodeName(at(QStringLiteral("b.bin"))).constData(), O_RDONLY), -1);
    QCOMPARE(errno, ENOMEDIUM);
    struct stat st;
    errno = 0;
    QCOMPARE(::stat(QFile::encodeName(at(QStringLiteral("sub/c.bin"))).constData(), &st), -1);
    QCOMPARE(errno, ENOMEDIUM);
    errno = 0;
    // Listing the mount point fails as well, not just the files under it.
    DIR* d = ::opendir(QFile::encodeName(m_mount).constData());
    QVERIFY(!d);
    QCOMPARE(errno, ENOMEDIUM);
    QCOMPARE(readAll(at(QStringLiteral("b.bin"))).error, ENOMEDIUM);

    // Truncate replaces "out" with "in", which puts the disc back.
    QVERIFY(control.open(QIODevice::WriteOnly | QIODevice::Truncate));
    control.write("in\n");
    control.close();
    // Back in: the open file reads on, new opens work, the folder lists again.
    QCOMPARE(::pread(fd, buffer, sizeof buffer, 1000), ssize_t(sizeof buffer));
    QCOMPARE(QByteArray(buffer, sizeof buffer), a.mid(1000, 1000));
    ::close(fd);
    QCOMPARE(readAll(at(QStringLiteral("b.bin"))).bytes, m_files[QStringLiteral("b.bin")]);
    // QDir::Files counts a.bin, b.bin and scratched.bin; sub is a folder and is not counted.
    QCOMPARE(QDir(m_mount).entryList(QDir::Files).size(), 3);

    // The log has the disc out and in, and the first read after it spun up and sought.
    const QList<LogLine> lines = readLog(m_log);
    QStringList kinds;
    for (const LogLine& l : lines)
        kinds.append(l.kind);
    const int eject = kinds.indexOf(QStringLiteral("eject"));
    const int insert = kinds.indexOf(QStringLiteral("insert"));
    // eject > 0 because the first pread logged a read before it.
    QVERIFY(eject > 0 && insert > eject);
    QCOMPARE(kinds.mid(eject + 1, insert - eject - 1), QStringList());  // nothing read while out
    // The first log line after insert must be a spin-up, and the read after that must carry both a
    // seek and the spin-up.
    QCOMPARE(kinds.value(insert + 1), QStringLiteral("spinup"));
    QCOMPARE(lines.value(insert + 2).number("seek"), 1LL);
    QCOMPARE(lines.value(insert + 2).number("spinup"), 1LL);
}

void TestSlowDrive::signalPullsAndPutsBack()
{
    m_drive = mount();
    const QByteArray path = QFile::encodeName(at(QStringLiteral("a.bin")));
    struct stat st;
    QCOMPARE(::stat(path.constData(), &st), 0);
    // SIGUSR1 to the drive process pulls the disc; a second one puts it back.
    QCOMPARE(::kill(pid_t(m_drive->pid()), SIGUSR1), 0);
    // The signal arrives on its own time: wait for its effect.
    int result = 0;
    // Polls up to 100 × 20 ms = 2 s for stat to start failing; errno below is from the last,
    // failing stat.
    for (int i = 0; i < 100 && (result = ::stat(path.constData(), &st)) == 0; ++i)
        QThread::msleep(20);
    QCOMPARE(result, -1);
    QCOMPARE(errno, ENOMEDIUM);
    QCOMPARE(readAll(at(QStringLiteral("a.bin"))).error, ENOMEDIUM);
    QCOMPARE(::kill(pid_t(m_drive->pid()), SIGUSR1), 0);
    // The same wait, this time for stat to succeed again after the second signal.
    for (int i = 0; i < 100 && (result = ::stat(path.constData(), &st)) != 0; ++i)
        QThread::msleep(20);
    QCOMPARE(result, 0);
    QCOMPARE(readAll(at(QStringLiteral("a.bin"))).bytes, m_files[QStringLiteral("a.bin")]);
}

void TestSlowDrive::refusesWrites()
{
    m_drive = mount();
    const QByteArray existing = QFile::encodeName(at(QStringLiteral("a.bin")));
    errno = 0;
    // Opening an existing file for writing fails with EROFS, as do truncate, create, mkdir, unlink
    // and rename below.
    QCOMPARE(::open(existing.constData(), O_WRONLY), -1);
    QCOMPARE(errno, EROFS);
    errno = 0;
    QCOMPARE(::open(existing.constData(), O_RDWR | O_TRUNC), -1);
    QCOMPARE(errno, EROFS);
    errno = 0;
    QCOMPARE(::open(QFile::encodeName(at(QStringLiteral("new.bin"))).constData(), O_WRONLY | O_CREAT, 0644), -1);
    QCOMPARE(errno, EROFS);
    errno = 0;
    QCOMPARE(::mkdir(QFile::encodeName(at(QStringLiteral("newdir"))).constData(), 0755), -1);
    QCOMPARE(errno, EROFS);
    errno = 0;
    QCOMPARE(::unlink(existing.constData()), -1);
    QCOMPARE(errno, EROFS);
    errno = 0;
    QCOMPARE(::rename(existing.constData(), QFile::encodeName(at(QStringLiteral("moved.bin"))).constData()), -1);
    QCOMPARE(errno, EROFS);
    // Nothing reached the source.
    QCOMPARE(QDir(m_source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 4);
    QFile source(m_source + QStringLiteral("/a.bin"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(source.readAll(), m_files[QStringLiteral("a.bin")]);
}

void TestSlowDrive::pageCacheKeepsNothingBetweenOpens()
{
    // With --page-cache, mmap works on the mount; the test then checks that a new open does not
    // reuse cached data.
    m_drive = mount({QStringLiteral("--page-cache")});
    const QByteArray path = QFile::encodeName(at(QStringLiteral("b.bin")));
    const QByteArray source = m_files[QStringLiteral("b.bin")];
    // Mapped, as image libraries read files.
    const int fd = ::open(path.constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    // MAP_SHARED and PROT_READ, as a reader of a read-only file would map it.
    void* map = ::mmap(nullptr, size_t(source.size()), PROT_READ, MAP_SHARED, fd, 0);
    QVERIFY2(map != MAP_FAILED, std::strerror(errno));
    QVERIFY(QByteArray::fromRawData(static_cast<const char*>(map), source.size()) == source);
    ::munmap(map, size_t(source.size()));
    ::close(fd);
    long long once = 0;
    for (const LogLine& r : readsOnly(readLog(m_log)))
        once += r.number("size");
    // The mapping pulled all 200000 bytes of b.bin through logged reads, each byte once.
    QCOMPARE(once, 200000LL);
    // Read again through a new open: every byte comes from the drive again.
    QCOMPARE(readAll(at(QStringLiteral("b.bin"))).bytes, source);
    long long twice = 0;
    for (const LogLine& r : readsOnly(readLog(m_log)))
        twice += r.number("size");
    // The second open reads all 200000 bytes again, so nothing was served from the page cache:
    // 400000 in total.
    QCOMPARE(twice, 400000LL);
}

void TestSlowDrive::unmountsOnTerminate()
{
    m_drive = mount();
    QVERIFY(mounted(m_mount));
    // On failure the message carries the drive's stderr.
    QVERIFY2(m_drive->terminate(), qPrintable(m_drive->stderrText()));
    QVERIFY(!mounted(m_mount));
    // The folder below is the empty mount point again.
    QCOMPARE(QDir(m_mount).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

QTEST_GUILESS_MAIN(TestSlowDrive)
#include "tst_slowdrive.moc"
