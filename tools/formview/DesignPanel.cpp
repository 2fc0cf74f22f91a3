#include "DesignPanel.h"

#include "Designer.h"
#include "Outline.h"

#include "description/Blueprint.h"
#include "description/Kinds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace formview {

// The inspector's scroll area asks for the room its pages need, which the panel reckons once.
class Inspector : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize fits;

    QSize sizeHint() const override { return fits.isValid() ? fits : QScrollArea::sizeHint(); }
};

namespace {

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A string list is edited a line an item, and taken when the editor is left.
class LinesEditor : public QPlainTextEdit {
public:
    std::function<void(QStringList)> taken;
    QStringList shown;

protected:
    void focusOutEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusOutEvent(e);
        QStringList lines = toPlainText().split(QLatin1Char('\n'));
        if (lines == QStringList{QString()})
            lines.clear();
        if (lines != shown && taken)
            taken(lines);
    }
};

// The kinds to add. A click or Space arms the highlighted kind for a click in the window; Enter
// puts it down beside the selection at once, so that the keyboard alone places controls. The
// arrow keys only move the highlight: what shows selected is the armed kind, and nothing else.
class Palette : public QListWidget {
public:
    using QListWidget::QListWidget;

    std::function<void(const QString&)> arm;
    std::function<void(const QString&)> place;
    std::function<bool()> disarm;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const QListWidgetItem* item = currentItem();
        if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (item && place)
                    place(item->text());
                return;
            case Qt::Key_Space:
                if (item && arm)
                    arm(item->text());
                return;
            case Qt::Key_Escape:
                if (disarm && disarm())
                    return;
                break;
            default: break;
            }
        }
        QListWidget::keyPressEvent(e);
    }
};

// A field's text selected, as Tab leaves it, so that what is typed next replaces it.
void selectText(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        spin->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

desc::Value valueOf(desc::ValueKind kind, std::string text = {})
{
    desc::Value v;
    v.kind = kind;
    v.text = std::move(text);
    return v;
}

}  // namespace

DesignPanel::DesignPanel(Designer& designer)
    : QWidget(nullptr, Qt::Window)
    , m_designer(designer)
    , m_palette(new Palette(this))
    , m_inspector(new Inspector(this))
    , m_status(new QLabel(this))
    , m_message(new QLabel(this))
{
    setWindowTitle(tr("formview: design"));
    // formview ends with the window it shows, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Shown beside the window, which keeps the keyboard for the designer's keys.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setObjectName(QStringLiteral("formview design panel"));
    for (const desc::KindRow& kind : desc::kinds())
        if (!kind.isForm())
            m_palette->addItem(text(kind.name));
    m_palette->setToolTip(tr("Enter adds the kind beside the selection. A click or Space chooses it, "
                             "and a click in the window puts it there."));
    // As wide as the outline below it, whose rows name nested components and their kinds.
    m_palette->setMaximumWidth(230);
    m_palette->setSelectionMode(QAbstractItemView::NoSelection);
    auto* palette = static_cast<Palette*>(m_palette);
    palette->arm = [this](const QString& kind) { m_designer.armAdding(kind); };
    palette->place = [this](const QString& kind) {
        m_designer.armAdding({});
        m_designer.placeControl(kind);
    };
    palette->disarm = [this] {
        if (m_designer.adding().isEmpty())
            return false;
        m_designer.armAdding({});
        return true;
    };
    connect(m_palette, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { m_designer.armAdding(item->text()); });
    connect(&m_designer, &Designer::addingChanged, this, [this] {
        // Through the model: the view takes no selection of its own.
        m_palette->selectionModel()->clearSelection();
        if (!m_designer.adding().isEmpty())
            for (QListWidgetItem* item : m_palette->findItems(m_designer.adding(), Qt::MatchExactly))
                m_palette->selectionModel()->select(m_palette->model()->index(m_palette->row(item), 0),
                                                    QItemSelectionModel::Select);
        m_status->setText(m_designer.status());
    });

    m_inspector->setWidgetResizable(true);
    // Tab goes from field to field; the area around them has nothing to show for the focus.
    m_inspector->setFocusPolicy(Qt::NoFocus);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    QPalette warn = m_message->palette();
    warn.setColor(QPalette::WindowText, QColor(0x90, 0x00, 0x00));
    m_message->setPalette(warn);

    // The outline under the palette, as narrow.
    m_outline = new Outline(m_designer, this);
    m_outline->setMaximumWidth(m_palette->maximumWidth());
    auto* kindsAndComponents = new QVBoxLayout;
    kindsAndComponents->addWidget(m_palette, 1);
    kindsAndComponents->addWidget(m_outline, 2);
    auto* columns = new QHBoxLayout;
    columns->addLayout(kindsAndComponents);
    columns->addWidget(m_inspector, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_message);
    layout->addWidget(m_status);
    // A switch as well as Alt, which many window managers take with a drag to move the window.
    m_snap = new QCheckBox(tr("Snap to grid (G)"), this);
    m_snap->setChecked(m_designer.snapsToGrid());
    m_snap->setToolTip(tr("G in the window switches it too. Alt held through a drag inverts it for that drag, "
                          "where the window manager lets Alt through."));
    layout->insertWidget(layout->indexOf(m_message), m_snap);
    connect(m_snap, &QCheckBox::toggled, &m_designer, &Designer::setSnapToGrid);
    connect(&m_designer, &Designer::snappingChanged, m_snap, &QCheckBox::setChecked);
    // Tab goes from the palette to the outline, and on to the fields.
    setTabOrder(m_palette, m_outline->tree());

    m_inspector->fits = inspectorHint();
    resize(sizeHint());

    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, &m_designer, &Designer::undo);
    auto* redo = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this);
    connect(redo, &QShortcut::activated, &m_designer, &Designer::redo);

    // A field reached from outside the inspector, by Tab from the palette or round from the
    // last, is scrolled into sight as one reached from inside it is.
    m_followFocus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { showField(now); });
    connect(&m_designer, &Designer::selectionChanged, this, &DesignPanel::refresh);
    connect(&m_designer, &Designer::edited, this, &DesignPanel::refresh);
    connect(&m_designer, &Designer::messageChanged, m_message, &QLabel::setText);
    connect(&m_designer, &Designer::statusChanged, this, [this] { m_status->setText(m_designer.status()); });
    refresh();
}

