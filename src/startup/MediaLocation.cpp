#include "startup/MediaLocation.h"

#include "programwide/LocalLibrary.h"
#include "platform/FileLookup.h"
#include "platform/MediaDrives.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "programwide/MediaPrompt.h"
#include "programwide/ProgramState.h"

namespace {

const QString kProbe = QStringLiteral("/ads/*.jpg");

// A root is accepted when its "ads" folder holds a ".jpg" file; a root that cannot be
// read fails its listing and is a miss.
bool holdsAds(Services& s, const QString& root)
{
    return s.files.first(root, kProbe).found();
}

// The library is used only when the last copy run into it completed.
void probeLocalLibrary(ProgramState& g, Services& s)
{
    const QString folder = s.folder.path();
    if (holdsAds(s, folder) && libraryComplete(s, folder))
        g.LocalRoot = folder;   // the probe never clears an earlier value
}

bool scanForMedia(ProgramState& g, Services& s)
{
    const QStringList roots = s.drives.candidateRoots();
    for (const QString& root : roots) {
        if (holdsAds(s, root)) {
            g.MediaRoot = root;
            return true;
        }
    }
    return false;
}

} // namespace

bool LocateMedia(ProgramState& g, Services& s)
{
    // On Retry the whole location runs again, the local probe included.
    const bool found = RetryUntilMediaAnswers(g, s, [&] {
        probeLocalLibrary(g, s);
        if (scanForMedia(g, s))
            return true;
        g.ErrorCode = QStringLiteral("ER002");
        return false;
    });
    if (!found)
        return false;
    if (g.LocalRoot.isEmpty())
        g.LocalRoot = g.MediaRoot;
    return true;
}
