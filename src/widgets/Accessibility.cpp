/*
 * Gives the program's own controls accessibility interfaces that screen readers can query.
 * installAccessibleInterfaces registers programControls with QAccessible once, and that factory
 * picks an interface by exact class name. Buttons and option buttons share a press action that
 * clicks them. Panels report themselves as a label, a pane or a read-only gauge. A spin button
 * exposes its two arrows as child interfaces, registered by id on first use and deleted with it.
 * Picture controls turn press and menu actions into their own double-click and mouse-up signals.
 */
#include "widgets/Accessibility.h"

#include "widgets/ImageControl.h"
#include "widgets/MouseReportingWidget.h"
#include "widgets/OptionButton.h"
#include "widgets/PictureBox.h"
#include "widgets/SpinButton.h"
#include "widgets/ThreeDButton.h"
#include "widgets/ThreeDPanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPointer>
#include <QWindow>
#include <array>

// Drops mnemonic markers from a caption. "&Print" gives "Print" and "A&&B" gives "A&B": at the
// first "&" the next character is also "&", so one "&" is kept and i skips past the pair. A lone
// "&" at the end is dropped.
QString withoutMnemonic(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('&')) {
            // "&&" is one "&"; a single "&" only marks the letter after it.
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                text += c;
                ++i;
            }
            continue;
        }
        text += c;
    }
    return text;
}

namespace {

// The description a widget gives of itself: its own, else its tool tip, unless that only
// repeats the name.
QString descriptionOf(const QWidget* w, const QString& name)
{
    QString description = w->accessibleDescription();
    if (description.isEmpty())
        description = w->toolTip();
    // Returns empty when the text only repeats the name. For example, a picture-only button whose
    // tool tip "Print" already serves as its name gets no description.
    return description == name ? QString() : description;
}

// ---- a control that a press action clicks, as a mouse click does ----

class ClickableInterface : public QAccessibleWidget
{
public:
    // Adds a press action that clicks the button as a mouse click would. It serves both command
    // buttons and option buttons, with the role given by the subclass.
    ClickableInterface(QAbstractButton* b, QAccessible::Role role) : QAccessibleWidget(b, role) {}

