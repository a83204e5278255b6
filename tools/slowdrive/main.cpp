// vantorra-slowdrive: serves a folder read-only through FUSE with the timing of a 48x CD-ROM
// drive, so that tests and benchmarks see what the program sees on a real disc: a transfer
// rate, a seek whenever a read does not continue where the last one ended, one request at a
// time, a spin-up after idling, scratched files and a disc pulled out and put back.
#define FUSE_USE_VERSION 31
#include <fuse.h>
#include <fuse_lowlevel.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Printed whole when -h or --help is met in the argument loop, and main then exits with 0; a bad
// option earlier on the command line ends the run with 2 first.
const char kUsage[] =
    "usage: vantorra-slowdrive [OPTIONS] SOURCE MOUNTPOINT [FUSE OPTIONS]\n"
    "Serves the folder SOURCE read-only at MOUNTPOINT with the timing of a 48x CD-ROM drive.\n"
    "The files lie on one virtual disc in name order (depth first, each folder's entries in\n"
    "byte order of their names); a read that does not continue where the last read ended is\n"
    "charged a seek. One request is served at a time.\n"
    "\n"
    "  --rate MB_PER_S      transfer rate in 1,000,000 bytes per second (default 7.2)\n"
    "  --seek MS            time charged for a seek (default 90)\n"
    "  --spin-down SECONDS  idle time after which the disc stops (default 30; 0: never)\n"
    "  --spin-up SECONDS    time charged to the first read after the disc stopped (default 1.5)\n"
    "  --fail NAME:BYTES    reads of file NAME (relative to SOURCE) beyond its first BYTES\n"
    "                       bytes fail with EIO, as on a scratched disc (repeatable)\n"
    "  --control FILE       the disc is out while FILE's first word is \"out\": every\n"
    "                       operation then fails with ENOMEDIUM\n"
    "  --log FILE           one line per read served and per spin-up, eject and insertion\n"
    "  --page-cache         reads go through the kernel's page cache and its read-ahead, as\n"
    "                       they do over a real disc, and files can be mapped (mmap); the\n"
    "                       cache is dropped at every open and with every mount. Without it\n"
    "                       every read(2) reaches the drive as it was made (direct I/O),\n"
    "                       and mmap is refused\n"
    "  -h, --help           this text\n"
    "SIGUSR1 pulls the disc out, and puts it back when sent again.\n"
    "FUSE options: -f (stay in the foreground), -s (one thread), -d (debug), -o OPTION.\n"
    "SIGTERM or SIGINT unmounts; so does fusermount3 -u MOUNTPOINT.\n"
    "\n"
    "Log lines (times in s since the drive started, ms charged):\n"
    "  read offset=O size=N seek=0|1 spinup=0|1 ms=M start=T end=T [error=EIO] file=NAME\n"
    "  spinup ms=M at=T\n"
    "  eject at=T\n"
    "  insert at=T\n"
    "Reads at or past the end of a file are answered without the disc and not logged.\n";

// One folder or regular file found under SOURCE at start. scan fills it, layOut sets its mode,
// offset and fail point, and after that the FUSE callbacks only read it.
struct Entry
{
    std::string path;            // "/" for the root, "/Ads/x.jpg" below it
    bool dir = false;
    struct stat st = {};         // the source's, without write permissions
    // The sum of the sizes of all files before it in disc order; folders take no room. With a.jpg
    // of 100 bytes then b.jpg of 50, b.jpg starts at 100.
    long long discOffset = 0;    // where a file starts on the virtual disc
    // Set from --fail; 0 makes every read of the file fail.
    long long failAfter = -1;    // reads beyond this many bytes fail (-1: none)
    // Only the names kept by scan (folders and regular files), in byte order.
    std::vector<std::string> children;  // a folder's names, in order
};

struct Options
{
    // main stores --rate times 1e6 and refuses 0, so the division in timedRead always has a
    // divisor above 0.
    double rate = 7.2e6;  // bytes per second
    double seekMs = 90;
    // 0 turns off the spin-down after idling; a reinsertion still stops the disc.
    double spinDownS = 30;
    double spinUpS = 1.5;
    // Names relative to SOURCE with leading slashes stripped; the byte count is the parsed number
    // truncated to a whole number.
    std::vector<std::pair<std::string, long long>> fails;
    std::string control;
    std::string log;
    std::string source;
    bool pageCache = false;
};

