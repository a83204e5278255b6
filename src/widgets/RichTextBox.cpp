#include "widgets/RichTextBox.h"

#include "pictures/PictureDecoding.h"

#include <QMouseEvent>
#include <QTextDocument>

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
}

// rtfdump and rtfprint read with the reader's default limit; it is the program's, so they read
// a document as the viewer does.
static_assert(rtf::ReadOptions().pictureAllocationLimitMiB == picturedecoding::kAllocationLimitMiB);

rtf::ReadResult RichTextBox::loadFile(const QString& path)
{
    // Read into a document of its own first, so that a failed read leaves the box as it was.
    auto* read = new QTextDocument(this);
    read->setDefaultFont(font());
    // Pictures in the document are held to the limit of every other picture the program reads.
    rtf::ReadOptions options;
    options.pictureAllocationLimitMiB = picturedecoding::kAllocationLimitMiB;
    const rtf::ReadResult result = rtf::readFile(path, read, options);
    if (!result.ok) {
        delete read;
        return result;
    }
    // The document it replaces was the box's own child and goes with the change.
    setDocument(read);
    m_fileName = path;
    return result;
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}
