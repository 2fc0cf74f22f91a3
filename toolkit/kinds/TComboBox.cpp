/*
 * A QComboBox that keeps what the program sets apart from what the person does. Each program
 * change raises m_quiet around Qt's calls, so currentTextChanged reaches OnChange only for the
 * person's edits, while activated, which type-ahead also emits, reaches OnSelect. The
 * description's ItemIndex or Text is held in m_chosen and taken again after each setting that can
 * change the items, their order or the style. Keys pass through keyPressEvent while the list is
 * closed, and through an event filter on the dropped-down view while it is open.
 */
#include "TComboBox.h"
#include "Accessibility.h"
#include "TypeAhead.h"
#include "Values.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace {

// Items in the order a sorted list keeps them: letters before their case.
QStringList inListOrder(QStringList items)
{
    // stable_sort keeps items that differ only in case in their given order: "b", "A", "a" becomes
    // "A", "a", "b".
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return items;
}

Qt::KeyboardModifiers held(const QKeyEvent& key)
{
    // The keypad flag is dropped so that the keypad's arrows and F-keys compare the same as the
    // main ones.
    return key.modifiers() & ~Qt::KeypadModifier;
}

// The keys that drop the list down and pull it up again.
bool togglesList(const QKeyEvent& key)
{
    // Alt with Down or Up, or F4 with nothing held, toggles the list; Alt+F4 or F4 with any other
    // modifier does not.
    if (held(key) == Qt::AltModifier)
        return key.key() == Qt::Key_Down || key.key() == Qt::Key_Up;
    return held(key) == Qt::NoModifier && key.key() == Qt::Key_F4;
}

// The screen reader's box: the chosen text is its value, and the list it drops down its one
// child, whose own interface (Qt's) names the box its parent.
class ComboInterface : public accessibility::ControlInterface {
public:
    explicit ComboInterface(TComboBox* box)
        : ControlInterface(box, QAccessible::ComboBox)
    {
    }

    TComboBox* box() const { return static_cast<TComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? box()->objectName() : name;
        }
        case QAccessible::Value: return box()->currentText();
        default: return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->listShown();
        s.collapsed = !s.expanded;
        s.hasPopup = true;
        s.editable = box()->isEditable();
        s.readOnly = !box()->isEditable();
        return s;
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action != showMenuAction())
            return QAccessibleWidget::doAction(action);
        if (box()->listShown())
            box()->hidePopup();
        else
            box()->showPopup();
    }
};

}  // namespace

TComboBox::TComboBox(QWidget* parent)
    : QComboBox(parent)
    , TControl(this, desc::KindId::TComboBox)
{
    const desc::KindRow& row = desc::kindRow(desc::KindId::TComboBox);
    // What the person types is the box's text; it never becomes an item of its own.
    setInsertPolicy(QComboBox::NoInsert);
    // The drop-down count and the style begin at the table's defaults, because the description may
    // give no setting for either.
    setDropDownCount(int(row.setting(desc::SettingId::DropDownCount)->fallback.number));
    setStyle(desc::ComboBoxStyle(row.setting(desc::SettingId::ComboBoxStyle)->fallback.number));
    // The filter sees the keys sent to the dropped-down list, which never reach keyPressEvent.
    view()->installEventFilter(this);
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        // m_quiet is above zero inside setItems, setItemIndex, setText, setStyle and setSorted, so
        // their changes raise no OnChange.
        if (!m_quiet && OnChange)
            OnChange(this);
    });
    connect(this, &QComboBox::activated, this, [this] {
        if (OnSelect)
            OnSelect(this);
    });
}

bool TComboBox::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    switch (s.setting) {
    case desc::SettingId::Items: setItems(values::toStringList(s)); break;
    // ItemIndex and Text overwrite each other in m_chosen, so the later of the two wins, and
    // choose() applies it again after any later Items, Style or Sorted setting.
    case desc::SettingId::ItemIndex: m_chosen = values::toInt(s); break;
    case desc::SettingId::Text: m_chosen = values::toString(s); break;
    case desc::SettingId::ComboBoxStyle: setStyle(values::toEnum<desc::ComboBoxStyle>(s)); break;
    // These settings touch neither the items nor the shown text, so choose() is skipped for them.
    case desc::SettingId::DropDownCount: setDropDownCount(values::toInt(s)); return true;
    case desc::SettingId::Sorted: setSorted(values::toBool(s)); break;
    case desc::SettingId::MaxLength: setMaxLength(values::toInt(s)); return true;
    case desc::SettingId::OnChange: OnChange = context.handler(s.number()); return true;
    case desc::SettingId::OnSelect: OnSelect = context.handler(s.number()); return true;
    default: return TControl::apply(s, context);
    }
    choose();
    return true;
}

void TComboBox::choose()
{
    if (const int* index = std::get_if<int>(&m_chosen)) {
        // An index past the last item waits for a later Items setting; for example, ItemIndex 2
        // given before three items is taken only once they arrive. A negative index chooses none.
        if (*index < count())
            setItemIndex(*index);
    } else if (const QString* text = std::get_if<QString>(&m_chosen)) {
        setText(*text);
    }
}

