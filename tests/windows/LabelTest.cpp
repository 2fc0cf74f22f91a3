// Labels: the mnemonic that focuses the control a label names, the size an auto-sized label
// takes from its caption at every dpi, what assistive technology hears of both, and the pixels
// against Qt's own label drawn with Qt's own style.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TCheckBox.h"
#include "toolkit/kinds/TEdit.h"
#include "toolkit/kinds/TLabel.h"
#include "toolkit/kinds/TPanel.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Labels beside edit boxes, one inside a panel for a control outside it, one whose '&' is shown
// as it is, one with a literal '&' before its mnemonic, one disabled, one for a check box; a
// button to start from.
constexpr const char* kWindow = R"(Form1: TForm1 {
  Width = 400; Height = 300; Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  Button1: TButton { Left = 300; Top = 8; Width = 75; Height = 25; Caption = "Go"; TabOrder = 0; }
  LabelName: TLabel { Left = 8; Top = 12; Width = 40; Height = 13; Caption = "&Name"; FocusControl = @EditName; }
  EditName: TEdit { Left = 60; Top = 8; Width = 121; Height = 21; Text = "Alice"; TabOrder = 1; }
  Panel1: TPanel { Left = 8; Top = 40; Width = 120; Height = 30;
    LabelCity: TLabel { Left = 4; Top = 8; Width = 40; Height = 13; Caption = "Fish && &Chips"; FocusControl = @EditCity; }
  }
  EditCity: TEdit { Left = 140; Top = 44; Width = 121; Height = 21; Text = "Leeds"; TabOrder = 2; }
  LabelPlain: TLabel { Left = 8; Top = 84; Width = 40; Height = 13; Caption = "&Plain"; ShowAccelChar = false; FocusControl = @EditPlain; }
  EditPlain: TEdit { Left = 60; Top = 80; Width = 121; Height = 21; TabOrder = 3; }
  LabelOff: TLabel { Left = 8; Top = 112; Width = 40; Height = 13; Caption = "&Off"; Enabled = false; FocusControl = @EditOff; }
  EditOff: TEdit { Left = 60; Top = 108; Width = 121; Height = 21; TabOrder = 4; }
  LabelBox: TLabel { Left = 8; Top = 140; Width = 40; Height = 13; Caption = "&Keep"; FocusControl = @CheckBox1; }
  CheckBox1: TCheckBox { Left = 60; Top = 138; Width = 97; Height = 17; Caption = "Keep it"; TabOrder = 5; }
}
)";

template <class T>
T* part(TForm& form, const char* name)
{
    return dynamic_cast<T*>(form.findComponent(QString::fromLatin1(name)));
}

std::unique_ptr<TForm> shown(std::string_view text)
{
    auto form = readForm(nullptr, text);
    form->showWithState(ShowState::Normal);
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the window did not become active");
    return form;
}

// Where a widget lies in its window, as onScreen() pictures it.
QRect onWindow(const QWidget& w)
{
    return QRect(w.mapTo(w.window(), QPoint(0, 0)), w.size());
}

QString focusedName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

}  // namespace

