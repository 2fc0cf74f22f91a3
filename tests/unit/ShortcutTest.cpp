// A menu item's shortcut is read at build time without Qt, and means at run time what Qt's
// portable key text makes of the same text: the same key, and the same one spelling, so that
// two spellings of one shortcut are found used twice. Where the reading refuses a text that Qt
// would take, the table says so, and Qt must indeed take it.

#include "description/Shortcut.h"
#include "toolkit/kinds/TEdit.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaEnum>
#include <QtTest>

#include <set>

namespace {

// How Qt's reading of a text stands to the library's.
enum class ByQt {
    Agrees,   // both read the same shortcut, or both refuse the text
    TakesIt,  // the library refuses a slip that Qt reads as something
};

QKeyCombination qtCombination(const desc::Shortcut& s)
{
    Qt::KeyboardModifiers m;
    if (s.has(desc::Modifier::Ctrl))
        m |= Qt::ControlModifier;
    if (s.has(desc::Modifier::Shift))
        m |= Qt::ShiftModifier;
    if (s.has(desc::Modifier::Alt))
        m |= Qt::AltModifier;
    if (s.has(desc::Modifier::Meta))
        m |= Qt::MetaModifier;
    return QKeyCombination(m, Qt::Key(s.key));
}

bool qtTakes(const QKeySequence& sequence)
{
    if (sequence.isEmpty())
        return false;
    for (int i = 0; i < sequence.count(); ++i)
        if (sequence[i].key() == Qt::Key_unknown)
            return false;
    return true;
}

QKeySequence qtReading(const QByteArray& text)
{
    return QKeySequence::fromString(QString::fromUtf8(text), QKeySequence::PortableText);
}

// Every key Qt has a portable name for that reads back as the same key, by that name. A
// character beyond ASCII and the modifier keys themselves are left out: their rows are written
// out in the table.
std::vector<std::pair<int, QString>> qtKeyNames()
{
    std::vector<std::pair<int, QString>> names;
    std::set<int> seen;
    const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
    for (int i = 0; i < keys.keyCount(); ++i) {
        const int key = keys.value(i);
        if (!seen.insert(key).second)
            continue;
        if ((key >= 0x80 && key < Qt::Key_Escape) || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta
            || key == Qt::Key_Alt)
            continue;
        const QString name = QKeySequence(key).toString(QKeySequence::PortableText);
        const QKeySequence back = QKeySequence::fromString(name, QKeySequence::PortableText);
        if (!name.isEmpty() && back.count() == 1 && back[0].key() == key)
            names.emplace_back(key, name);
    }
    return names;
}

QString shown(const QByteArray& text)
{
    return text.isEmpty() ? QStringLiteral("(empty)") : QString::fromUtf8(text.toPercentEncoding(" +,!\"#$%&'()*/:;<=>?@[\\]^`{|}~"));
}

}  // namespace

class ShortcutTest : public QObject {
    Q_OBJECT

private slots:
    void readsAsQtDoes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("fault");  // empty where the text is a shortcut
        QTest::addColumn<ByQt>("qt");
        const auto row = [](const QByteArray& text, const char* fault = "", ByQt qt = ByQt::Agrees) {
            QTest::newRow(qPrintable(shown(text))) << text << QString::fromUtf8(fault) << qt;
        };
        using enum ByQt;