DesignPanel::~DesignPanel()
{
    // QWidget's destructor closes the window, which moves the focus: this is no panel by then.
    disconnect(m_followFocus);
}

void DesignPanel::closeEvent(QCloseEvent* e)
{
    // Closing the designer's own window leaves design mode; the preview goes on.
    QWidget::closeEvent(e);
    if (m_designer.editing())
        QTimer::singleShot(0, &m_designer, [this] { m_designer.setEditing(false); });
}

void DesignPanel::refresh()
{
    m_status->setText(m_designer.status());
    fillInspector();
}

QWidget* DesignPanel::editor(const QString& path) const
{
    return m_inspector->widget() ? m_inspector->widget()->findChild<QWidget*>(path) : nullptr;
}

void DesignPanel::fillInspector()
{
    // The editor that made the edit may be the one asking for this: it goes from the loop. As it
    // goes it loses the focus, and what it holds half typed is not taken for an edit.
    const int scrolled = m_inspector->verticalScrollBar()->value();
    // The field that has the focus keeps it in the new page, where it has one: the person who
    // pressed Enter there goes on from there.
    QWidget* const old = m_inspector->widget();
    QStringList focused;
    if (old && old->isAncestorOf(focusWidget()))
        for (QWidget* w = focusWidget(); w != old; w = w->parentWidget())
            if (!w->objectName().isEmpty())
                focused.prepend(w->objectName());
    m_filling = true;
    if (m_inspector->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_filling = false;
    // Filled before the scroll area takes it, which shows only what the page holds by then.
    auto* page = new QWidget;
    fillPage(*page);
    m_inspector->setWidget(page);
    m_inspector->verticalScrollBar()->setValue(scrolled);
    QWidget* next = focused.isEmpty() ? nullptr : page;
    for (const QString& name : std::as_const(focused))
        if (next)
            next = next->findChild<QWidget*>(name);
    if (next) {
        next->setFocus(Qt::OtherFocusReason);
        selectText(next);
        showField(next);
    }
}

void DesignPanel::showField(QWidget* focused)
{
    QWidget* const page = m_inspector->widget();
    if (!focused || !page || !page->isAncestorOf(focused))
        return;
    // The whole of the field, not only its caret, which is what the scroll area would keep in
    // sight: a field whose caret shows at the viewport's edge would be left cut across there.
    QWidget* field = focused;
    while (field->parentWidget() != page)
        field = field->parentWidget();
    // Laid out first: a page filled just now has its rows at their places only then.
    page->layout()->activate();
    const QRect r(field->mapTo(page, QPoint(0, 0)), field->size());
    m_inspector->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
}

void DesignPanel::fillPage(QWidget& page)
{
    auto* form = new QFormLayout(&page);
    const QStringList& selection = m_designer.selection();
    if (selection.size() != 1)
        return;
    const desc::Component* parent = nullptr;
    const desc::Component* o = m_designer.object(selection.front(), &parent);
    // The window's kind names its own class; it takes the form's settings.
    const desc::KindRow* kind = !o ? nullptr : parent ? desc::findKind(o->kind) : &desc::formKind();
    if (kind)
        fillRows(*form, selection.front(), o, *kind);
}

void DesignPanel::fillRows(QFormLayout& form, const QString& object, const desc::Component* o, const desc::KindRow& kind)
{
    QWidget& page = *form.parentWidget();
    // Docked to the bottom, a control is placed by docking, whatever its Left, Top and Width say:
    // those show where it is.
    const QRect docked = o ? m_designer.dockedBounds(object) : QRect();
    const auto drawn = [&](desc::SettingId id) -> std::optional<int> {
        if (docked.isNull())
            return std::nullopt;
        switch (id) {
        case desc::SettingId::Left: return docked.left();
        case desc::SettingId::Top: return docked.top();
        case desc::SettingId::Width: return docked.width();
        default: return std::nullopt;
        }
    };
    m_filling = true;
    for (const desc::SettingRow& row : kind.settings) {
        const desc::Setting* stated = o ? o->setting(row.path) : nullptr;
        desc::Value value = stated ? stated->value : desc::defaultValue(row);
        const std::optional<int> placed = drawn(row.id);
        if (placed)
            value.integer = *placed;
        auto* label = new QLabel(text(row.path), &page);
        if (!stated) {
            // What the text does not say, in grey: the default, until it is edited.
            QFont f = label->font();
            f.setItalic(true);
            label->setFont(f);
            label->setEnabled(false);
            label->setToolTip(tr("Not in the text: this is the default."));
        }
        QWidget* editor = makeEditor(object, row, value, &page);
        if (placed) {
            if (auto* box = qobject_cast<QSpinBox*>(editor))
                box->setReadOnly(true);
            editor->setToolTip(tr("Docked: this is where the window puts it, whatever the text says."));
        }
        form.addRow(label, editor);
    }
    m_filling = false;
}

QSize DesignPanel::inspectorHint()
{
    // As wide as the widest kind's page needs, with room for the bar that scrolls it up and
    // down; as tall as the tallest, where the screen has room for it.
    QSize widest;
    const auto measure = [&](const desc::KindRow& kind) {
        QWidget page;
        fillRows(*new QFormLayout(&page), QString(), nullptr, kind);
        widest = widest.expandedTo(page.sizeHint());
    };
    measure(desc::formKind());
    for (const desc::KindRow& kind : desc::kinds())
        measure(kind);
    const int frame = 2 * m_inspector->frameWidth();
    QSize hint(widest.width() + frame + m_inspector->verticalScrollBar()->sizeHint().width(), widest.height() + frame);
    if (const QScreen* screen = this->screen())
        hint.setHeight(std::min(hint.height(), screen->availableGeometry().height() * 2 / 3));
    return hint;
}

QWidget* DesignPanel::makeEditor(const QString& object, const desc::SettingRow& row, const desc::Value& value,
                                 QWidget* parent)
{
    using desc::Type;
    using desc::ValueKind;
    const QString path = text(row.path);
    // Each editor takes its value once the person is done with it, never while the inspector fills.
    const auto take = [this, object, path](const desc::Value& v) {
        if (!m_filling)
            QTimer::singleShot(0, &m_designer, [this, object, path, v] { m_designer.setSetting(object, path, v); });
    };
    const auto drop = [this, object, path] {
        // A removal that is refused leaves the field showing what the window still has.
        if (!m_filling)
            QTimer::singleShot(0, this, [this, object, path] {
                if (m_designer.removeSetting(object, path) != EditSession::Outcome::Committed)
                    fillInspector();
            });
    };
    QWidget* editor = nullptr;
    // The widget the setting's path names, where the editor is more than its field.
    QWidget* field = nullptr;
    switch (row.type) {
    case Type::Integer: {
        auto* box = new QSpinBox(parent);
        box->setRange(row.range ? int(row.range->least) : std::numeric_limits<int>::min(),
                      row.range ? int(row.range->most) : std::numeric_limits<int>::max());
        box->setValue(int(value.integer));
        box->setKeyboardTracking(false);
        connect(box, &QSpinBox::editingFinished, this, [box, take, shown = int(value.integer)] {
            if (box->value() != shown) {
                desc::Value v;
                v.kind = ValueKind::Integer;
                v.integer = box->value();
                take(v);
            }
        });
        editor = box;
        break;
    }
    case Type::Boolean: {
        auto* box = new QCheckBox(parent);
        box->setChecked(value.boolean);
        connect(box, &QCheckBox::toggled, this, [take](bool on) {
            desc::Value v;
            v.kind = ValueKind::Boolean;
            v.boolean = on;
            take(v);
        });
        editor = box;
        break;
    }
    case Type::String: {
        auto* line = new QLineEdit(QString::fromStdString(value.text), parent);
        connect(line, &QLineEdit::editingFinished, this, [line, take, shown = line->text()] {
            if (line->text() != shown)
                take(valueOf(ValueKind::String, line->text().toStdString()));
        });
        connect(line, &QLineEdit::returnPressed, line, &QLineEdit::selectAll);
        editor = line;
        if (row.id == desc::SettingId::Picture) {
            field = line;
            editor = pictureField(*line, take);
        }
        break;
    }
    case Type::StringList: {
        auto* lines = new LinesEditor;
        lines->setParent(parent);
        for (const std::string& item : value.items)
            lines->shown << QString::fromStdString(item);
        lines->setPlainText(lines->shown.join(QLatin1Char('\n')));
        lines->setFixedHeight(lines->fontMetrics().lineSpacing() * 4);
        // Tab goes on to the next field, as it does from every other; an item holds no tab.
        lines->setTabChangesFocus(true);
        lines->taken = [take](const QStringList& items) {
            desc::Value v;
            v.kind = ValueKind::StringList;
            for (const QString& item : items)
                v.items.push_back(item.toStdString());
            take(v);
        };
        editor = lines;
        break;
    }
    case Type::Color: {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        // Enter takes the colour typed; it is not one more item of the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        connect(box->lineEdit(), &QLineEdit::returnPressed, box->lineEdit(), &QLineEdit::selectAll);
        for (std::string_view name : desc::namedColors())
            box->addItem(text(name));
        const QString shown = value.kind == ValueKind::Integer ? QString::number(value.integer) : QString::fromStdString(value.text);
        box->setCurrentText(shown);
        box->setToolTip(tr("A named colour, or a number 0x00BBGGRR"));
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [box, take, shown] {
            const QString t = box->currentText().trimmed();
            if (t == shown)
                return;
            bool number = false;
            const qlonglong n = t.toLongLong(&number, 0);
            if (number) {
                desc::Value v;
                v.kind = ValueKind::Integer;
                v.integer = n;
                take(v);
            } else {
                take(valueOf(ValueKind::Identifier, t.toStdString()));
            }
        });
        editor = box;
        break;
    }
    case Type::Enum: {
        auto* box = new QComboBox(parent);
        for (std::string_view m : row.members)
            box->addItem(text(m));
        box->setCurrentText(QString::fromStdString(value.text));
        connect(box, &QComboBox::activated, this, [box, take, shown = box->currentText()] {
            if (box->currentText() != shown)
                take(valueOf(ValueKind::Identifier, box->currentText().toStdString()));
        });
        editor = box;
        break;
    }
    case Type::Set: {
        auto* strip = new QWidget(parent);
        // Two members a line, so that a set of four beside a long path still fits a small screen.
        auto* layout = new QGridLayout(strip);
        layout->setContentsMargins(0, 0, 0, 0);
        std::vector<QCheckBox*> boxes;
        for (std::string_view m : row.members) {
            auto* box = new QCheckBox(text(m), strip);
            box->setObjectName(text(m));
            box->setChecked(std::find(value.items.begin(), value.items.end(), m) != value.items.end());
            const int place = int(boxes.size());
            layout->addWidget(box, place / 2, place % 2);
            boxes.push_back(box);
        }
        for (QCheckBox* box : boxes) {
            connect(box, &QCheckBox::toggled, this, [boxes, take] {
                desc::Value v;
                v.kind = ValueKind::Set;
                for (QCheckBox* b : boxes)
                    if (b->isChecked())
                        v.items.push_back(b->text().toStdString());
                take(v);
            });
        }
        editor = strip;
        break;
    }
    case Type::Reference: {
        auto* box = new QComboBox(parent);
        box->addItem(QString());
        if (const desc::Component* window = m_designer.window()) {
            // A reference of no fixed kind names a control the focus goes to: any that can hold it.
            const auto refersTo = [&row](const desc::Component& c) {
                if (!row.referenceKind.empty())
                    return c.kind == row.referenceKind;
                const desc::KindRow* kind = desc::findKind(c.kind);
                return kind && kind->windowed();
            };
            std::function<void(const desc::Component&)> walk = [&](const desc::Component& o) {
                for (const desc::Component& child : o.children) {
                    if (refersTo(child))
                        box->addItem(QString::fromStdString(child.name));
                    walk(child);
                }
            };
            walk(*window);
        }
        box->setCurrentText(QString::fromStdString(value.text));
        connect(box, &QComboBox::activated, this, [box, take, drop, shown = box->currentText()] {
            if (box->currentText() == shown)
                return;
            if (box->currentText().isEmpty())
                drop();
            else
                take(valueOf(ValueKind::Reference, box->currentText().toStdString()));
        });
        editor = box;
        break;
    }
    case Type::Event: {
        auto* line = new QLineEdit(QString::fromStdString(value.text), parent);
        line->setPlaceholderText(tr("handler name"));
        connect(line, &QLineEdit::editingFinished, this, [line, take, drop, shown = line->text()] {
            const QString t = line->text().trimmed();
            if (t == shown)
                return;
            if (t.isEmpty())
                drop();
            else
                take(valueOf(ValueKind::Handler, t.toStdString()));
        });
        connect(line, &QLineEdit::returnPressed, line, &QLineEdit::selectAll);
        editor = line;
        break;
    }
    }
    (field ? field : editor)->setObjectName(path);
    return editor;
}