// The one drive, reached from every callback through g_drive. head serialises timed reads,
// stateMutex guards the disc-out state, and logMutex keeps log lines whole.
struct Drive
{
    Options options;
    std::vector<Entry> entries;  // in disc order, the root first
    // Maps each Entry's path to its index in entries; filled by layOut.
    std::map<std::string, size_t> byPath;
    Clock::time_point started = Clock::now();
    FILE* log = nullptr;
    std::mutex logMutex;

    // The head: one request at a time.
    std::mutex head;
    // The disc position just after the last read. -1 matches no position, so the next read is
    // charged a seek.
    long long headPosition = 0;  // -1: unknown, after the disc was put back
    // The end of the last read, measured against spinDownS.
    Clock::time_point lastAccess = Clock::now();
    bool stopped = false;        // put back in: spins up on the next read
    // The value of insertions that timedRead last acted on; a difference means the disc went back
    // in since then.
    unsigned seenInsertions = 0;

    // The disc in or out: the signal's toggle and the control file's word.
    std::mutex stateMutex;
    // Starts from the control file in main, so a disc already out at start is not logged as an
    // eject.
    bool lastOut = false;
    // Atomic because discOut raises it under stateMutex while timedRead reads it under head.
    std::atomic<unsigned> insertions{0};
};

Drive* g_drive = nullptr;
// Flipped only by onUsr1; volatile sig_atomic_t lets the handler's write be seen by the callbacks.
volatile sig_atomic_t g_signalOut = 0;

void onUsr1(int)
{
    g_signalOut = !g_signalOut;
}

double secondsSinceStart(Clock::time_point t)
{
    return std::chrono::duration<double>(t - g_drive->started).count();
}

// The format attribute lets the compiler check each call's arguments against its printf format.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Does nothing without --log. Writes the line under logMutex with a newline added, so lines from
// FUSE's threads never interleave.
void logLine(const char* format, ...)
{
    if (!g_drive->log)
        return;
    std::lock_guard<std::mutex> lock(g_drive->logMutex);
    va_list args;
    va_start(args, format);
    std::vfprintf(g_drive->log, format, args);
    va_end(args);
    std::fputc('\n', g_drive->log);
    // Readers look at the log as soon as their read returns.
    std::fflush(g_drive->log);
}

// The file counts as out only when its first whitespace-separated word is exactly out. For
// example, "out\n" and "  out" mean out, while "outside", an empty file or a missing file mean in.
bool controlSaysOut()
{
    const std::string& path = g_drive->options.control;
    if (path.empty())
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[64];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return false;
    text[n] = 0;
    char word[16] = {0};
    return std::sscanf(text, "%15s", word) == 1 && std::strcmp(word, "out") == 0;
}

// Whether the disc is out now; logs the changes and counts the insertions.
bool discOut()
{
    // Called at the start of most operations, so the control file is read again each time.
    const bool out = g_signalOut || controlSaysOut();
    std::lock_guard<std::mutex> lock(g_drive->stateMutex);
    // A change is logged once, by the first operation that notices it; only a return to in raises
    // insertions.
    if (out != g_drive->lastOut) {
        g_drive->lastOut = out;
        if (!out)
            ++g_drive->insertions;
        logLine("%s at=%.6f", out ? "eject" : "insert", secondsSinceStart(Clock::now()));
    }
    return out;
}

// An exact match on the path string, with "/" for the root.
const Entry* find(const char* path)
{
    const auto it = g_drive->byPath.find(path);
    return it == g_drive->byPath.end() ? nullptr : &g_drive->entries[it->second];
}

// ---- The disc's contents, read once at the start --------------------------------------

bool scan(const std::string& sourceDir, const std::string& path, std::vector<Entry>* out, std::string* error)
{
    // Depth first: a folder's Entry is pushed before its contents, so entries comes out in disc
    // order. The root gets "/" but passes an empty prefix, so its children become "/name".
    Entry dir;
    dir.path = path.empty() ? "/" : path;
    dir.dir = true;
    if (::stat(sourceDir.c_str(), &dir.st) != 0) {
        *error = sourceDir + ": " + std::strerror(errno);
        return false;
    }
    DIR* d = ::opendir(sourceDir.c_str());
    if (!d) {
        *error = sourceDir + ": " + std::strerror(errno);
        return false;
    }
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.emplace_back(e->d_name);
    }
    ::closedir(d);
    // std::string compares chars as unsigned bytes, which gives the byte order of names that the
    // usage text promises.
    std::sort(names.begin(), names.end());
    // An index rather than a reference, because the push_backs in the recursion can reallocate
    // out.
    const size_t self = out->size();
    out->push_back(dir);
    for (const std::string& name : names) {
        const std::string source = sourceDir + "/" + name;
        struct stat st;
        // Links are followed, as on a disc written from this folder; anything else is left out.
        if (::stat(source.c_str(), &st) != 0 || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)))
            continue;
        (*out)[self].children.push_back(name);
        if (S_ISDIR(st.st_mode)) {
            // A failure anywhere below ends the whole scan.
            if (!scan(source, path + "/" + name, out, error))
                return false;
        } else {
            Entry file;
            file.path = path + "/" + name;
            file.st = st;
            out->push_back(file);
        }
    }
    return true;
}