        // Modifiers in any order and case, and the one spelling of each.
        row("Ctrl+S");
        row("ctrl+s");
        row("CTRL+S");
        row("Shift+Ctrl+S");
        row("Alt+Shift+Ctrl+Meta+S");
        row("Meta+S");
        row("ctrl+alt+delete");
        row("Shift+F5");
        row("a");
        row("F");
        row("Shift+1");
        row("Shift+!");
        // The function keys, by number.
        row("f1");
        row("F35");
        row("F01");
        row("F36", "unknown key \"F36\" in \"F36\": the function keys are F1 to F35");
        row("Ctrl+F0", "unknown key \"F0\" in \"Ctrl+F0\": the function keys are F1 to F35");
        row("F4294967297", "unknown key \"F4294967297\" in \"F4294967297\": the function keys are F1 to F35");
        row("F1x", "unknown key \"F1x\" in \"F1x\"");
        // '+' and ',' as keys, and the other punctuation.
        row("+");
        row("Ctrl++");
        row("Ctrl+Shift++");
        row(",");
        row("Ctrl+,");
        row("Ctrl+.");
        row("Ctrl+/");
        row("Ctrl+-");
        row("Ctrl+\\");
        row("Ctrl+\"");
        row("Ctrl+`");
        // The other names Qt reads for some keys.
        row("escape");
        row("Insert");
        row("Delete");
        row("Page Up");
        row("page down");
        row("Print Screen");
        row("System Request");
        row("Caps Lock");
        row("Num Lock");
        row("Number Lock");
        row("Scroll Lock");
        // Names Qt does not read.
        row("PageUp", "unknown key \"PageUp\" in \"PageUp\"");
        row("Back Tab", "unknown key \"Back Tab\" in \"Back Tab\"");
        row("Ctrl+Foo", "unknown key \"Foo\" in \"Ctrl+Foo\"");
        row("Ctrl+ST", "unknown key \"ST\" in \"Ctrl+ST\"");
        row("Ctrl+\xF0\x9F\x98\x80", "unknown key \"\xF0\x9F\x98\x80\" in \"Ctrl+\xF0\x9F\x98\x80\": a key given by its character is an ASCII one");
        // Names of several words, in any case.
        row("volume up");
        row("launch (a)");
        row("Ctrl+Toggle Media Play/Pause");
        // Texts that are not one combination of modifiers and a key.
        row("", "an empty shortcut names no key");
        row("Ctrl+", "nothing follows the last '+' in \"Ctrl+\"");
        row("Ctrl+Shift+", "nothing follows the last '+' in \"Ctrl+Shift+\"");
        row("++", "nothing before the first '+' in \"++\"");
        row("+S", "nothing before the first '+' in \"+S\"");
        row("Ctrl++S", "nothing between two '+' in \"Ctrl++S\"");
        row("Ctrl+S+T", "\"S\" is no modifier in \"Ctrl+S+T\": the modifiers are Ctrl, Shift, Alt and Meta");
        row("Control+S", "\"Control\" is no modifier in \"Control+S\": the modifiers are Ctrl, Shift, Alt and Meta");
        row("Cmd+S", "\"Cmd\" is no modifier in \"Cmd+S\": the modifiers are Ctrl, Shift, Alt and Meta");
        row("Ctrl", "no key in \"Ctrl\": modifiers alone are no shortcut");
        row("Shift+Ctrl", "no key in \"Shift+Ctrl\": modifiers alone are no shortcut");
        row("Num", "unknown key \"Num\" in \"Num\"");
        row("Ctrl + S", "spaces around \"Ctrl\" in \"Ctrl + S\"");
        row(" Ctrl+S", "spaces around \"Ctrl\" in \" Ctrl+S\"");
        row("Ctrl+S ", "spaces around \"S\" in \"Ctrl+S \"");
        row("Return ", "spaces around \"Return\" in \"Return \"");
        row("Ctrl+K,", "\"Ctrl+K,\" is more than one key combination: a shortcut is one, such as \"Ctrl+S\"");
        row("Ctrl+Foo, Ctrl+C", "\"Ctrl+Foo, Ctrl+C\" is more than one key combination: a shortcut is one, such as \"Ctrl+S\"");

        // Slips that Qt reads as something.
        row("Ctrl+Ctrl+S", "Ctrl is named twice in \"Ctrl+Ctrl+S\"", TakesIt);
        row("Ctrl+Shift+shift+S", "Shift is named twice in \"Ctrl+Shift+shift+S\"", TakesIt);
        row("Ctrl+++", "nothing between two '+' in \"Ctrl+++\"", TakesIt);
        row("F 1", "unknown key \"F 1\" in \"F 1\"", TakesIt);
        row("F1 ", "spaces around \"F1\" in \"F1 \"", TakesIt);
        row("Ctrl+K, Ctrl+C", "\"Ctrl+K, Ctrl+C\" is more than one key combination: a shortcut is one, such as \"Ctrl+S\"", TakesIt);
        row("A,B", "\"A,B\" is more than one key combination: a shortcut is one, such as \"Ctrl+S\"", TakesIt);
        row("Ctrl+K, ", "\"Ctrl+K, \" is more than one key combination: a shortcut is one, such as \"Ctrl+S\"", TakesIt);
        row(",,", "\",,\" is more than one key combination: a shortcut is one, such as \"Ctrl+S\"", TakesIt);
        row("Alt", "\"Alt\" alone highlights the menu bar and is no shortcut", TakesIt);
        row("alt", "\"alt\" alone highlights the menu bar and is no shortcut", TakesIt);
        row("Shift", "no key in \"Shift\": modifiers alone are no shortcut", TakesIt);
        row("Control", "no key in \"Control\": modifiers alone are no shortcut", TakesIt);
        row("Ctrl+Alt", "no key in \"Ctrl+Alt\": modifiers alone are no shortcut", TakesIt);
        row("Alt+Alt", "no key in \"Alt+Alt\": modifiers alone are no shortcut", TakesIt);
        row("Num+1", "the keypad's modifier \"Num\" in \"Num+1\": a shortcut's key is the same key wherever the keyboard has it", TakesIt);
        row("Ctrl+\xC3\xA9", "unknown key \"\xC3\xA9\" in \"Ctrl+\xC3\xA9\": a key given by its character is an ASCII one", TakesIt);
        row("Ctrl+\xC3\x9F", "unknown key \"\xC3\x9F\" in \"Ctrl+\xC3\x9F\": a key given by its character is an ASCII one", TakesIt);
        row(" ", "a space for a key in \" \": the space bar is written \"Space\"", TakesIt);
        row("Ctrl+ ", "a space for a key in \"Ctrl+ \": the space bar is written \"Space\"", TakesIt);
        row("Ctrl+\t", "a control character for a key in \"Ctrl+\t\"", TakesIt);

