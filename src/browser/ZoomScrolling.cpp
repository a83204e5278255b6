/*
 * Scrolls the zoomed picture in response to wheel, key and left-button drag events on the watched
 * objects. Vertical movement always goes through the scroll bar (its actions or value), sideways
 * movement through the picture box's pan offset. Wheel deltas gather per axis in m_wheelX and
 * m_wheelY until they make whole notches. A drag is started by press, followed by drag and ended
 * by release, which share the m_dragging state and the start values.
 */
#include "browser/ZoomScrolling.h"

#include "widgets/PictureBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

bool ZoomScrolling::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel: return wheel(static_cast<QWheelEvent*>(event));
    case QEvent::KeyPress: return key(static_cast<QKeyEvent*>(event));
    // Press and release return false after handling, so the watched object still receives them.
    case QEvent::MouseButtonPress:
        if (watched == m_view)
            press(static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseMove: return watched == m_view && drag(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        if (watched == m_view)
            release(static_cast<QMouseEvent*>(event));
        return false;
    default: return QObject::eventFilter(watched, event);
    }
}

// Three small steps per notch, as scrolling views usually do.
int ZoomScrolling::stepsOf(int delta, int* rest)
{
    *rest += delta;
    // Whole notches of 120; the remainder stays for the next event. For example, two deltas of 60
    // give 0, then 3 steps; -120 gives -3.
    const int notches = *rest / 120;
    *rest -= notches * 120;
    return 3 * notches;
}

bool ZoomScrolling::wheel(QWheelEvent* e)
{
    const QPoint delta = e->angleDelta();
    // Sideways when Shift is held (a plain wheel then still reports y) or when the wheel reports
    // only x.
    if (e->modifiers() & Qt::ShiftModifier || (delta.y() == 0 && delta.x() != 0)) {
        const int steps = stepsOf(delta.y() != 0 ? delta.y() : delta.x(), &m_wheelX);
        m_view->setPanX(m_view->panX() - steps * m_bar->singleStep());
    } else {
        const int steps = stepsOf(delta.y(), &m_wheelY);
        // Positive steps, the wheel turned away from the user, scroll up.
        const auto action = steps > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
        for (int i = 0; i < qAbs(steps); ++i)
            m_bar->triggerAction(action);
    }
    e->accept();
    return true;
}

bool ZoomScrolling::key(QKeyEvent* e)
{
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (e->key()) {
    case Qt::Key_Left: m_view->setPanX(m_view->panX() - m_bar->singleStep()); return true;
    case Qt::Key_Right: m_view->setPanX(m_view->panX() + m_bar->singleStep()); return true;
    case Qt::Key_Up: action = QAbstractSlider::SliderSingleStepSub; break;
    case Qt::Key_Down: action = QAbstractSlider::SliderSingleStepAdd; break;
    case Qt::Key_PageUp: action = QAbstractSlider::SliderPageStepSub; break;
    case Qt::Key_PageDown: action = QAbstractSlider::SliderPageStepAdd; break;
    case Qt::Key_Home: action = QAbstractSlider::SliderToMinimum; break;
    case Qt::Key_End: action = QAbstractSlider::SliderToMaximum; break;
    // Unhandled keys return false so the watched object still receives them.
    default: return false;
    }
    m_bar->triggerAction(action);
    return true;
}

// The drag measures in screen positions: the box itself moves as the scroll bar follows.
void ZoomScrolling::press(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !pannable())
        return;
    m_dragging = true;
    m_dragStart = e->globalPosition().toPoint();
    m_startPanX = m_view->panX();
    m_startValue = m_bar->value();
    m_view->setCursor(Qt::ClosedHandCursor);
}

bool ZoomScrolling::drag(QMouseEvent* e)
{
    if (!m_dragging || !(e->buttons() & Qt::LeftButton))
        return false;
    // Measured from the drag start, not the last move, so the picture follows the pointer:
    // dragging down lowers the scroll value.
    const QPoint moved = e->globalPosition().toPoint() - m_dragStart;
    m_view->setPanX(m_startPanX - moved.x());
    m_bar->setValue(m_startValue - moved.y());
    return true;
}

void ZoomScrolling::release(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    m_view->setCursor(Qt::OpenHandCursor);
}

bool ZoomScrolling::pannable() const
{
    // Dragging starts only when the picture exceeds the viewport on at least one axis.
    return m_view->maxPanX() > 0 || m_bar->maximum() > 0;
}
