// The notice and the registration form from the media, shown in the document viewer.
#include "documents/DocumentCommands.h"

#include "documents/txtForm.h"
#include "platform/FileLookup.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "programwide/MediaPrompt.h"
#include "programwide/ProgramState.h"
#include "programwide/Texts.h"
#include "widgets/RichTextBox.h"
#include "widgets/ThreeDButton.h"

DocumentCommands::DocumentCommands(QWidget& window, ProgramState& state, Services& services,
                                   std::function<void()> showTaskbar, std::function<QSizeF()> windowSizeTwips)
    : m_window(window)
    , m_state(state)
    , m_services(services)
    , m_showTaskbar(std::move(showTaskbar))
    , m_windowSizeTwips(std::move(windowSizeTwips))
{
}

void DocumentCommands::ShowNotice()
{
    ShowDocument(QStringLiteral("/RichText/notice.rtf"), QStringLiteral("Notice"), false);
}

void DocumentCommands::ShowRegistrationForm()
{
    ShowDocument(QStringLiteral("/RichText/Register.rtf"), QStringLiteral("Tellwind Software Registration Form"), true);
}

txtForm* DocumentCommands::documentViewer() const
{
    return m_txtForm;
}

txtForm& DocumentCommands::loadDocumentViewer()
{
    // Made on first use; one that stayed loaded after a failed load is used again.
    if (!m_txtForm)
        m_txtForm = new txtForm(m_state, m_services, &m_window);
    return *m_txtForm;
}

void DocumentCommands::ShowDocument(const QString& relative, const QString& caption, bool captionBeforeLoad)
{
    txtForm& viewer = loadDocumentViewer();
    if (captionBeforeLoad)
        viewer.setCaption(caption);
    // The media's document, its name matched without regard to case. A media that cannot
    // be read or has lost the file raises the prompt; a file that is there but is no
    // document (empty, not RTF, unreadable) is named with the reader's reason.
    const Listing document = m_services.files.first(m_state.MediaRoot, relative);
    const rtf::ReadResult read = document.found() ? viewer.rtbText->loadFile(document.path) : rtf::ReadResult{};
    if (!read.ok) {
        if (document.found() && m_services.files.first(m_state.MediaRoot, relative).found()) {
            m_services.boxes.show(documentFailureText(document.path, read.error), MsgBox::OkOnly, MsgBox::Exclamation,
                           programTitle());
            return;
        }
        m_state.ErrorCode = QStringLiteral("ER001");
        // Retry only closes the prompt: choosing the item again loads the document again.
        ReportMediaError(m_state, m_services);
        return;
    }
    if (!captionBeforeLoad)
        viewer.setCaption(caption);
    viewer.SSCommand2->setEnabled(false);
    viewer.SSCommand3->setEnabled(false);
    viewer.SSCommand2->hide();
    viewer.SSCommand3->hide();
    // The OK button reaches from the text's left edge to 4 pixels short of the print button.
    viewer.SSCommand1->resize(viewer.rtbText->width() - viewer.cmdprint->width() - 4, viewer.SSCommand1->height());
    viewer.showModal();
    // Closed: the viewer is unloaded, the main window takes input again.
    delete m_txtForm;
    m_window.setEnabled(true);
}
