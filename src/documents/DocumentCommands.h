#pragma once

#include <QPointer>
#include <QSizeF>
#include <QString>

#include <functional>

struct ProgramState;
struct Services;
class HelpWindow;
class QWidget;
class frmAbout;
class txtForm;

// The document commands of the main window: the notice and the registration form in the
// document viewer, the help window, the maker's web links and the About box.
class DocumentCommands
{
public:
    // `window` owns the viewer, the help window and the About box and is disabled while
    // a modal one is open; `showTaskbar` brings the taskbar back before a web link opens;
    // `windowSizeTwips` is the window's Width and Height (the About box is centred on it).
    DocumentCommands(QWidget& window, ProgramState& state, Services& services, std::function<void()> showTaskbar,
                     std::function<QSizeF()> windowSizeTwips);

    void ShowNotice();
    void ShowRegistrationForm();
    // One help window, not modal; asking again brings it up at the contents.
    void ShowHelpContents();
    // A box already open is brought up rather than a second one made.
    void ShowAbout();
    // The taskbar comes back (when full-screen mode hid it), then the desktop opens the
    // web address: "http://" + address.
    void OpenWebLink(const QString& address);

    // The document viewer while it is loaded, the help window and the About box while
    // they are open; null otherwise.
    txtForm* documentViewer() const;
    HelpWindow* helpWindow() const;
    frmAbout* aboutBox() const;

private:
    // Loads the media's document into the viewer with its caption (set before or after the
    // load), sets the buttons and shows it modally; an unreadable document raises the
    // media prompt instead.
    void ShowDocument(const QString& relative, const QString& caption, bool captionBeforeLoad);
    txtForm& loadDocumentViewer();

    QWidget& m_window;
    ProgramState& m_state;
    Services& m_services;
    std::function<void()> m_showTaskbar;
    std::function<QSizeF()> m_windowSizeTwips;
    QPointer<txtForm> m_txtForm;
    QPointer<HelpWindow> m_helpWindow;
    QPointer<frmAbout> m_frmAbout;
};