class LabelTest : public QObject {
    Q_OBJECT

private slots:
    void altWithTheMnemonicFocusesTheLabelledControl_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("selected");
        QTest::newRow("an edit box beside it, its text selected") << int(Qt::Key_N) << "EditName" << "Alice";
        QTest::newRow("from inside a panel, after a literal '&'") << int(Qt::Key_C) << "EditCity" << "Leeds";
        QTest::newRow("ShowAccelChar off: none") << int(Qt::Key_P) << "Button1" << "";
        QTest::newRow("a disabled label: none") << int(Qt::Key_O) << "Button1" << "";
        QTest::newRow("a check box: focused only") << int(Qt::Key_K) << "CheckBox1" << "";
    }

    void altWithTheMnemonicFocusesTheLabelledControl()
    {
        QFETCH(int, key);
        QFETCH(QString, focused);
        QFETCH(QString, selected);
        const auto form = shown(kWindow);
        part<TControl>(*form, "Button1")->widget()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        QCOMPARE(focusedName(), focused);
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            QCOMPARE(edit->selectedText(), selected);
        QVERIFY(!part<TCheckBox>(*form, "CheckBox1")->Checked());
    }

    void aLabelIsNeverFocused()
    {
        const auto form = shown(kWindow);
        auto* label = part<TLabel>(*form, "LabelName");
        part<TControl>(*form, "EditName")->widget()->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(focusedName(), QStringLiteral("EditName"));
        // Tab passes it: from the button to the edit box it labels, to the next edit box.
        part<TControl>(*form, "Button1")->widget()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("EditName"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("EditCity"));
    }

    void theProgramChangesWhatTheMnemonicDoes()
    {
        const auto form = shown(kWindow);
        auto* label = part<TLabel>(*form, "LabelName");
        part<TControl>(*form, "Button1")->widget()->setFocus(Qt::TabFocusReason);
        label->setCaption(QStringLiteral("N&ew name"));
        label->setFocusControl(part<TControl>(*form, "EditPlain"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        QCOMPARE(focusedName(), QStringLiteral("Button1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QCOMPARE(focusedName(), QStringLiteral("EditPlain"));
        label->setShowAccelChar(false);
        part<TControl>(*form, "Button1")->widget()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        QCOMPARE(focusedName(), QStringLiteral("Button1"));
    }

    // Run at 96 and at 120 dpi: the stated sizes were laid out at 96, and an auto-sized label
    // is as large as its caption in the font it has on the display, whatever they scale to.
    void anAutoSizedLabelTakesItsCaptionsSize()
    {
        const auto form = shown(R"(Form1: TForm1 {
  Width = 400; Height = 300; Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  Label1: TLabel { Left = 8; Top = 8; Width = 10; Height = 40; Caption = "&Size of me"; }
  Label2: TLabel { Left = 100; Top = 40; Width = 200; Height = 13; Caption = "Right"; Alignment = taRightJustify; }
  Label3: TLabel { Left = 8; Top = 80; Width = 70; Height = 13; Caption = "Kept as stated"; AutoSize = false; }
  Label4: TLabel { Left = 8; Top = 120; Width = 60; Height = 13; Caption = "one two three four five"; WordWrap = true; }
})");
        const qreal scale = form->PixelsPerInch() / 96.0;
        const auto at = [&](int length) { return int(std::lround(length * scale)); };
        const auto label = [&](const char* name) { return part<TLabel>(*form, name); };
        const QFontMetrics metrics(label("Label1")->font());
        // As wide as the caption's text, to the pixel that holds the last of it.
        const auto wide = [&](const char* text, const QFont& font) {
            return int(std::ceil(QFontMetricsF(font).horizontalAdvance(QString::fromUtf8(text))));
        };
        const QFont font = label("Label1")->font();
        // And as high as a line of it, to the pixel that holds its descent.
        const int line = int(std::ceil(QFontMetricsF(font).height()));
        // The window's font is larger at 120 dpi, and so is the label.
        QVERIFY(line >= at(12));

        QCOMPARE(label("Label1")->bounds(), QRect(at(8), at(8), wide("Size of me", font), line));
        // Right-justified, it keeps its right edge.
        const int right = at(300);
        QCOMPARE(label("Label2")->bounds(), QRect(right - wide("Right", font), at(40), wide("Right", font), line));
        QCOMPARE(label("Label3")->bounds(), QRect(at(8), at(80), at(70), at(13)));
        // Wrapped, it keeps its width and is as high as its lines.
        const QRect wrapped = label("Label4")->bounds();
        QCOMPARE(wrapped.width(), at(60));
        QVERIFY2(wrapped.height() >= 2 * metrics.height(), qPrintable(QString::number(wrapped.height())));

        // The program's changes size it again, and the widget is where its bounds say.
        label("Label1")->setCaption(QStringLiteral("Longer than it was"));
        QCOMPARE(label("Label1")->bounds().width(), wide("Longer than it was", font));
        QCOMPARE(label("Label1")->geometry(), label("Label1")->bounds());
        label("Label1")->setShowAccelChar(false);
        label("Label1")->setCaption(QStringLiteral("&Ampersand"));
        QCOMPARE(label("Label1")->bounds().width(), wide("&Ampersand", font));
        label("Label3")->setCaption(QStringLiteral("Still as stated, whatever it says"));
        QCOMPARE(label("Label3")->bounds().size(), QSize(at(70), at(13)));
        label("Label3")->setAutoSize(true);
        QCOMPARE(label("Label3")->bounds().size(),
                 QSize(wide("Still as stated, whatever it says", font), line));
        // A font of its own is measured too.
        QFont bold = label("Label2")->font();
        bold.setBold(true);
        label("Label2")->setFont(bold);
        QCOMPARE(label("Label2")->bounds().width(), wide("Right", bold));
        QCOMPARE(label("Label2")->bounds().right(), right - 1);
    }

    void theLabelNamesTheControlItLabels()
    {
        const auto form = shown(kWindow);
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(part<TLabel>(*form, "LabelName"));
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(part<TEdit>(*form, "EditName"));
        QVERIFY(label && edit);
        QCOMPARE(label->role(), QAccessible::StaticText);
        QCOMPARE(label->text(QAccessible::Name), QStringLiteral("Name"));
        QVERIFY(!label->state().focusable);
        QCOMPARE(label->parent()->object(), edit->parent()->object());
        const auto labelled = label->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled[0].first->object(), edit->object());
        QCOMPARE(labelled[0].second, QAccessible::Labelled);
        // The edit box has no name of its own: the label's is its name, and it knows its label.
        QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("Name"));
        const auto labels = edit->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->object(), label->object());

        // Inside a panel: its parent is the panel; "&&" reads as one '&'; ShowAccelChar off reads
        // the '&' as it is.
        QAccessibleInterface* city = QAccessible::queryAccessibleInterface(part<TLabel>(*form, "LabelCity"));
        QCOMPARE(city->text(QAccessible::Name), QStringLiteral("Fish & Chips"));
        QCOMPARE(city->parent()->object(), form->findComponent("Panel1")->qobject());
        QCOMPARE(city->relations(QAccessible::Labelled).value(0).first->object(), form->findComponent("EditCity")->qobject());
        QCOMPARE(QAccessible::queryAccessibleInterface(part<TLabel>(*form, "LabelPlain"))->text(QAccessible::Name),
                 QStringLiteral("&Plain"));
        QCOMPARE(QAccessible::queryAccessibleInterface(part<TEdit>(*form, "EditPlain"))->text(QAccessible::Name),
                 QStringLiteral("&Plain"));
        // A check box keeps its own caption as its name.
        QCOMPARE(QAccessible::queryAccessibleInterface(part<TCheckBox>(*form, "CheckBox1"))->text(QAccessible::Name),
                 QStringLiteral("Keep it"));
        // A changed caption is read out.
        part<TLabel>(*form, "LabelName")->setCaption(QStringLiteral("&Full name"));
        QCOMPARE(label->text(QAccessible::Name), QStringLiteral("Full name"));
        QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("Full name"));
    }

    // Drawn by the toolkit, then by Qt's own label with a buddy (so that it shows the mnemonic)
    // in Qt's own style, at the same place: enabled, disabled, each alignment and layout.
    void theLabelIsDrawnAsQtsOwn_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("left, top") << "" << int(Qt::AlignLeft | Qt::AlignTop) << true;
        QTest::newRow("disabled") << "Enabled = false;" << int(Qt::AlignLeft | Qt::AlignTop) << false;
        QTest::newRow("right, bottom") << "Alignment = taRightJustify; Layout = tlBottom;" << int(Qt::AlignRight | Qt::AlignBottom) << true;
        QTest::newRow("centre, centre") << "Alignment = taCenter; Layout = tlCenter;" << int(Qt::AlignHCenter | Qt::AlignVCenter) << true;
    }

    void theLabelIsDrawnAsQtsOwn()
    {
        QFETCH(QString, settings);
        QFETCH(int, alignment);
        QFETCH(bool, enabled);
        const std::string text = "Form1: TForm1 {\n  Width = 300; Height = 200; Font.Name = \"ＭＳ Ｐゴシック\"; Font.Height = -12;\n"
                                 "  Label1: TLabel { Left = 10; Top = 10; Width = 120; Height = 40; AutoSize = false; Caption = \"Fish && &Chips\"; "
            + settings.toStdString() + " }\n  Edit1: TEdit { Left = 10; Top = 120; Width = 100; Height = 21; }\n}\n";
        const auto form = shown(text);
        auto* label = part<TLabel>(*form, "Label1");
        const std::unique_ptr<QStyle> qtStyle(QStyleFactory::create(QStringLiteral("Windows")));
        QLabel reference(QStringLiteral("Fish && &Chips"), form->clientWidget());
        reference.setStyle(qtStyle.get());
        reference.setBuddy(part<TEdit>(*form, "Edit1"));
        reference.setAlignment(Qt::Alignment(alignment));
        reference.setGeometry(label->geometry().translated(140, 0));
        reference.setBackgroundRole(QPalette::Button);
        reference.setAutoFillBackground(true);
        reference.setEnabled(enabled);
        reference.show();
        form->repaint();
        const QImage screen = windowtest::onScreen(*form);
        const QImage mine = screen.copy(onWindow(*label));
        // Qt's label as it draws itself, background and all.
        const QImage qts = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(windowtest::differingPixels(mine, qts), 0);
        // And it shows something: not a blank of the window's colour.
        QImage blank(mine.size(), mine.format());
        blank.fill(windowtest::paletteColor(*form, QPalette::Button));
        QVERIFY(windowtest::differingPixels(mine, blank) > 0);
    }

    // Opaque, the label covers what lies under it with its colour; transparent, it shows it.
    void transparentShowsWhatLiesUnder()
    {
        const auto form = shown(R"(Form1: TForm1 {
  Width = 300; Height = 200;
  Edit1: TEdit { Left = 0; Top = 0; Width = 200; Height = 21; }
  Label1: TLabel { Left = 10; Top = 4; Width = 50; Height = 12; AutoSize = false; Caption = ""; }
  Label2: TLabel { Left = 100; Top = 4; Width = 50; Height = 12; AutoSize = false; Caption = ""; Transparent = true; }
})");
        auto* edit = part<TEdit>(*form, "Edit1");
        auto* opaque = part<TLabel>(*form, "Label1");
        auto* clear = part<TLabel>(*form, "Label2");
        // Stacked over the edit box, as a designer's later controls are.
        opaque->raise();
        clear->raise();
        form->repaint();
        const QImage screen = windowtest::onScreen(*form);
        const QPoint middle(25, 6);
        QCOMPARE(QColor(screen.pixel(onWindow(*opaque).topLeft() + middle)), windowtest::paletteColor(*opaque, QPalette::Button));
        QCOMPARE(QColor(screen.pixel(onWindow(*clear).topLeft() + middle)), windowtest::paletteColor(*edit, QPalette::Base));
        QVERIFY(windowtest::paletteColor(*edit, QPalette::Base) != windowtest::paletteColor(*opaque, QPalette::Button));
    }
};

WINDOW_TEST_MAIN(LabelTest)
#include "LabelTest.moc"
