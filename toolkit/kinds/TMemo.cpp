/*
 * A multi-line edit that takes its settings from the description and reports changes to its text
 * through OnChange. While apply runs, m_taking keeps the text it sets from being reported. Typed
 * keys and pasted text reach insertWithin only while MaxLength is above 0; it cuts them to the
 * room that is left. Everything else goes to Qt's own handling.
 */
#include "TMemo.h"
#include "Values.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextOption>

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , TControl(this, desc::KindId::TMemo)
    , m_wantReturns(values::toBool(desc::resolvedDefault(desc::KindId::TMemo, desc::SettingId::WantReturns)))
    , m_wantTabs(values::toBool(desc::resolvedDefault(desc::KindId::TMemo, desc::SettingId::WantTabs)))
{
    // Tab types a tab only where WantTabs is set; otherwise Qt moves the focus on.
    setTabChangesFocus(!m_wantTabs);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A native multi-line edit sets its text one pixel in from the border.
    document()->setDocumentMargin(1);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // m_taking is true while apply runs, so text the description sets raises no OnChange.
        if (OnChange && !m_taking)
            OnChange(this);
    });
}

bool TMemo::apply(const desc::ResolvedSetting& s, const BuildContext& context)
{
    using enum desc::SettingId;
    // The rollback puts m_taking back on every return, including the one through TControl::apply.
    const QScopedValueRollback taking(m_taking, true);
    switch (s.setting) {
    case Lines: {
        // Each line ends with a break: ["a", "b"] gives "a\nb\n", and an empty list gives "".
        QString text;
        for (const auto& line : values::toStringList(s))
            text += line + QLatin1Char('\n');
        setPlainText(text);
        break;
    }
    case WordWrap:
        setLineWrapMode(values::toBool(s) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        break;
    case ScrollBars: {
        using enum desc::ScrollStyle;
        const auto bars = values::toEnum<desc::ScrollStyle>(s);
        // Any other style leaves both bars off.
        setHorizontalScrollBarPolicy(bars == ssHorizontal || bars == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(bars == ssVertical || bars == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        break;
    }
    case Alignment: {
        using enum desc::TextAlignment;
        const auto a = values::toEnum<desc::TextAlignment>(s);
        QTextOption option = document()->defaultTextOption();
        // taLeftJustify, and any value not matched here, aligns left.
        option.setAlignment(a == taCenter ? Qt::AlignHCenter : a == taRightJustify ? Qt::AlignRight : Qt::AlignLeft);
        document()->setDefaultTextOption(option);
        break;
    }
    case WantReturns:
        m_wantReturns = values::toBool(s);
        break;
    case WantTabs:
        m_wantTabs = values::toBool(s);
        setTabChangesFocus(!m_wantTabs);
        break;
    case ReadOnly:
        setReadOnly(values::toBool(s));
        break;
    case MaxLength:
        // A negative length is held as 0, for no limit; text already longer than the limit is not
        // cut.
        setMaxLength(values::toInt(s));
        break;
    case OnChange:
        this->OnChange = context.handler(s.number());
        break;
    default:
        return TControl::apply(s, context);
    }
    return true;
}

QStringList TMemo::Lines() const
{
    QString text = toPlainText();
    // One trailing break is dropped before the split, undoing apply: "a\nb\n" gives ["a", "b"],
    // "a\n\n" gives ["a", ""], and empty text gives [""].
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void TMemo::keyPressEvent(QKeyEvent* e)
{
    // An ignored Enter goes on to the parent widget; Ctrl+Enter falls through to Qt and breaks the
    // line even without WantReturns.
    if (!m_wantReturns && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ControlModifier)) {
        e->ignore();
        return;
    }
    // A key that types goes in only as far as MaxLength lets it; a line break is a character.
    if (m_maxLength > 0 && !isReadOnly() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const bool lineBreak = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        const bool tab = e->key() == Qt::Key_Tab && m_wantTabs;
        if (lineBreak || tab || (!e->text().isEmpty() && e->text()[0].isPrint())) {
            // The Enter key's text is a carriage return, so a plain "\n" is inserted instead.
            insertWithin(lineBreak ? QStringLiteral("\n") : e->text());
            e->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    // With no limit, or data without text, Qt pastes in its own way.
    if (m_maxLength > 0 && source->hasText())
        insertWithin(source->text());
    else
        QPlainTextEdit::insertFromMimeData(source);
}

void TMemo::insertWithin(const QString& text)
{
    // The selection goes, and leaves its room.
    const auto held = toPlainText().size() - textCursor().selectedText().size();
    auto room = std::max<qsizetype>(m_maxLength - held, 0);
    // A cut that would end on the first half of a surrogate pair drops that half too, so no broken
    // character is inserted.
    if (room < text.size() && room > 0 && text[room - 1].isHighSurrogate())
        --room;
    // With no room nothing is inserted, and the selection stays.
    if (room > 0)
        insertPlainText(text.left(room));
    ensureCursorVisible();
}

void TMemo::setReadOnly(bool on)
{
    QPlainTextEdit::setReadOnly(on);
    // Adds selection by the keyboard, so a read-only memo still moves its caret by the keys.
    if (on)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}