// Scans SOURCE, gives each file its disc offset in scan order, removes the write bits from every
// mode and fills byPath. Only then are the --fail names resolved against the finished map.
bool layOut(Drive* drive, std::string* error)
{
    if (!scan(drive->options.source, "", &drive->entries, error))
        return false;
    long long position = 0;
    for (size_t i = 0; i < drive->entries.size(); ++i) {
        Entry& e = drive->entries[i];
        e.st.st_mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
        if (!e.dir) {
            e.discOffset = position;
            position += e.st.st_size;
        }
        drive->byPath[e.path] = i;
    }
    // A name given twice to --fail keeps the last byte count.
    for (const auto& [name, bytes] : drive->options.fails) {
        const auto it = drive->byPath.find("/" + name);
        // A folder name is refused just like a missing one.
        if (it == drive->byPath.end() || drive->entries[it->second].dir) {
            *error = "--fail: no file " + name + " in " + drive->options.source;
            return false;
        }
        drive->entries[it->second].failAfter = bytes;
    }
    return true;
}

// ---- The timed part: one request at a time ---------------------------------------------

int timedRead(const Entry& e, int fd, char* buf, size_t size, off_t offset)
{
    Drive& d = *g_drive;
    const long long fileSize = e.st.st_size;
    // Reads at or past the end return 0 before the head lock, so they are neither timed nor
    // logged.
    if (offset >= fileSize)
        return 0;
    // For example, a file of 1000 bytes read at offset 900 with size 4096 gives want 100.
    long long want = std::min<long long>(size, fileSize - offset);
    bool fails = false;
    // With failAfter 500, a read at 400 for 4096 bytes returns 100 bytes, and the next read at 500
    // fails.
    if (e.failAfter >= 0) {
        if (offset >= e.failAfter)
            fails = true;
        else
            want = std::min(want, e.failAfter - offset);  // the good part, then EIO on the next read
    }

    // Held through the sleep below, so concurrent reads queue up and each waits for the one before
    // it.
    std::lock_guard<std::mutex> lock(d.head);
    const auto start = Clock::now();
    const unsigned insertions = d.insertions.load();
    // The disc went back in since the last read, so this read spins up and seeks.
    if (insertions != d.seenInsertions) {
        d.seenInsertions = insertions;
        d.stopped = true;
        d.headPosition = -1;
    }
    // When spinDownS is 0 an idle disc never stops; only a reinsertion causes a spin-up.
    const bool spinUp = d.stopped || (d.options.spinDownS > 0 &&
                                      std::chrono::duration<double>(start - d.lastAccess).count() >= d.options.spinDownS);
    d.stopped = false;
    const long long position = e.discOffset + offset;
    const bool seek = position != d.headPosition;

    long long got = 0;
    int error = 0;
    if (!fails) {
        // Reads the source until want bytes arrive, pread reports end of file, or an error other
        // than EINTR occurs. A file that shrank since the scan gives got below want.
        while (got < want) {
            const ssize_t n = ::pread(fd, buf + got, size_t(want - got), offset + got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = errno;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
    }
    // For example, a spin-up of 1.5 s plus a 90 ms seek plus 72,000 bytes at 7.2e6 bytes/s charges
    // 1500 + 90 + 10 = 1600 ms. The sleep runs until start plus that time, so the time spent in
    // pread is part of the charge and not added to it.
    const double spinMs = spinUp ? d.options.spinUpS * 1000 : 0;
    const double chargedMs = spinMs + (seek ? d.options.seekMs : 0) + double(got) * 1000 / d.options.rate;
    std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long long>(chargedMs * 1000)));
    const auto end = Clock::now();
    // A failed read leaves the head where it was, so a retry at the same place is not charged a
    // seek.
    d.headPosition = fails || error ? position : position + got;
    d.lastAccess = end;

    // Logged after the sleep, with the spinup line written before its read line.
    if (spinUp)
        logLine("spinup ms=%.3f at=%.6f", spinMs, secondsSinceStart(start));
    // The logged size is the number of bytes got, and the file name is given without its leading
    // slash.
    logLine("read offset=%lld size=%lld seek=%d spinup=%d ms=%.3f start=%.6f end=%.6f %sfile=%s", (long long)offset, got,
            seek ? 1 : 0, spinUp ? 1 : 0, chargedMs, secondsSinceStart(start), secondsSinceStart(end),
            fails ? "error=EIO " : error ? "error=read " : "", e.path.c_str() + 1);
    // A failing read is still charged any spin-up and seek, but no transfer time.
    if (fails)
        return -EIO;
    if (error)
        return -error;
    return int(got);
}