int TComboBox::heightForTextHeight(int textHeight) const
{
    // For example, a text height of 13 pixels gives a box 21 pixels high.
    return textHeight + 8;
}

bool TComboBox::listShown() const
{
    return view()->isVisible();
}

int TComboBox::ItemIndex() const
{
    const int index = currentIndex();
    // In an editable box whose text the person has changed, for example to "Bl" while the current
    // item is still "Blue", the result is -1.
    return index >= 0 && (!isEditable() || itemText(index) == currentText()) ? index : -1;
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TComboBox::setItems(const QStringList& items)
{
    ++m_quiet;
    clear();
    addItems(m_sorted ? inListOrder(items) : items);
    // Qt chooses the first of the items a box had none of.
    setCurrentIndex(-1);
    --m_quiet;
}

void TComboBox::setItemIndex(int index)
{
    ++m_quiet;
    setCurrentIndex(index);
    --m_quiet;
}

void TComboBox::setText(const QString& text)
{
    ++m_quiet;
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text, Qt::MatchFixedString));
    --m_quiet;
}

desc::ComboBoxStyle TComboBox::Style() const
{
    return isEditable() ? desc::ComboBoxStyle::csDropDown : desc::ComboBoxStyle::csDropDownList;
}

void TComboBox::setStyle(desc::ComboBoxStyle style)
{
    const bool editable = style == desc::ComboBoxStyle::csDropDown;
    if (editable == isEditable())
        return;
    ++m_quiet;
    setEditable(editable);
    // A new line edit comes with Qt's own length limit, so the stored MaxLength is put on it
    // again.
    if (editable)
        takeLineEdit();
    --m_quiet;
}

void TComboBox::takeLineEdit()
{
    setMaxLength(m_maxLength);
}

void TComboBox::setSorted(bool on)
{
    if (on == m_sorted)
        return;
    m_sorted = on;
    if (!on)
        return;
    ++m_quiet;
    // The chosen item is found again by its text after sorting; where several items share that
    // text, indexOf picks the first of them.
    const QString chosen = currentIndex() >= 0 ? itemText(currentIndex()) : QString();
    const QString text = currentText();
    const int index = currentIndex();
    const QStringList sorted = inListOrder(Items());
    clear();
    addItems(sorted);
    setCurrentIndex(index >= 0 ? int(sorted.indexOf(chosen)) : -1);
    if (isEditable())
        setEditText(text);
    --m_quiet;
}

void TComboBox::setMaxLength(int length)
{
    m_maxLength = length;
    // None, where Qt's default would cut what is typed at 32767 characters.
    if (QLineEdit* edit = lineEdit())
        edit->setMaxLength(length > 0 ? length : std::numeric_limits<int>::max());
}

void TComboBox::keyPressEvent(QKeyEvent* e)
{
    // Here the key only opens the list. Once the list is open, the view has the keys, and listKey
    // closes it.
    if (togglesList(*e)) {
        showPopup();
        return;
    }
    // Typed letters, a space among them, look an item up; they never drop the list down.
    if (!isEditable() && !e->text().isEmpty() && e->text().at(0).isPrint()
        && !(held(*e) & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // A key held with Ctrl, Alt or Meta is left to Qt. In an editable box, typing reaches the
        // line edit through Qt.
        typeAhead(e->text());
        return;
    }
    QComboBox::keyPressEvent(e);
}

void TComboBox::typeAhead(const QString& text)
{
    // nextItem receives m_typed and m_typedAt, the new text, the current row, the item count and a
    // reader of each item's text; a negative row means no match.
    const int row = typeahead::nextItem({m_typed, m_typedAt}, text, currentIndex(), count(), [this](int i) { return itemText(i); });
    if (row < 0 || row == currentIndex())
        return;
    setCurrentIndex(row);
    // Choosing by typing is the person's own act, so activated is emitted as for a click, which
    // raises OnSelect. The unquieted setCurrentIndex raises OnChange when the text differs.
    emit activated(row);
    emit textActivated(itemText(row));
}

bool TComboBox::listKey(const QKeyEvent& key)
{
    if (togglesList(key)) {
        hidePopup();
        return true;
    }
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Qt's list closes on Enter only over an item; Enter closes it anyway and goes no further.
        if (!view()->currentIndex().isValid()) {
            hidePopup();
            return true;
        }
        return false;
    default: return false;
    }
}

bool TComboBox::eventFilter(QObject* watched, QEvent* e)
{
    // A key is checked in both its ShortcutOverride and KeyPress forms, and one that listKey takes
    // goes no further.
    if (watched == view() && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)
        && listKey(*static_cast<QKeyEvent*>(e)))
        return true;
    return QComboBox::eventFilter(watched, e);
}

QAccessibleInterface* TComboBox::accessibleInterface()
{
    return new ComboInterface(this);
}
