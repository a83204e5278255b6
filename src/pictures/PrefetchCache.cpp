#include "pictures/PrefetchCache.h"

#include "pictures/PictureDecoding.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// The whole pictures are background work: a step, a year or a zoom on the GUI thread and
// the view copies come first when they compete for a processor. (Qt's thread priorities
// do nothing under Linux's normal scheduling; a thread's nice value does.)
void yieldToForegroundWork()
{
#ifdef Q_OS_LINUX
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

} // namespace

// What the cache, its reader and its jobs share: the lock over the reader's queues, every
// job's read state and the cache's own queues, and the wake-ups. The jobs hold it too,
// so that a picture handed out can still be read after the cache has gone.
struct PrefetchCache::Shared
{
    std::mutex mutex;
    std::condition_variable readWork;   // the reader: something to read, or closing
    std::condition_variable bytesDone;  // a file's read has ended (its loaders wait)
    std::condition_variable wake;       // the decoders: a request, a file read, closing
    std::condition_variable idle;       // the reader has nothing left to read
    std::vector<std::weak_ptr<const Job>> demands;    // loads waiting for their bytes, latest last
    std::vector<std::weak_ptr<const Job>> readQueue;  // the read-ahead, in its order
    bool readerBusy = false;
    bool closing = false;
    ReadWatcher watcher;

    // The file to read a piece of next: the latest load's, else the first of the
    // read-ahead not read yet (one begun and put aside goes on where it stopped).
    std::shared_ptr<const Job> next() const;
};

// One file: its bytes, read by the cache's reader, and its picture's two decodings, the
// copy for the view and the whole picture. Each decoding runs once, on a worker thread or
// on the first thread that needs it before a worker has taken it up; whoever needs one
// under way waits for it.
class PrefetchCache::Job : public PendingPicture, public std::enable_shared_from_this<Job>
{
public:
    enum Stage { View, Whole };
    // Guarded by Shared::mutex.
    enum class ReadState { Unread, Reading, Done, Failed };
    enum class Piece { More, Done, Failed };

    Job(QString path, Decoder decoder, std::shared_ptr<Shared> shared)
        : m_path(std::move(path)), m_decoder(decoder), m_shared(std::move(shared))
    {
    }

    const QString& path() const { return m_path; }

    // ---- the bytes (Shared::mutex held by the caller where it says "Locked")

    ReadState readStateLocked() const { return m_readState; }
    void setReadingLocked() const { m_readState = ReadState::Reading; }
    qint64 heldBytesLocked() const { return m_readState == ReadState::Done ? m_bytes.size() : 0; }
    // The end of a read: its bytes, or why it failed.
    void finishReadLocked(Piece piece, const QString& error) const
    {
        if (piece == Piece::Done) {
            m_bytes = std::move(m_pending);
            m_readState = ReadState::Done;
        } else {
            m_readError = error;
            m_readState = ReadState::Failed;
        }
        m_pending = QByteArray();
    }

    // One piece of the file, read on the reader thread without the lock: the reader alone
    // touches the open file and the bytes read so far.
    Piece readPiece(const ReadWatcher& watcher, QString* error) const
    {
        if (!m_file) {
            m_file = std::make_unique<QFile>(m_path);
            // Unbuffered: each piece is one read of the system, of the piece's size.
            if (!m_file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                *error = m_file->errorString();
                m_file.reset();
                return Piece::Failed;
            }
            m_size = m_file->size();
            m_offset = 0;
            m_pending = QByteArray(m_size, Qt::Uninitialized);
        }
        const qint64 want = qMin(kChunkBytes, m_size - m_offset);
        if (want > 0) {
            if (watcher)
                watcher(m_path, m_offset, want);
            const qint64 n = m_file->read(m_pending.data() + m_offset, want);
            if (n <= 0) {
                *error = n < 0 ? m_file->errorString() : QStringLiteral("The file ended before its size");
                m_file.reset();
                return Piece::Failed;
            }
            m_offset += n;
            if (m_offset < m_size)
                return Piece::More;
        }
        m_file.reset();
        return Piece::Done;
    }

