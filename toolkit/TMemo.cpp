/*
 * A multi-line edit driven by description settings for lines, wrapping, scroll bars, alignment,
 * and whether Return and Tab stay in the text. Scroll bars start off and wrapping follows the
 * widget width until settings change them. Lines reads the text back as one entry per line.
 */
#include "TMemo.h"
#include "Values.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextOption>

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , TControl(this)
{
    m_tabStop = true;
    setFocusPolicy(Qt::ClickFocus);
    // Tab moves focus until WantTabs says otherwise.
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A native multi-line edit sets its text one pixel in from the border.
    document()->setDocumentMargin(1);
}

bool TMemo::applySetting(const desc::Setting& s, const SettingContext& context)
{
    const auto& v = s.value;
    if (s.path == "Lines") {
        QString text;
        for (const auto& line : values::toStringList(v))
            text += line + QLatin1Char('\n');
        setPlainText(text);
    } else if (s.path == "WordWrap") {
        setLineWrapMode(values::toBool(v) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    } else if (s.path == "ScrollBars") {
        const bool h = v.text == "ssHorizontal" || v.text == "ssBoth";
        const bool vert = v.text == "ssVertical" || v.text == "ssBoth";
        setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    } else if (s.path == "Alignment") {
        QTextOption option = document()->defaultTextOption();
        // Any alignment other than taCenter and taRightJustify aligns left.
        option.setAlignment(v.text == "taCenter" ? Qt::AlignHCenter : v.text == "taRightJustify" ? Qt::AlignRight : Qt::AlignLeft);
        document()->setDefaultTextOption(option);
    } else if (s.path == "WantReturns") {
        m_wantReturns = values::toBool(v);
    } else if (s.path == "WantTabs") {
        m_wantTabs = values::toBool(v);
        setTabChangesFocus(!m_wantTabs);
    } else {
        return TControl::applySetting(s, context);
    }
    return true;
}

QStringList TMemo::Lines() const
{
    QString text = toPlainText();
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void TMemo::keyPressEvent(QKeyEvent* e)
{
    if (!m_wantReturns && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ControlModifier)) {
        // Without WantReturns, Return and Enter are ignored so they pass to the parent widget;
        // Ctrl+Return still reaches the edit.
        e->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}
