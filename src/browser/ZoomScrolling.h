#pragma once

#include <QObject>
#include <QPoint>

class PictureBox;
class QKeyEvent;
class QMouseEvent;
class QScrollBar;
class QWheelEvent;

// Scrolls the zoomed picture as image viewers do: the mouse wheel and the keys Up, Down,
// Page Up, Page Down, Home and End move it up and down, Shift with the wheel and the keys
// Left and Right move it sideways, and dragging it with the left button moves it both
// ways. Up and down always go through the scroll bar, so VScr_Change moves the picture;
// sideways the picture box shifts its picture.
class ZoomScrolling : public QObject
{
public:
    ZoomScrolling(QScrollBar* bar, PictureBox* view, QObject* parent) : QObject(parent), m_bar(bar), m_view(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int stepsOf(int delta, int* rest);
    bool wheel(QWheelEvent* e);
    bool key(QKeyEvent* e);
    void press(QMouseEvent* e);
    bool drag(QMouseEvent* e);
    void release(QMouseEvent* e);
    bool pannable() const;

    QScrollBar* m_bar;
    PictureBox* m_view;
    int m_wheelX = 0;
    int m_wheelY = 0;
    bool m_dragging = false;
    QPoint m_dragStart;
    int m_startPanX = 0;
    int m_startValue = 0;
};
