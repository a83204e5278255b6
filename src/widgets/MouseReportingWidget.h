#pragma once

#include <QWidget>

class QMouseEvent;

// What the image control and the picture box share: they report a mouse button's release
// and a left double-click as the old runtime's event procedures take them.
class MouseReportingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MouseReportingWidget(QWidget* parent = nullptr);

signals:
    void doubleClicked();
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt;
    // x, y in logical pixels from the widget's top-left.
    void mouseUp(int button, int shift, double x, double y);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