        // Every key by the name Qt writes for it, alone and with modifiers.
        for (const auto& [key, name] : qtKeyNames()) {
            row(name.toUtf8());
            row("Meta+Ctrl+Alt+Shift+" + name.toUtf8());
            row("shift+" + name.toLower().toUtf8());
        }
    }

    void readsAsQtDoes()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, fault);
        QFETCH(ByQt, qt);

        const desc::ShortcutReading reading = desc::parseShortcut(std::string_view(text.constData(), text.size()));
        const QKeySequence qtRead = qtReading(text);
        QCOMPARE(QString::fromStdString(reading.fault), fault);
        QCOMPARE(reading.shortcut.has_value(), fault.isEmpty());
        if (qt == ByQt::TakesIt) {
            QVERIFY2(qtTakes(qtRead), "Qt no longer reads it: the row belongs with those both refuse");
            return;
        }
        QCOMPARE(qtTakes(qtRead), reading.shortcut.has_value());
        if (!reading.shortcut)
            return;
        QCOMPARE(qtRead.count(), 1);
        QCOMPARE(qtRead[0].toCombined(), qtCombination(*reading.shortcut).toCombined());
        QCOMPARE(QString::fromStdString(desc::shortcutText(*reading.shortcut)), qtRead.toString(QKeySequence::PortableText));
    }

    // Validation finds a shortcut used twice by its one spelling.
    void spellingsOfOneShortcut_data()
    {
        QTest::addColumn<QByteArray>("one");
        QTest::addColumn<QByteArray>("other");
        QTest::addColumn<bool>("same");
        QTest::newRow("case") << QByteArray("ctrl+s") << QByteArray("Ctrl+S") << true;
        QTest::newRow("order of modifiers") << QByteArray("Shift+Alt+X") << QByteArray("alt+shift+x") << true;
        QTest::newRow("a key's other name") << QByteArray("Ctrl+Alt+Delete") << QByteArray("Ctrl+Alt+Del") << true;
        QTest::newRow("leading zeros") << QByteArray("F05") << QByteArray("F5") << true;
        QTest::newRow("another modifier") << QByteArray("Ctrl+S") << QByteArray("Ctrl+Shift+S") << false;
        QTest::newRow("Shift and the upper case") << QByteArray("Shift+S") << QByteArray("S") << false;
        QTest::newRow("Tab and Backtab") << QByteArray("Shift+Tab") << QByteArray("Shift+Backtab") << false;
        QTest::newRow("Return and Enter") << QByteArray("Return") << QByteArray("Enter") << false;
    }

    void spellingsOfOneShortcut()
    {
        QFETCH(QByteArray, one);
        QFETCH(QByteArray, other);
        QFETCH(bool, same);
        const auto a = desc::parseShortcut(one.toStdString());
        const auto b = desc::parseShortcut(other.toStdString());
        QVERIFY(a.shortcut && b.shortcut);
        QCOMPARE(desc::shortcutText(*a.shortcut) == desc::shortcutText(*b.shortcut), same);
        QCOMPARE(*a.shortcut == *b.shortcut, same);
    }

    void keysTheToolkitKeeps_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("use");    // empty where the key is free for a menu item
        QTest::addColumn<QString>("fault");  // what validation says of it as a ShortCut
        QTest::newRow("Tab") << QByteArray("Tab") << "moves the focus" << "\"Tab\" is kept by the toolkit: it moves the focus";
        QTest::newRow("Shift+Tab") << QByteArray("shift+tab") << "moves the focus back"
                                   << "\"Shift+Tab\" is kept by the toolkit: it moves the focus back";
        QTest::newRow("Backtab") << QByteArray("Backtab") << "moves the focus back"
                                 << "\"Backtab\" is kept by the toolkit: it moves the focus back";
        QTest::newRow("Shift+Backtab") << QByteArray("Shift+Backtab") << "moves the focus back"
                                       << "\"Shift+Backtab\" is kept by the toolkit: it moves the focus back";
        QTest::newRow("F10") << QByteArray("f10") << "highlights the menu bar" << "\"F10\" is kept by the toolkit: it highlights the menu bar";
        QTest::newRow("Shift+F10") << QByteArray("Shift+F10") << "opens the popup menu"
                                   << "\"Shift+F10\" is kept by the toolkit: it opens the popup menu";
        QTest::newRow("Menu") << QByteArray("Menu") << "opens the popup menu" << "\"Menu\" is kept by the toolkit: it opens the popup menu";
        QTest::newRow("Alt alone") << QByteArray("Alt") << "" << "\"Alt\" alone highlights the menu bar and is no shortcut";
        for (const char* free : {"Ctrl+Tab", "Ctrl+Shift+Tab", "Alt+Tab", "Ctrl+Backtab", "Ctrl+F10", "Alt+F10", "Ctrl+Shift+F10", "F9",
                                 "F11", "Shift+Menu", "Ctrl+Menu", "Alt+A", "Ctrl+S"})
            QTest::newRow(free) << QByteArray(free) << "" << "";
    }

    void keysTheToolkitKeeps()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, use);
        QFETCH(QString, fault);
        const auto reading = desc::parseShortcut(text.toStdString());
        if (reading.shortcut)
            QCOMPARE(QString::fromStdString(std::string(desc::toolkitUse(*reading.shortcut).value_or(""))), use);
        const auto menu = desc::menuShortcut(text.toStdString());
        QCOMPARE(QString::fromStdString(menu.fault), fault);
        QCOMPARE(menu.shortcut.has_value(), fault.isEmpty());
        if (menu.shortcut)
            QCOMPARE(*menu.shortcut, *reading.shortcut);
    }

    // What validation is told of a menu item's ShortCut.
    void menuItemShortcuts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shortcut");  // its one spelling, empty where there is none
        QTest::addColumn<QString>("fault");
        QTest::newRow("a shortcut") << QByteArray("ctrl+shift+s") << "Ctrl+Shift+S" << "";
        QTest::newRow("one an edit box takes") << QByteArray("Ctrl+C") << "Ctrl+C" << "";
        QTest::newRow("none") << QByteArray("") << "" << "";
        QTest::newRow("an unknown key") << QByteArray("Ctrl+Foo") << "" << "unknown key \"Foo\" in \"Ctrl+Foo\"";
        QTest::newRow("a key the toolkit keeps") << QByteArray("Shift+F10") << ""
                                                 << "\"Shift+F10\" is kept by the toolkit: it opens the popup menu";
        QTest::newRow("Alt alone") << QByteArray("Alt") << "" << "\"Alt\" alone highlights the menu bar and is no shortcut";
    }

    void menuItemShortcuts()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, shortcut);
        QFETCH(QString, fault);
        const auto menu = desc::menuShortcut(text.toStdString());
        QCOMPARE(QString::fromStdString(menu.fault), fault);
        QCOMPARE(menu.shortcut ? QString::fromStdString(desc::shortcutText(*menu.shortcut)) : QString(), shortcut);
    }

    // What an edit box takes ahead of a shortcut is what the window's edit box claims when Qt asks
    // it before the shortcut fires: every key Qt names, under every set of modifiers.
    void keysAnEditBoxTakes()
    {
        TEdit edit(nullptr);
        edit.setText(QStringLiteral("two words"));
        edit.setCursorPosition(3);
        for (const auto& [key, name] : qtKeyNames()) {
            const auto reading = desc::parseShortcut(name.toStdString());
            QVERIFY2(reading.shortcut, qPrintable(name));
            for (std::uint8_t m = 0; m < 16; ++m) {
                const desc::Shortcut s{m, reading.shortcut->key};
                const QKeyCombination combination = qtCombination(s);
                // The text a keyboard sends with it: a character typed, with Shift or without.
                QString text;
                if (key < 0x7F && (combination.keyboardModifiers() & ~Qt::ShiftModifier) == Qt::NoModifier)
                    text = combination.keyboardModifiers() ? QString(QChar(key)) : QString(QChar(key)).toLower();
                QKeyEvent override(QEvent::ShortcutOverride, key, combination.keyboardModifiers(), text);
                override.ignore();
                QCoreApplication::sendEvent(&edit, &override);
                const QString what = QString::fromStdString(desc::shortcutText(s));
                QVERIFY2(override.isAccepted() == desc::editBoxTakes(s),
                         qPrintable(what + (override.isAccepted() ? " is taken by the edit box" : " is not taken by the edit box")));
            }
        }
    }
};

QTEST_MAIN(ShortcutTest)
#include "ShortcutTest.moc"