    // The file's bytes: those read ahead, or read now by the reader ahead of everything
    // else. A read that failed before is tried again: its failure belongs to that read.
    bool bytes(QByteArray* out, QString* error) const
    {
        Shared& s = *m_shared;
        std::unique_lock<std::mutex> lock(s.mutex);
        if (m_readState == ReadState::Failed)
            m_readState = ReadState::Unread;
        if (m_readState != ReadState::Done && !s.closing) {
            const std::weak_ptr<const Job> self = weak_from_this();
            s.demands.push_back(self);
            s.readWork.notify_all();
            s.bytesDone.wait(lock, [&] {
                return m_readState == ReadState::Done || m_readState == ReadState::Failed || s.closing;
            });
            s.demands.erase(std::remove_if(s.demands.begin(), s.demands.end(),
                                           [this](const std::weak_ptr<const Job>& d) { return d.lock().get() == this; }),
                            s.demands.end());
        }
        if (m_readState == ReadState::Done) {
            *out = m_bytes;
            return true;
        }
        if (m_readState == ReadState::Failed) {
            *error = m_readError;
            return false;
        }
        // The reader has stopped with the cache: read here.
        lock.unlock();
        return picturedecoding::readFile(m_path, out, error);
    }

    // ---- the decodings

    // Whether the stage is still to be begun.
    bool wants(Stage stage) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return stage == View ? m_view == Idle && !m_viewSize.isEmpty() : m_whole == Idle;
    }

    // A view copy of this size from now on; one of another size is made again.
    void wantView(const QSize& size)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_viewSize == size || m_view == Running)
            return;
        m_viewSize = size;
        m_scaled = QImage();
        m_view = Idle;
    }

    // Lets the whole picture go (it is decoded again when something needs it).
    void dropWhole()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_whole != Done)
            return;
        m_image = QImage();
        m_wholeError.clear();
        m_whole = Idle;
    }

    // Lets the view copy go (made again when something needs it).
    void dropView()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_view != Done)
            return;
        m_scaled = QImage();
        m_viewError.clear();
        m_view = Idle;
    }

    // Decodes the stage now unless that is done or under way.
    void run(Stage stage) const
    {
        QImage image;
        QString error;
        if (stage == View)
            runView(&image, &error);
        else
            runWhole(&image, &error);
    }

    // The copy for the view (null when the picture does not decode, with the reason).
    QImage viewCopy(QString* error) const
    {
        for (;;) {
            QImage mine;
            QString why;
            if (runView(&mine, &why)) {
                if (mine.isNull() && error)
                    *error = why;
                return mine;
            }
            std::unique_lock<std::mutex> lock(m_mutex);
            m_done.wait(lock, [this] { return m_view != Running; });
            if (m_view == Done || m_viewSize.isEmpty()) {
                if (m_scaled.isNull() && error)
                    *error = m_viewError;
                return m_scaled;
            }
            // Not done after all (its read failed, or another size is wanted): run it here.
        }
    }

    // The whole picture (null when it does not decode, with the reason).
    QImage wholeImage(QString* error) const
    {
        for (;;) {
            QImage mine;
            QString why;
            if (runWhole(&mine, &why)) {
                if (mine.isNull() && error)
                    *error = why;
                return mine;
            }
            std::unique_lock<std::mutex> lock(m_mutex);
            m_done.wait(lock, [this] { return m_whole != Running; });
            if (m_whole == Done) {
                if (m_image.isNull() && error)
                    *error = m_wholeError;
                return m_image;
            }
        }
    }

    QSize size() const override
    {
        bool hasView;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_natural.isValid())
                return m_natural;
            hasView = !m_viewSize.isEmpty();
        }
        if (hasView) {
            viewCopy(nullptr);
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_natural.isValid())
                return m_natural;
        }
        return image().size();
    }

    QImage image() const override { return wholeImage(nullptr); }

    bool isReady() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_whole == Done;
    }

    QImage scaledCopy(const QSize& size) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_view == Done && m_scaled.size() == size ? m_scaled : QImage();
    }