QWidget* DesignPanel::pictureField(QLineEdit& line, const std::function<void(const desc::Value&)>& take)
{
    auto* strip = new QWidget(line.parentWidget());
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    line.setParent(strip);
    line.setPlaceholderText(tr("a PNG, JPEG or SVG file"));
    layout->addWidget(&line, 1);
    auto* choose = new QPushButton(tr("Choose…"), strip);
    choose->setObjectName(QStringLiteral("choose"));
    layout->addWidget(choose);
    // The path is written relative to the folder of the file the edit goes into, which is the
    // one that names the picture then, so that the folder moves with its pictures.
    connect(choose, &QPushButton::clicked, this, [this, shown = line.text(), take] {
        const QDir folder = QFileInfo(QString::fromStdString(m_designer.editedFile())).absoluteDir();
        auto* dialog = new QFileDialog(this, tr("Choose a picture"), folder.path(),
                                       tr("Pictures (*.png *.jpg *.jpeg *.svg)"));
        dialog->setObjectName(QStringLiteral("formview picture dialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        // The same dialog everywhere, whatever the desktop offers.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        if (!shown.isEmpty())
            dialog->selectFile(folder.absoluteFilePath(shown));
        connect(dialog, &QFileDialog::fileSelected, this, [folder, shown, take](const QString& chosen) {
            const QString relative = QDir::fromNativeSeparators(folder.relativeFilePath(chosen));
            if (!chosen.isEmpty() && relative != shown)
                take(valueOf(desc::ValueKind::String, relative.toStdString()));
        });
        dialog->open();
    });
    return strip;
}

}  // namespace formview
