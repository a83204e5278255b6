#pragma once

#include "pictures/Picture.h"
#include "pictures/PictureLoader.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

// Pictures read and decoded off the GUI thread.
//
// The files are read by one reader thread, one file at a time, each straight through in
// pieces of at most kChunkBytes, into memory: a disc drive has one head, and two files
// read at once make it jump between them at every piece. What a caller waits for comes
// first and overtakes the read-ahead at the next piece; then the files the latest request
// names for decoding, in its order; then its `rest`, in name order (the disc's order).
//
// Decoding works from the bytes in memory, in two stages: the copy for the stretched view
// (a JPEG decodes it at a reduced scale in a fraction of the time) and the whole picture.
// The view copies have workers of their own, so a whole picture under way never holds up
// the copy a step is about to show; the latest request's pictures come first, in the order
// it names them, and decodings that request no longer names are not begun.
//
// It holds only the files of the latest request and the picture loaded last (the one on
// show), so its memory stays bounded however many pictures are stepped
// through: the bytes of what is named, the view copies of what is named for the view, the
// whole pictures of what is named whole. A picture handed out lives as long as its holders.
// A held file is used only while it has the size and modification time it had when it was
// first looked at; otherwise it is read again, so a file that is gone or changed fails or
// succeeds exactly as it would without the cache. A read that failed is not kept: the next
// load reads the file again itself, so its answer does not depend on the read-ahead.
class PrefetchCache
{
public:
    // Decodes the bytes of a picture file: the whole picture when viewSize is empty,
    // otherwise a copy scaled to viewSize, with the whole picture's size in naturalSize.
    using Decoder = QImage (*)(const QByteArray& bytes, const QSize& viewSize, QSize* naturalSize, QString* error);
    // Told by the reader thread of every piece just before it reads it (tests watch the order).
    using ReadWatcher = std::function<void(const QString& path, qint64 offset, qint64 size)>;

    // How long the requests must pause before the later wholes are begun.
    static constexpr int kQuietMs = 250;
    // The largest piece read at once: a read-ahead gives way to a load within one piece.
    static constexpr qint64 kChunkBytes = 128 * 1024;

    // viewWorkers: threads for the view copies (the whole pictures have one of their own).
    explicit PrefetchCache(Decoder decoder, int viewWorkers = 2, int quietMs = kQuietMs, ReadWatcher watcher = {});
    ~PrefetchCache();

    // The whole picture of path, decoded: the held one when it is still valid (waiting for
    // it when its decoding is under way), otherwise read and decoded now.
    Picture take(const QString& path, QString* error);
    // The picture of path for a view of viewSize device pixels, as soon as its view copy
    // is at hand: a held copy when it is done; the one under way when a worker has begun
    // it; otherwise decoded now, on the caller's thread. The whole picture follows when
    // something needs it or a request asks for it.
    Picture open(const QString& path, const QSize& viewSize, QString* error);
    // Replaces the request before: see ReadAhead.
    void prefetch(const ReadAhead& request);
    // Blocks until nothing is read or decoded, or waiting to be (benchmarks and tests).
    void waitForIdle();
    // Paths held.
    int held() const;
    // The bytes of files held in memory.
    qint64 heldBytes() const;
    // Loads waiting for the reader (tests).
    int loadsWaiting() const;

    class Job;
    struct Shared;

private:
    struct Stamp
    {
        qint64 size = -1;
        QDateTime modified;
        bool valid() const { return size >= 0; }
        bool operator==(const Stamp& o) const { return size == o.size && modified == o.modified; }
    };
    enum class Lane { Views, Wholes };
    struct Task
    {
        std::weak_ptr<Job> job;
        bool later = false;   // waits for the requests to pause
    };

    static Stamp stampOf(const QString& path);
    // The job that stands for path in the cache: the held one, or a new one held from now.
    std::shared_ptr<Job> jobFor(const QString& path, const Stamp& stamp);
    std::shared_ptr<Job> newJob(const QString& path);
    void startWorkers();
    void work(Lane lane);
    void read();
    std::vector<Task>& queue(Lane lane) { return lane == Lane::Views ? m_viewQueue : m_wholeQueue; }

    Decoder m_decoder;
    const int m_viewWorkers;
    const std::chrono::milliseconds m_quiet;
    // The lock, the reader's queues and the wake-ups, shared with the jobs (which may
    // outlive the cache in the pictures handed out).
    std::shared_ptr<Shared> m_shared;
    std::map<QString, std::pair<Stamp, std::shared_ptr<Job>>> m_entries;
    QString m_lastLoaded;             // the path of the latest take() or open()
    std::vector<Task> m_viewQueue;    // most wanted first
    std::vector<Task> m_wholeQueue;
    int m_viewRunning = 0;            // workers of each lane started and not returned
    int m_wholeRunning = 0;
    std::chrono::steady_clock::time_point m_lastRequest;
    QThreadPool m_viewPool;
    QThreadPool m_wholePool;
    std::thread m_reader;
};