private:
    enum State { Idle, Running, Done };

    // Decodes the view copy here unless it is done or under way (false: not run here). A
    // copy whose bytes could not be read is not kept: the next load reads them again.
    bool runView(QImage* out, QString* error) const
    {
        QSize size;
        QImage whole;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_view != Idle || m_viewSize.isEmpty())
                return false;
            m_view = Running;
            size = m_viewSize;
            if (m_whole == Done)
                whole = m_image;
        }
        QSize natural;
        QImage scaled;
        bool read = true;
        if (!whole.isNull()) {
            // The whole picture is at hand already: scaling it is quicker than decoding.
            natural = whole.size();
            scaled = whole.size() == size ? whole : whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        } else {
            QByteArray bytes;
            read = this->bytes(&bytes, error);
            if (read)
                scaled = m_decoder(bytes, size, &natural, error);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        *out = scaled;
        m_viewError = *error;
        if (read) {
            m_scaled = std::move(scaled);
            if (!m_scaled.isNull() && natural.isValid())
                m_natural = natural;
            m_view = Done;
        } else {
            m_view = Idle;
        }
        m_done.notify_all();
        return true;
    }

    bool runWhole(QImage* out, QString* error) const
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_whole != Idle)
                return false;
            m_whole = Running;
        }
        QByteArray bytes;
        QImage image;
        const bool read = this->bytes(&bytes, error);
        if (read)
            image = m_decoder(bytes, QSize(), nullptr, error);
        std::lock_guard<std::mutex> lock(m_mutex);
        *out = image;
        m_wholeError = *error;
        if (read) {
            m_image = std::move(image);
            if (!m_image.isNull())
                m_natural = m_image.size();
            m_whole = Done;
        } else {
            m_whole = Idle;
        }
        m_done.notify_all();
        return true;
    }

    const QString m_path;
    const Decoder m_decoder;
    const std::shared_ptr<Shared> m_shared;

    // The bytes: the state and the result under Shared::mutex; the open file, its size,
    // the place reached and the bytes so far are the reader's alone.
    mutable ReadState m_readState = ReadState::Unread;
    mutable QByteArray m_bytes;
    mutable QString m_readError;
    mutable std::unique_ptr<QFile> m_file;
    mutable qint64 m_size = 0;
    mutable qint64 m_offset = 0;
    mutable QByteArray m_pending;

    // The decodings, under the job's own lock.
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_done;
    QSize m_viewSize;
    mutable State m_view = Idle;
    mutable State m_whole = Idle;
    mutable QSize m_natural;
    mutable QImage m_scaled;
    mutable QImage m_image;
    mutable QString m_viewError;
    mutable QString m_wholeError;
};

std::shared_ptr<const PrefetchCache::Job> PrefetchCache::Shared::next() const
{
    auto unread = [](const std::shared_ptr<const Job>& job) {
        return job && (job->readStateLocked() == Job::ReadState::Unread || job->readStateLocked() == Job::ReadState::Reading);
    };
    for (auto it = demands.rbegin(); it != demands.rend(); ++it) {
        if (std::shared_ptr<const Job> job = it->lock(); unread(job))
            return job;
    }
    for (const std::weak_ptr<const Job>& ahead : readQueue) {
        if (std::shared_ptr<const Job> job = ahead.lock(); unread(job))
            return job;
    }
    return nullptr;
}

PrefetchCache::PrefetchCache(Decoder decoder, int viewWorkers, int quietMs, ReadWatcher watcher)
    : m_decoder(decoder), m_viewWorkers(qMax(1, viewWorkers)), m_quiet(quietMs), m_shared(std::make_shared<Shared>())
{
    m_shared->watcher = std::move(watcher);
    m_viewPool.setMaxThreadCount(m_viewWorkers);
    // One whole picture at a time: each takes as long as several view copies.
    m_wholePool.setMaxThreadCount(1);
    m_reader = std::thread([this] { read(); });
}

PrefetchCache::~PrefetchCache()
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->closing = true;
        m_shared->readQueue.clear();
        m_viewQueue.clear();
        m_wholeQueue.clear();
        m_entries.clear();
    }
    for (std::condition_variable* cv : {&m_shared->readWork, &m_shared->bytesDone, &m_shared->wake, &m_shared->idle})
        cv->notify_all();
    // A piece or a decoding under way ends first; its picture lives on with whoever holds it.
    m_reader.join();
    m_viewPool.waitForDone();
    m_wholePool.waitForDone();
}

