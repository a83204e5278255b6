/*
 * Each time the contents are asked for, the window looks for the help file again among HelpFile's
 * candidates and loads it into a QTextBrowser at the contents anchor. The browser follows no link
 * itself: followLink sends web and mail links to Desktop, and it resolves the others against the
 * current page. When a file is missing or cannot be read, an HTML explanation takes the page's
 * place and the history is cleared. resizeEvent lays out the controls by hand.
 */
#include "documents/HelpWindow.h"

#include "platform/HelpFile.h"
#include "platform/Desktop.h"
#include "programwide/Texts.h"
#include "widgets/ThreeDButton.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>

namespace {

// Pixels. Example: the buttons start at x = 6, 102 and 198.
constexpr int kGap = 6;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 25;

// A link the help window does not show itself: it goes to the desktop.
bool isExternal(const QUrl& link)
{
    // The scheme is lowercased, so "HTTP:" also counts as external. Relative links have an empty
    // scheme and stay in the window.
    const QString scheme = link.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

} // namespace

HelpWindow::HelpWindow(HelpFile& helpFile, Desktop& desktop, QWidget* parent)
    // A dialog to the window system, so that it keeps the window above its owner: Qt tells
    // an X11 window manager whose window it is only for a dialog. It keeps the buttons of a
    // window that can be resized.
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
    , m_helpFile(helpFile)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(programTitle() + QStringLiteral(" Help"));
    resize(640, 560);

    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("browser"));
    // The browser only emits anchorClicked, so followLink decides what happens to every link.
    browser->setOpenLinks(false);
    browser->setAccessibleName(QStringLiteral("Help text"));
    connect(browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);

    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new ThreeDButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    cmdContents = button(QStringLiteral("cmdContents"), QStringLiteral("&Contents"));
    cmdBack = button(QStringLiteral("cmdBack"), QStringLiteral("&Back"));
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("C&lose"));
    // Back is off until the browser reports some history; backwardAvailable keeps it in step after
    // that.
    cmdBack->setEnabled(false);
    connect(browser, &QTextBrowser::backwardAvailable, cmdBack, &QWidget::setEnabled);
    connect(cmdContents, &ThreeDButton::clicked, this, &HelpWindow::showContents);
    connect(cmdBack, &ThreeDButton::clicked, browser, &QTextBrowser::backward);
    connect(cmdClose, &ThreeDButton::clicked, this, &QWidget::close);
}

void HelpWindow::showContents()
{
    const QStringList candidates = m_helpFile.candidates();
    // The path is cleared first so that a failed search leaves helpFilePath empty.
    m_path.clear();
    for (const QString& path : candidates) {
        // The first candidate that is an existing regular file wins; directories are skipped.
        if (QFileInfo(path).isFile()) {
            m_path = path;
            break;
        }
    }
    if (m_path.isEmpty()) {
        showMissing(candidates, QStringLiteral("The help file was not found."));
    } else {
        // Readable? QTextBrowser shows an empty page for a file it cannot open.
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly)) {
            showMissing({m_path}, QStringLiteral("The help file cannot be read: ") + file.errorString());
            // Clearing the path means helpFilePath reports no file for a file that cannot be read.
            m_path.clear();
        } else {
            QUrl contents = QUrl::fromLocalFile(m_path);
            // The fragment makes the browser scroll to the "contents" anchor.
            contents.setFragment(contentsAnchor());
            browser->setSource(contents);
        }
    }
    // The window comes up in every case, the error page included.
    show();
    raise();
    activateWindow();
}

void HelpWindow::followLink(const QUrl& link)
{
    if (isExternal(link)) {
        m_desktop.open(link.toString());
        return;
    }
    const QUrl target = browser->source().resolved(link);
    // Only local files are checked; targets that are not local files go straight to setSource.
    if (target.isLocalFile() && !QFileInfo(target.toLocalFile()).isFile()) {
        showMissing({target.toLocalFile()}, QStringLiteral("The page was not found."));
        return;
    }
    browser->setSource(target);
}

void HelpWindow::showMissing(const QStringList& lookedIn, const QString& reason)
{
    // Escaping makes a reason or path containing "<" or "&" show literally.
    QString html = QStringLiteral("<h2>Help is not available</h2><p>")
                   + reason.toHtmlEscaped() + QStringLiteral("</p>");
    if (!lookedIn.isEmpty()) {
        html += QStringLiteral("<p>It was looked for here:</p><ul>");
        for (const QString& path : lookedIn)
            html += QStringLiteral("<li>") + path.toHtmlEscaped() + QStringLiteral("</li>");
        html += QStringLiteral("</ul>");
    }
    // With the history cleared, backwardAvailable(false) disables Back, so Back cannot return to a
    // page shown before the error.
    browser->clearHistory();
    browser->setHtml(html);
}

void HelpWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The buttons along the top, the help text below them.
    int left = kGap;
    for (ThreeDButton* b : {cmdContents, cmdBack, cmdClose}) {
        b->setGeometry(left, kGap, kButtonWidth, kButtonHeight);
        left += kButtonWidth + kGap;
    }
    // top = 2*6 + 25 = 37. qMax keeps the browser's size at zero or more when the window is
    // smaller than the gaps.
    const int top = 2 * kGap + kButtonHeight;
    browser->setGeometry(kGap, top, qMax(0, width() - 2 * kGap), qMax(0, height() - top - kGap));
}
