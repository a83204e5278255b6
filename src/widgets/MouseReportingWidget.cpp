/*
 * Turns Qt mouse releases and left double-clicks into the mouseUp and doubleClicked signals,
 * mapping buttons and modifiers through windowsMouseButton and windowsShiftState.
 */
#include "widgets/MouseReportingWidget.h"

#include "widgets/WindowsInput.h"

#include <QMouseEvent>

MouseReportingWidget::MouseReportingWidget(QWidget* parent)
    : QWidget(parent)
{
}

void MouseReportingWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    event->accept();
    emit mouseUp(windowsMouseButton(event->button()), windowsShiftState(event->modifiers()), pos.x(), pos.y());
}

void MouseReportingWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    // Double-clicks with other buttons are accepted but not reported.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