void PrefetchCache::read()
{
    Shared& s = *m_shared;
    std::unique_lock<std::mutex> lock(s.mutex);
    while (!s.closing) {
        std::shared_ptr<const Job> job = s.next();
        if (!job) {
            s.readerBusy = false;
            s.idle.notify_all();
            s.readWork.wait(lock);
            continue;
        }
        s.readerBusy = true;
        job->setReadingLocked();
        lock.unlock();
        QString error;
        const Job::Piece piece = job->readPiece(s.watcher, &error);
        lock.lock();
        if (piece != Job::Piece::More) {
            job->finishReadLocked(piece, error);
            s.bytesDone.notify_all();
            s.wake.notify_all();
        }
        // The next piece is the most wanted file's, which a load may have changed meanwhile.
    }
    s.readerBusy = false;
    s.idle.notify_all();
}

PrefetchCache::Stamp PrefetchCache::stampOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return {info.size(), info.lastModified()};
}

std::shared_ptr<PrefetchCache::Job> PrefetchCache::newJob(const QString& path)
{
    return std::make_shared<Job>(path, m_decoder, m_shared);
}

std::shared_ptr<PrefetchCache::Job> PrefetchCache::jobFor(const QString& path, const Stamp& stamp)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_lastLoaded = path;
    auto& entry = m_entries[path];
    if (!entry.second || !(entry.first == stamp))
        entry = {stamp, newJob(path)};
    return entry.second;
}

Picture PrefetchCache::take(const QString& path, QString* error)
{
    const Stamp stamp = stampOf(path);
    // A file that is not there is not held: the read fails with the system's reason.
    const std::shared_ptr<Job> job = stamp.valid() ? jobFor(path, stamp) : newJob(path);
    QString why;
    if (job->wholeImage(&why).isNull()) {
        if (error)
            *error = why;
        return Picture();
    }
    return Picture(std::shared_ptr<const PendingPicture>(job));
}

Picture PrefetchCache::open(const QString& path, const QSize& viewSize, QString* error)
{
    if (viewSize.isEmpty())
        return take(path, error);
    const Stamp stamp = stampOf(path);
    const std::shared_ptr<Job> job = stamp.valid() ? jobFor(path, stamp) : newJob(path);
    job->wantView(viewSize);
    const QImage scaled = job->viewCopy(error);
    if (scaled.isNull())
        return Picture();
    return Picture(std::shared_ptr<const PendingPicture>(job), scaled);
}

void PrefetchCache::prefetch(const ReadAhead& request)
{
    // The files are looked at before the lock is taken: the workers need it meanwhile.
    QHash<QString, Stamp> stamps;
    for (const QStringList* list : {&request.views, &request.wholes, &request.laterWholes, &request.rest}) {
        for (const QString& path : *list) {
            if (!stamps.contains(path))
                stamps.insert(path, stampOf(path));
        }
    }
    QSet<QString> wholes(request.wholes.begin(), request.wholes.end());
    for (const QString& path : request.laterWholes)
        wholes.insert(path);
    const QSet<QString> views(request.views.begin(), request.views.end());
    const QSet<QString> rest(request.rest.begin(), request.rest.end());
    QStringList restInOrder(rest.begin(), rest.end());
    std::sort(restInOrder.begin(), restInOrder.end());
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_lastRequest = std::chrono::steady_clock::now();
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            const auto stamp = stamps.constFind(it->first);
            const bool heldOutside = it->second.second.use_count() > 1;
            if (stamp == stamps.constEnd()) {
                // Not named: only the picture loaded last stays (it is on show, and whoever
                // loaded it may load it again).
                if (it->first == m_lastLoaded)
                    ++it;
                else
                    it = m_entries.erase(it);
            } else if (!stamp->valid() || !(it->second.first == *stamp)) {
                it = m_entries.erase(it);
            } else {
                // What is not wanted decoded goes unless someone holds it; the bytes stay.
                if (!heldOutside && !wholes.contains(it->first))
                    it->second.second->dropWhole();
                if (!heldOutside && !views.contains(it->first))
                    it->second.second->dropView();
                ++it;
            }
        }
        auto held = [this, &stamps](const QString& path) -> std::shared_ptr<Job> {
            const Stamp stamp = stamps.value(path);
            if (!stamp.valid())
                return nullptr;
            auto& entry = m_entries[path];
            if (!entry.second)
                entry = {stamp, newJob(path)};
            return entry.second;
        };
        m_viewQueue.clear();
        m_wholeQueue.clear();
        for (const QString& path : request.views) {
            if (const std::shared_ptr<Job> job = held(path)) {
                job->wantView(request.viewSize);
                if (job->wants(Job::View))
                    m_viewQueue.push_back({job, false});
            }
        }
        for (const QStringList* list : {&request.wholes, &request.laterWholes}) {
            for (const QString& path : *list) {
                if (const std::shared_ptr<Job> job = held(path); job && job->wants(Job::Whole))
                    m_wholeQueue.push_back({job, list == &request.laterWholes});
            }
        }
        // The reader's order: the pictures wanted soon (the zoomed view's next, the
        // neighbours, the one on show), then the rest as the disc holds them.
        std::vector<std::weak_ptr<const Job>>& reads = m_shared->readQueue;
        reads.clear();
        QSet<QString> queued;
        auto queue = [&](const QString& path) {
            if (queued.contains(path))
                return;
            queued.insert(path);
            if (const std::shared_ptr<Job> job = held(path))
                reads.push_back(job);
        };
        for (const QStringList* list : {&request.wholes, &request.views, &request.laterWholes}) {
            for (const QString& path : *list) {
                if (!rest.contains(path))
                    queue(path);
            }
        }
        for (const QString& path : restInOrder)
            queue(path);
        startWorkers();
    }
    m_shared->wake.notify_all();
    m_shared->readWork.notify_all();
}

