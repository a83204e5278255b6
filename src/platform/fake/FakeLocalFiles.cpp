/*
 * Wraps the real local file operations with failures that tests switch on. Failing reads, failing
 * writes and undeletable files are matched by case-folded file name, whatever the folder. openCopy
 * wraps each real copy in a FakeCopy. Before each step, FakeCopy calls the onRead and onWrite
 * hooks, applies those failures and draws on the owner's spaceLeft (a negative value means no
 * limit), and only then hands the step to the real copy. Commits and removals that succeed are
 * recorded.
 */
#include "platform/fake/FakeLocalFiles.h"

#include "platform/qt/DiskFileLookup.h"

#include <QFileInfo>

namespace {

// The case-folded last path component, so a rule matches the file in any folder.
QString foldedName(const QString& path)
{
    return DiskFileLookup::foldCase(QFileInfo(path).fileName());
}

class FakeCopy : public FileCopy
{
public:
    FakeCopy(FakeLocalFiles& owner, QString source, QString destination, std::unique_ptr<FileCopy> real)
        : m_owner(owner), m_source(std::move(source)), m_destination(std::move(destination)), m_real(std::move(real))
    {
    }
    qint64 size() const override { return m_real->size(); }
    // The order matters: onRead sees the bytes copied so far before anything is decided, and a
    // read failure wins over a write failure or a full disk.
    bool copy(qint64 size) override
    {
        if (m_owner.onRead)
            m_owner.onRead(m_source, m_done);
        const QString readFailure = FakeLocalFiles::lookUp(m_owner.failingReads, m_source);
        if (!readFailure.isNull())
            return fail(FileFailure{readFailure, false, m_owner.readsFailAsMediaGone});
        if (m_owner.onWrite)
            m_owner.onWrite(m_destination, size);
        const QString writeFailure = FakeLocalFiles::lookUp(m_owner.failingWrites, m_destination);
        if (!writeFailure.isNull())
            return fail(writeFailure, false);
        // For example, with spaceLeft 100 and size 300, the real copy takes 100 bytes, spaceLeft
        // drops to 0 and the step fails as a full disk. A later step then writes nothing and fails
        // at once.
        if (m_owner.spaceLeft >= 0 && size > m_owner.spaceLeft) {
            // What fits is written, as on a real disk.
            const qint64 fits = m_owner.spaceLeft;
            m_owner.spaceLeft = 0;
            if (fits > 0 && !m_real->copy(fits))
                return fail(m_real->failure());
            return fail(m_owner.diskFullError, true);
        }
        if (!m_real->copy(size))
            return fail(m_real->failure());
        m_done += size;
        // spaceLeft belongs to the owner, so every copy it opened draws on one budget.
        if (m_owner.spaceLeft >= 0)
            m_owner.spaceLeft -= size;
        return true;
    }
    bool commit() override
    {
        if (!m_real->commit())
            return fail(m_real->failure());
        m_owner.committed.append(m_destination);
        return true;
    }
    FileFailure failure() const override { return m_failure; }

private:
    // A shorthand that leaves mediaGone false.
    bool fail(const QString& error, bool full) { return fail(FileFailure{error, full}); }
    bool fail(const FileFailure& failure)
    {
        m_failure = failure;
        return false;
    }

    FakeLocalFiles& m_owner;
    QString m_source;
    QString m_destination;
    std::unique_ptr<FileCopy> m_real;
    FileFailure m_failure;
    qint64 m_done = 0;
};

} // namespace

// A linear scan over case-folded names; the folder part of path is ignored.
bool FakeLocalFiles::named(const QStringList& names, const QString& path)
{
    const QString name = foldedName(path);
    for (const QString& n : names) {
        if (DiskFileLookup::foldCase(n) == name)
            return true;
    }
    return false;
}

// Answers the reason of a key whose folded name matches. A null string means no rule, so an empty
// but non-null reason still fails.
QString FakeLocalFiles::lookUp(const QHash<QString, QString>& byName, const QString& path)
{
    const QString name = foldedName(path);
    for (auto it = byName.constBegin(); it != byName.constEnd(); ++it) {
        if (DiskFileLookup::foldCase(it.key()) == name)
            return it.value();
    }
    return QString();
}

std::unique_ptr<FileCopy> FakeLocalFiles::openCopy(const QString& source, const QString& destination,
                                                   FileFailure* failure)
{
    // When the real copy cannot begin, the real call has already set the reason, and no fake rule
    // applies.
    auto copy = real.openCopy(source, destination, failure);
    if (!copy)
        return nullptr;
    return std::make_unique<FakeCopy>(*this, source, destination, std::move(copy));
}

bool FakeLocalFiles::writeFile(const QString& path, const QByteArray& bytes, FileFailure* failure)
{
    // The hook runs before the failure check, so it also sees writes that then fail.
    if (onWrite)
        onWrite(path, bytes.size());
    const QString error = lookUp(failingWrites, path);
    if (!error.isNull()) {
        if (failure)
            *failure = FileFailure{error, false};
        return false;
    }
    return real.writeFile(path, bytes, failure);
}

bool FakeLocalFiles::flush(const QStringList& files, const QString& folder, QString* error)
{
    // Each call is recorded, files then folder, even when it fails.
    flushed += files;
    flushed.append(folder);
    // flushError fails only calls that have files; a flush of the folder alone reaches the real
    // one.
    if (!flushError.isNull() && !files.isEmpty()) {
        if (error)
            *error = flushError;
        return false;
    }
    return real.flush(files, folder, error);
}

bool FakeLocalFiles::makeFolder(const QString& path, QString* error)
{
    return real.makeFolder(path, error);
}

bool FakeLocalFiles::removeFile(const QString& path, QString* error)
{
    // Undeletable names fail without touching the disk, so removedFiles lists only real removals.
    if (named(undeletable, path)) {
        if (error)
            *error = QStringLiteral("Operation not permitted");
        return false;
    }
    if (!real.removeFile(path, error))
        return false;
    removedFiles.append(path);
    return true;
}

bool FakeLocalFiles::removeFolder(const QString& path, QString* error)
{
    return real.removeFolder(path, error);
}