// ---- FUSE operations ----------------------------------------------------------------------

void* opInit(fuse_conn_info*, fuse_config* cfg)
{
    // Nothing kept by the kernel beyond an open file's pages: every open asks the drive,
    // every read reaches it, and a pulled disc is seen at once.
    cfg->direct_io = g_drive->options.pageCache ? 0 : 1;
    cfg->kernel_cache = 0;
    cfg->auto_cache = 0;
    // Zero timeouts make the kernel ask getattr on each lookup, so discOut is checked there too.
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    return g_drive;
}

// Returns the stat taken at the scan, minus write bits; changes to SOURCE after start are not
// seen.
int opGetattr(const char* path, struct stat* st, fuse_file_info*)
{
    if (discOut())
        return -ENOMEDIUM;
    const Entry* e = find(path);
    if (!e)
        return -ENOENT;
    *st = e->st;
    return 0;
}

int opAccess(const char* path, int mask)
{
    if (discOut())
        return -ENOMEDIUM;
    if (!find(path))
        return -ENOENT;
    // Only write access is refused; read and execute are granted without looking at the mode.
    return (mask & W_OK) ? -EROFS : 0;
}

int opOpendir(const char* path, fuse_file_info*)
{
    if (discOut())
        return -ENOMEDIUM;
    const Entry* e = find(path);
    if (!e)
        return -ENOENT;
    return e->dir ? 0 : -ENOTDIR;
}

// Ignores the offset and lists every child in one pass. Each child's stat goes with its name.
int opReaddir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags)
{
    if (discOut())
        return -ENOMEDIUM;
    const Entry* e = find(path);
    if (!e)
        return -ENOENT;
    if (!e->dir)
        return -ENOTDIR;
    fill(buf, ".", nullptr, 0, fuse_fill_dir_flags(0));
    fill(buf, "..", nullptr, 0, fuse_fill_dir_flags(0));
    // Keeps the root's children from getting a double slash.
    const std::string prefix = e->path == "/" ? "/" : e->path + "/";
    for (const std::string& name : e->children) {
        const Entry* child = find((prefix + name).c_str());
        fill(buf, name.c_str(), child ? &child->st : nullptr, 0, fuse_fill_dir_flags(0));
    }
    return 0;
}

// Only the disc state is checked here; opening is not timed. The source file's descriptor goes
// into fh, and opRelease closes it.
int opOpen(const char* path, fuse_file_info* fi)
{
    if (discOut())
        return -ENOMEDIUM;
    const Entry* e = find(path);
    if (!e)
        return -ENOENT;
    if (e->dir)
        return -EISDIR;
    // Any write mode or O_TRUNC is refused, even though the source itself could be written.
    if ((fi->flags & O_ACCMODE) != O_RDONLY || (fi->flags & O_TRUNC))
        return -EROFS;
    const std::string source = g_drive->options.source + e->path;
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    fi->fh = uint64_t(fd);
    fi->direct_io = g_drive->options.pageCache ? 0 : 1;
    fi->keep_cache = 0;  // the pages of an earlier open are dropped
    return 0;
}

// A pulled disc is refused before timedRead, so it neither moves the head nor takes the head lock.
int opRead(const char* path, char* buf, size_t size, off_t offset, fuse_file_info* fi)
{
    if (discOut())
        return -ENOMEDIUM;
    const Entry* e = find(path);
    if (!e)
        return -ENOENT;
    return timedRead(*e, int(fi->fh), buf, size, offset);
}