    QStringList actionNames() const override
    {
        QStringList names;
        // The press action is listed only while the control is enabled, and it comes before the
        // base class's actions.
        if (clickable()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            // A press on a disabled control is consumed here and never passed to the base class.
            if (clickable()->isEnabled())
                clickable()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    // The static_cast holds because the constructor only accepts a QAbstractButton.
    QAbstractButton* clickable() const { return static_cast<QAbstractButton*>(widget()); }
};

// ---- 3-D command button ----

class ButtonInterface : public ClickableInterface
{
public:
    explicit ButtonInterface(ThreeDButton* b) : ClickableInterface(b, QAccessible::Button) {}

    ThreeDButton* button() const { return static_cast<ThreeDButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return name();
        case QAccessible::Description: return descriptionOf(button(), name());
        case QAccessible::Accelerator: {
            // QKeySequence::mnemonic reads the "&" letter of the caption, so "&Print" gives Alt+P.
            // A caption without one gives an empty key, and so no accelerator.
            const QKeySequence key = QKeySequence::mnemonic(button()->text());
            return key.isEmpty() ? QString() : key.toString(QKeySequence::NativeText);
        }
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Pressed follows isDown. Checkable and checked are set only for buttons made checkable.
        s.pressed = button()->isDown();
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        return s;
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction()) {
            // The press action's only key binding is the accelerator, if the caption has one.
            const QString accelerator = text(QAccessible::Accelerator);
            return accelerator.isEmpty() ? QStringList() : QStringList{accelerator};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    // Uses the explicit accessible name first, then the caption without mnemonics and with
    // whitespace simplified, then the tool tip.
    QString name() const
    {
        if (!button()->accessibleName().isEmpty())
            return button()->accessibleName();
        const QString caption = withoutMnemonic(button()->text()).simplified();
        // A button with only a picture is named by its tool tip ("Print").
        return caption.isEmpty() ? button()->toolTip() : caption;
    }
};

// ---- 3-D panel: label, pane or gauge ----

class PanelInterface : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    // StaticText is only the starting role; role() recomputes it on every query from the panel's
    // current state.
    explicit PanelInterface(ThreeDPanel* p) : QAccessibleWidget(p, QAccessible::StaticText) {}

    ThreeDPanel* panel() const { return static_cast<ThreeDPanel*>(widget()); }

    QAccessible::Role role() const override
    {
        // A gauge is always a progress bar, even when it holds children. A blank caption makes the
        // panel a pane only if it has child controls; otherwise it stays static text.
        if (panel()->isGauge())
            return QAccessible::ProgressBar;
        // Panels that only hold other controls are read as the group they form.
        if (panel()->caption().trimmed().isEmpty() && childCount() > 0)
            return QAccessible::Pane;
        return QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            if (!panel()->accessibleName().isEmpty())
                return panel()->accessibleName();
            // A gauge has no name of its own unless one is set explicitly; its reading comes
            // through Value instead.
            return panel()->isGauge() ? QString() : panel()->spokenCaption();
        // The comparison uses the name resolved above, so an accessible name or spoken caption
        // equal to the tool tip hides that tool tip.
        case QAccessible::Description: return descriptionOf(panel(), text(QAccessible::Name));
        case QAccessible::Value:
            // A flood percent of 40 is read as "40%".
            return panel()->isGauge() ? QString::number(panel()->floodPercent()) + QLatin1Char('%') : QString();
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Only gauges offer the value interface; other panels get whatever the base class returns.
        if (t == QAccessible::ValueInterface && panel()->isGauge())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The gauge's value, read only.
    QVariant currentValue() const override { return panel()->floodPercent(); }
    // Writes are ignored, which keeps the gauge read-only to assistive tools.
    void setCurrentValue(const QVariant&) override {}
    // The range is reported as 0 to 100 in steps of 1, matching the percent shown as the value.
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
};

// ---- spin button and its two arrows ----

class ArrowInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // An arrow has no QObject of its own. It holds a QPointer to its spin button, so every query
    // turns invalid or empty once that button is destroyed.
    ArrowInterface(SpinButton* spin, SpinButton::Arrow arrow) : m_spin(spin), m_arrow(arrow) {}

    bool isValid() const override { return !m_spin.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        // Reports the native window of the spin button's top-level widget.
        return m_spin ? m_spin->window()->windowHandle() : nullptr;
    }
    // The parent is the spin button's own interface, which lists this arrow as a child.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_spin.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_spin)
            return QString();
        if (t == QAccessible::Name)
            return m_spin->arrowName(m_arrow);
        if (t == QAccessible::Accelerator)
            return keyName();
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    // arrowRect is in the spin button's local coordinates. Its top-left is mapped to the screen,
    // and the size is kept as it is.
    QRect rect() const override
    {
        if (!m_spin)
            return QRect();
        const QRect r = m_spin->arrowRect(m_arrow);
        return QRect(m_spin->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override { return QAccessible::Button; }

    // A default state, marked invalid, is returned once the spin button is gone.
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_spin) {
            s.invalid = true;
            return s;
        }
        s.disabled = !m_spin->isEnabled();
        s.invisible = !m_spin->isVisible();
        // Pressed only while the spin button reports this same arrow as held down.
        s.pressed = m_spin->pressedArrow() == m_arrow;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The action interface is the only extra interface an arrow offers.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        return m_spin && m_spin->isEnabled() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& action) override
    {
        // Pressing goes through the spin button, so it behaves like a mouse press on that arrow.
        if (action == pressAction() && m_spin)
            m_spin->press(m_arrow);
    }
    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == pressAction() ? QStringList{keyName()} : QStringList();
    }

private:
    // A horizontal spin maps its Down arrow to the Left key and its Up arrow to the Right key. A
    // vertical spin, or one that no longer exists, uses the Down and Up keys.
    QString keyName() const
    {
        // The keys that spin from the keyboard, as the arrows lie.
        const bool horizontal = m_spin && m_spin->isHorizontal();
        if (m_arrow == SpinButton::Arrow::Down)
            return QKeySequence(horizontal ? Qt::Key_Left : Qt::Key_Down).toString(QKeySequence::NativeText);
        return QKeySequence(horizontal ? Qt::Key_Right : Qt::Key_Up).toString(QKeySequence::NativeText);
    }

    QPointer<SpinButton> m_spin;
    SpinButton::Arrow m_arrow;
};

// Gives the spin button two arrow children. Each is created on first request, registered with
// QAccessible, and its id cached; the destructor deletes the registered arrows.
class SpinInterface : public QAccessibleWidget
{
public:
    explicit SpinInterface(SpinButton* s) : QAccessibleWidget(s, QAccessible::SpinBox) {}