void PrefetchCache::startWorkers()
{
    while (m_viewRunning < m_viewWorkers && m_viewRunning < int(m_viewQueue.size())) {
        ++m_viewRunning;
        m_viewPool.start([this] { work(Lane::Views); });
    }
    if (m_wholeRunning == 0 && !m_wholeQueue.empty()) {
        ++m_wholeRunning;
        m_wholePool.start([this] { work(Lane::Wholes); });
    }
}

void PrefetchCache::work(Lane lane)
{
    if (lane == Lane::Wholes)
        yieldToForegroundWork();
    const Job::Stage stage = lane == Lane::Views ? Job::View : Job::Whole;
    int& running = lane == Lane::Views ? m_viewRunning : m_wholeRunning;
    Shared& s = *m_shared;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(s.mutex);
            std::vector<Task>& tasks = queue(lane);
            for (;;) {
                if (s.closing || tasks.empty()) {
                    --running;
                    return;
                }
                // The first task whose bytes are in memory; those still to be read wait
                // for the reader, those it could not read are left to the loads.
                std::optional<std::chrono::steady_clock::time_point> due;
                for (auto it = tasks.begin(); it != tasks.end();) {
                    std::shared_ptr<Job> candidate = it->job.lock();
                    if (!candidate || !candidate->wants(stage)) {
                        it = tasks.erase(it);
                        continue;
                    }
                    if (it->later && std::chrono::steady_clock::now() < m_lastRequest + m_quiet) {
                        due = m_lastRequest + m_quiet;
                        break;
                    }
                    const Job::ReadState read = candidate->readStateLocked();
                    if (read == Job::ReadState::Done) {
                        job = std::move(candidate);
                        tasks.erase(it);
                        break;
                    }
                    if (read == Job::ReadState::Failed)
                        it = tasks.erase(it);
                    else
                        ++it;
                }
                if (job)
                    break;
                if (tasks.empty())
                    continue;
                // A file read or a new request wakes this up.
                if (due)
                    s.wake.wait_until(lock, *due);
                else
                    s.wake.wait(lock);
            }
        }
        job->run(stage);
    }
}

void PrefetchCache::waitForIdle()
{
    {
        std::unique_lock<std::mutex> lock(m_shared->mutex);
        m_shared->idle.wait(lock, [this] { return m_shared->closing || (!m_shared->readerBusy && !m_shared->next()); });
    }
    m_viewPool.waitForDone();
    m_wholePool.waitForDone();
}

int PrefetchCache::held() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return int(m_entries.size());
}

int PrefetchCache::loadsWaiting() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return int(m_shared->demands.size());
}

qint64 PrefetchCache::heldBytes() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    qint64 total = 0;
    for (const auto& entry : m_entries)
        total += entry.second.second->heldBytesLocked();
    return total;
}
