/*
 * Draws a raised panel whose inner area can be partly filled as a gauge and carries a centred
 * caption of one or more lines. The setters store a value, repaint, and where it matters tell
 * assistive technology, which reads the caption through spokenCaption(). paintEvent draws from the
 * outside in: background, then the bevel, which yields innerRect(), then the fill from
 * floodRect(), then the caption. Where the fill and the caption overlap, the caption is drawn
 * twice under complementary clips, so that each letter takes the colour of what lies beneath it.
 */
#include "widgets/ThreeDPanel.h"

#include "platform/Units.h"
#include "widgets/Accessibility.h"
#include "widgets/Bevel.h"

#include <QAccessible>
#include <QPainter>
#include <cmath>

ThreeDPanel::ThreeDPanel(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame); // the edge is drawn by paintEvent
}

void ThreeDPanel::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
    // A screen reader reads the caption as the panel's name.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString ThreeDPanel::spokenCaption() const
{
    QStringList spoken;
    // Line breaks are normalised before splitting, so "Saving\r\n  file 3" yields "Saving" and
    // "file 3" and is read out as "Saving, file 3". Lines left blank after simplified() are
    // dropped, so they add no empty ", " pieces.
    for (const QString& line : captionLines(m_caption).split(QLatin1Char('\n'))) {
        const QString text = (m_showsMnemonics ? withoutMnemonic(line) : line).simplified();
        if (!text.isEmpty())
            spoken << text;
    }
    return spoken.join(QLatin1String(", "));
}

void ThreeDPanel::setShowsMnemonics(bool on)
{
    m_showsMnemonics = on;
    update();
}

void ThreeDPanel::setForeColor(const QColor& color)
{
    if (color == m_foreColor)
        return;
    m_foreColor = color;
    update();
}

QColor ThreeDPanel::backColor() const
{
    return m_backColor.isValid() ? m_backColor : palette().color(QPalette::Window);
}

void ThreeDPanel::setBackColor(const QColor& color)
{
    m_backColor = color;
    update();
}

void ThreeDPanel::setFloodColor(const QColor& color)
{
    if (color == m_floodColor)
        return;
    m_floodColor = color;
    update();
}

void ThreeDPanel::setFloodPercent(double percent)
{
    int value = 0;
    // A NaN gives 0; a value such as 150 is first clamped to 100 and -5 to 0. The clamp keeps
    // roundHalfEven's input inside 0..100.
    if (!std::isnan(percent))
        value = roundHalfEven(qBound(0.0, percent, 100.0));
    if (value == m_floodPercent)
        return;
    m_floodPercent = value;
    update();
    // Only a panel marked as a gauge reports value changes, because only then does assistive
    // technology treat it as holding a value.
    if (m_gauge) {
        QAccessibleValueChangeEvent event(this, value);
        QAccessible::updateAccessibility(&event);
    }
}

QRect ThreeDPanel::innerRect() const
{
    return rect().adjusted(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
}

QRect ThreeDPanel::floodRect() const
{
    const QRect inner = innerRect();
    if (m_floodPercent <= 0 || inner.width() <= 0)
        return QRect();
    // The width is a share of the inner width, rounded: at 37 % of an inner width of 200 it is
    // qRound(74.0) = 74 pixels, always starting at the inner left edge.
    const int width = qRound(inner.width() * m_floodPercent / 100.0);
    return QRect(inner.left(), inner.top(), width, inner.height());
}

QString ThreeDPanel::captionLines(const QString& caption)
{
    QString lines = caption;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

void ThreeDPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backColor());
    const QRect inner = drawBevel(&painter, rect(), palette(), false);
    // When the bevel leaves no inner area, neither the fill nor the caption has room, so nothing
    // more is drawn.
    if (inner.isEmpty())
        return;

    const QRect filled = floodRect();
    if (!filled.isEmpty())
        painter.fillRect(filled, m_floodColor);

    if (m_caption.isEmpty())
        return;

    const QString text = captionLines(m_caption);
    const int flags = Qt::AlignCenter | (m_showsMnemonics ? int(Qt::TextShowMnemonic) : 0);
    painter.setFont(font());
    const QColor textColor = isEnabled() ? m_foreColor : palette().color(QPalette::Disabled, QPalette::WindowText);

    if (filled.isEmpty()) {
        painter.setPen(textColor);
        painter.drawText(inner, flags, text);
        return;
    }

    // Over the fill the caption is white; beyond it, in the fore colour.
    painter.save();
    painter.setClipRect(filled);
    painter.setPen(Qt::white);
    // Both passes lay the text out over the whole inner rectangle, so the glyphs land in the same
    // place and only the clip chooses the colour.
    painter.drawText(inner, flags, text);
    painter.restore();

    // The rest begins one pixel right of the fill. With inner x = 2..201 and a fill of 74 pixels
    // (x = 2..75), it spans x = 76..201, a width of 126. At 100 % its width is 0, so the second
    // pass is skipped.
    const QRect rest(filled.right() + 1, inner.top(), inner.right() - filled.right(), inner.height());
    if (!rest.isEmpty()) {
        painter.setClipRect(rest);
        painter.setPen(textColor);
        painter.drawText(inner, flags, text);
    }
}