// Not checked against discOut, so descriptors are still closed while the disc is out.
int opRelease(const char*, fuse_file_info* fi)
{
    ::close(int(fi->fh));
    return 0;
}

// Reports 2048-byte blocks rounded up from the total file size; for example, 3000 bytes gives 2
// blocks. f_files counts folders, the root among them.
int opStatfs(const char*, struct statvfs* st)
{
    if (discOut())
        return -ENOMEDIUM;
    std::memset(st, 0, sizeof *st);
    st->f_bsize = st->f_frsize = 2048;
    long long bytes = 0;
    for (const Entry& e : g_drive->entries)
        bytes += e.dir ? 0 : e.st.st_size;
    st->f_blocks = fsblkcnt_t((bytes + 2047) / 2048);
    st->f_files = fsfilcnt_t(g_drive->entries.size());
    st->f_namemax = NAME_MAX;
    st->f_flag = ST_RDONLY;
    return 0;
}

// Every change to the disc is refused, as a pressed disc refuses it.
int refuseMode(const char*, mode_t) { return -EROFS; }
int refuseNode(const char*, mode_t, dev_t) { return -EROFS; }
int refusePath(const char*) { return -EROFS; }
// Serves both symlink and link, which share this signature.
int refuseTwo(const char*, const char*) { return -EROFS; }
int refuseRename(const char*, const char*, unsigned) { return -EROFS; }
int refuseChmod(const char*, mode_t, fuse_file_info*) { return -EROFS; }
int refuseChown(const char*, uid_t, gid_t, fuse_file_info*) { return -EROFS; }
int refuseTruncate(const char*, off_t, fuse_file_info*) { return -EROFS; }
int refuseWrite(const char*, const char*, size_t, off_t, fuse_file_info*) { return -EROFS; }
int refuseCreate(const char*, mode_t, fuse_file_info*) { return -EROFS; }
int refuseUtimens(const char*, const timespec*, fuse_file_info*) { return -EROFS; }

// ---- Command line -------------------------------------------------------------------------

bool parseNumber(const char* text, double* value)
{
    // Accepts 0 and positive decimals only. Trailing text ("2ms"), an empty string, a range error
    // and negative values are all refused.
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    if (errno || end == text || *end || v < 0)
        return false;
    *value = v;
    return true;
}

// Makes a relative path absolute from the working directory at parse time; if getcwd fails, the
// path is returned unchanged.
std::string absolute(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : path;
}

// Mounts, serves until unmounted or told to stop, unmounts. A termination signal (SIGTERM,
// SIGINT, SIGHUP) is the ordinary end and exits with 0.
int serve(int argc, char** argv, const fuse_operations& ops)
{
    // fuse_parse_cmdline takes -f, -s, -d and the mountpoint from what main passed through.
    fuse_args args = FUSE_ARGS_INIT(argc, argv);
    fuse_cmdline_opts opts = {};
    if (fuse_parse_cmdline(&args, &opts) != 0)
        return 2;
    // Stays 1 if any step from fuse_new up to the signal handlers fails.
    int rc = 1;
    if (fuse* f = fuse_new(&args, &ops, sizeof ops, g_drive)) {
        if (fuse_mount(f, opts.mountpoint) == 0) {
            fuse_session* session = fuse_get_session(f);
            if (fuse_daemonize(opts.foreground) == 0 && fuse_set_signal_handlers(session) == 0) {
                // -s chooses the single-threaded loop; otherwise the threads still meet at the
                // head lock in timedRead.
                const int res = opts.singlethread ? fuse_loop(f) : fuse_loop_mt(f, opts.clone_fd);
                fuse_remove_signal_handlers(session);
                rc = (res == 0 || res == SIGTERM || res == SIGINT || res == SIGHUP) ? 0 : 1;
            }
            fuse_unmount(f);
        }
        fuse_destroy(f);
    }
    // The mountpoint string is allocated by fuse_parse_cmdline and freed here.
    std::free(opts.mountpoint);
    fuse_opt_free_args(&args);
    return rc;
}

} // namespace