    ~SpinInterface() override
    {
        // A zero id marks an arrow that was never created.
        for (QAccessible::Id id : m_arrowIds) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    SpinButton* spin() const { return static_cast<SpinButton*>(widget()); }

    // First the backward arrow, then the forward one.
    int childCount() const override { return 2; }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index > 1)
            return nullptr;
        // m_arrowIds is mutable because children are created lazily inside const child().
        if (!m_arrowIds[index]) {
            // Index 0 is the Down (backward) arrow and index 1 is the Up (forward) arrow, matching
            // childAt and doAction.
            auto* arrow = new ArrowInterface(spin(), index == 0 ? SpinButton::Arrow::Down : SpinButton::Arrow::Up);
            m_arrowIds[index] = QAccessible::registerAccessibleInterface(arrow);
        }
        return QAccessible::accessibleInterface(m_arrowIds[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < 2; ++i) {
            // Only arrows already created can match, so an unrequested arrow is never created just
            // to be compared.
            if (m_arrowIds[i] && QAccessible::accessibleInterface(m_arrowIds[i]) == child)
                return i;
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // childAt receives screen coordinates, so the point is mapped into the spin button first.
        // A point on neither arrow gives no child.
        const QPoint local = spin()->mapFromGlobal(QPoint(x, y));
        switch (spin()->arrowAt(local)) {
        case SpinButton::Arrow::Down: return child(0);
        case SpinButton::Arrow::Up: return child(1);
        case SpinButton::Arrow::None: break;
        }
        return nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return descriptionOf(spin(), text(QAccessible::Name));
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // Decrease and increase are offered only while the spin button is enabled.
        if (spin()->isEnabled())
            names << decreaseAction() << increaseAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // Decrease presses the Down arrow and increase presses the Up arrow, the same as the child
        // arrows.
        if (action == decreaseAction())
            spin()->press(SpinButton::Arrow::Down);
        else if (action == increaseAction())
            spin()->press(SpinButton::Arrow::Up);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // Value-initialised to zero, meaning no arrow has been registered yet.
    mutable std::array<QAccessible::Id, 2> m_arrowIds{};
};

// ---- pictures: the stretched image control and the picture box ----

class PictureInterface : public QAccessibleWidget, public QAccessibleImageInterface
{
public:
    // Shared by the image control and the picture box, both shown in the Graphic role.
    explicit PictureInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return descriptionOf(widget(), text(QAccessible::Name));
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString imageDescription() const override { return text(QAccessible::Name); }
    QSize imageSize() const override
    {
        // A picture box reports the size of the picture it holds.
        if (auto* box = qobject_cast<PictureBox*>(widget()))
            return box->heldPicture().size();
        return widget()->size();  // the image control stretches its picture to its size
    }
    QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }

    QStringList actionNames() const override
    {
        // Both actions are always listed, whether or not the control is enabled.
        return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // Press stands for the double-click, the menu for the right click in the middle.
        const QPoint middle = widget()->rect().center();
        // The static_cast relies on both classes this interface is made for being
        // MouseReportingWidgets.
        auto* control = static_cast<MouseReportingWidget*>(widget());
        // For a 100x60 control, rect() runs to (99,59), so middle is (49,29) and the menu action
        // sends a mouse-up at that point.
        if (action == pressAction())
            emit control->doubleClicked();
        else if (action == showMenuAction())
            emit control->mouseUp(2, 0, middle.x(), middle.y());
        else
            QAccessibleWidget::doAction(action);
    }
};

// ---- option button ----

class OptionInterface : public ClickableInterface
{
public:
    // Reported as a radio button, and pressing it clicks the button as a mouse click does.
    explicit OptionInterface(OptionButton* b) : ClickableInterface(b, QAccessible::RadioButton) {}

    OptionButton* option() const { return static_cast<OptionButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // Uses the explicit accessible name if set; otherwise the caption without mnemonics
            // and with whitespace simplified.
            return option()->accessibleName().isEmpty() ? withoutMnemonic(option()->text()).simplified()
                                                        : option()->accessibleName();
        case QAccessible::Description: return descriptionOf(option(), text(QAccessible::Name));
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = option()->isChecked();
        return s;
    }

};

// QAccessible calls this factory with each object's class name. An exact match builds the matching
// interface; nullptr leaves the object to Qt's other factories.
QAccessibleInterface* programControls(const QString& className, QObject* object)
{
    // Non-widgets are rejected before any static_cast to a widget type.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("ThreeDButton"))
        return new ButtonInterface(static_cast<ThreeDButton*>(object));
    if (className == QLatin1String("ThreeDPanel"))
        return new PanelInterface(static_cast<ThreeDPanel*>(object));
    if (className == QLatin1String("SpinButton"))
        return new SpinInterface(static_cast<SpinButton*>(object));
    if (className == QLatin1String("ImageControl") || className == QLatin1String("PictureBox"))
        return new PictureInterface(static_cast<QWidget*>(object));
    if (className == QLatin1String("OptionButton"))
        return new OptionInterface(static_cast<OptionButton*>(object));
    return nullptr;
}

} // namespace

// The static flag makes every call after the first do nothing, so the factory is installed once
// per run.
void installAccessibleInterfaces()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programControls);
}