int main(int argc, char** argv)
{
    // Static, so the storage that g_drive points to lasts for the whole program.
    static Drive drive;
    g_drive = &drive;
    Options& o = drive.options;
    // FUSE's argument list starts with the program name, as an argv does.
    std::vector<char*> fuseArgs{argv[0]};
    std::vector<char*> positional;
    auto bad = [](const std::string& what) {
        std::fprintf(stderr, "vantorra-slowdrive: %s (see --help)\n", what.c_str());
        return 2;
    };
    // Options the drive knows are used here; -o with its value and any other dash argument go to
    // FUSE, and everything else is positional.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--rate" || a == "--seek" || a == "--spin-down" || a == "--spin-up") {
            double v;
            if (!hasValue || !parseNumber(argv[++i], &v))
                return bad(a + " needs a number");
            if (a == "--rate") {
                // --rate alone must be above 0; the other three accept 0.
                if (v <= 0)
                    return bad("--rate must be above 0");
                o.rate = v * 1e6;
            } else if (a == "--seek") {
                o.seekMs = v;
            } else if (a == "--spin-down") {
                o.spinDownS = v;
            } else {
                o.spinUpS = v;
            }
        } else if (a == "--fail") {
            const std::string value = hasValue ? argv[++i] : "";
            // rfind lets a name contain colons: "a:b.jpg:1000" gives the name a:b.jpg with 1000
            // bytes. A colon at the start, meaning an empty name, is refused.
            const size_t colon = value.rfind(':');
            double bytes;
            if (colon == std::string::npos || colon == 0 || !parseNumber(value.c_str() + colon + 1, &bytes))
                return bad("--fail needs NAME:BYTES");
            std::string name = value.substr(0, colon);
            while (!name.empty() && name[0] == '/')
                name.erase(0, 1);
            o.fails.emplace_back(name, (long long)bytes);
        } else if (a == "--control" || a == "--log") {
            if (!hasValue)
                return bad(a + " needs a file");
            (a == "--control" ? o.control : o.log) = absolute(argv[++i]);
        } else if (a == "--page-cache") {
            o.pageCache = true;
        } else if (a == "-o" && hasValue) {
            fuseArgs.push_back(argv[i]);
            fuseArgs.push_back(argv[++i]);
        } else if (a.size() > 1 && a[0] == '-') {
            fuseArgs.push_back(argv[i]);
        } else {
            positional.push_back(argv[i]);
        }
    }
    if (positional.size() != 2)
        return bad("needs SOURCE and MOUNTPOINT");
    char resolved[PATH_MAX];
    // SOURCE must exist; realpath also resolves links in its path.
    if (!::realpath(positional[0], resolved))
        return bad(std::string(positional[0]) + ": " + std::strerror(errno));
    o.source = resolved;
    std::string error;
    if (!layOut(&drive, &error))
        return bad(error);
    if (!o.log.empty()) {
        // Append mode, so several runs share one log.
        drive.log = std::fopen(o.log.c_str(), "a");
        if (!drive.log)
            return bad(o.log + ": " + std::strerror(errno));
    }
    drive.lastOut = controlSaysOut();

    struct sigaction sa = {};
    sa.sa_handler = onUsr1;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets system calls interrupted by SIGUSR1 resume.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &sa, nullptr);

    // Static and non-const because FUSE takes char*; default_permissions has the kernel check the
    // reported modes, which have no write bits.
    static char readOnly[] = "-oro,default_permissions,fsname=vantorra-slowdrive,subtype=slowdrive";
    fuseArgs.push_back(readOnly);
    fuseArgs.push_back(positional[1]);
    // The terminating null is left out of the count passed to serve.
    fuseArgs.push_back(nullptr);

    fuse_operations ops = {};
    ops.init = opInit;
    ops.getattr = opGetattr;
    ops.access = opAccess;
    ops.opendir = opOpendir;
    ops.readdir = opReaddir;
    ops.open = opOpen;
    ops.read = opRead;
    ops.release = opRelease;
    ops.statfs = opStatfs;
    ops.mkdir = refuseMode;
    ops.mknod = refuseNode;
    ops.unlink = refusePath;
    ops.rmdir = refusePath;
    ops.symlink = refuseTwo;
    ops.link = refuseTwo;
    ops.rename = refuseRename;
    ops.chmod = refuseChmod;
    ops.chown = refuseChown;
    ops.truncate = refuseTruncate;
    ops.write = refuseWrite;
    ops.create = refuseCreate;
    ops.utimens = refuseUtimens;

    // Set right before mounting, so scanning is not counted as idle time and log times start at
    // the mount.
    drive.started = drive.lastAccess = Clock::now();
    const int rc = serve(int(fuseArgs.size()) - 1, fuseArgs.data(), ops);
    // Closed only after serve has unmounted and no callback can still log.
    if (drive.log)
        std::fclose(drive.log);
    return rc;
}
