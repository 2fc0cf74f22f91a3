// A control's own font and colour: a font given in parts over its parent's, scaled with the
// window's at load time and handed on to the controls inside it; a colour of its own, or what
// it stands on, as its kind's row says until the description says otherwise.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TButton.h"
#include "toolkit/kinds/TEdit.h"
#include "toolkit/kinds/TPanel.h"
#include "toolkit/platform/Fonts.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

// A bold heading over the window's text, a button beside it that says nothing of its font.
constexpr const char* kHeadingWindow = R"(Form1: TForm1 {
  Width = 400; Height = 200; Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  Heading: TPanel { Left = 8; Top = 8; Width = 185; Height = 41; Caption = "Heading"; BevelOuter = bvNone;
    Font.Height = -16; Font.Style = {fsBold}; }
  Plain: TButton { Left = 8; Top = 60; Width = 75; Height = 25; Caption = "Plain"; }
  Bold: TButton { Left = 100; Top = 60; Width = 75; Height = 25; Caption = "Bold"; Font.Style = {fsBold}; }
}
)";

// A panel with a font of its own and controls inside it that take it, change a part of it, or
// give it up again.
constexpr const char* kPanelWindow = R"(Form1: TForm1 {
  Width = 400; Height = 300; Font.Name = "ＭＳ Ｐゴシック"; Font.Height = -12;
  Panel1: TPanel { Left = 8; Top = 8; Width = 380; Height = 200;
    Font.Height = -14; Font.Style = {fsItalic}; Font.Color = clBlue;
    Inherits: TButton { Left = 8; Top = 8; Width = 75; Height = 25; }
    OwnStyle: TButton { Left = 8; Top = 40; Width = 75; Height = 25; Font.Style = {fsBold}; }
    OwnHeight: TEdit { Left = 8; Top = 72; Width = 121; Height = 21; Font.Height = -20; }
    GivenUp: TButton { Left = 8; Top = 110; Width = 75; Height = 25; Font.Height = -20; ParentFont = true; }
    Fixed: TButton { Left = 8; Top = 140; Width = 75; Height = 25; ParentFont = false; }
    InheritsEdit: TEdit { Left = 140; Top = 8; Width = 121; Height = 21; }
  }
  Outside: TEdit { Left = 8; Top = 220; Width = 121; Height = 21; }
}
)";

template <class T>
T* part(TForm& form, const char* name)
{
    return dynamic_cast<T*>(form.findComponent(QString::fromLatin1(name)));
}

// The pixel size of a font of height `at96` in a window laid out at 96 dpi, as the display
// shows it: in proportion to what the window's own font of -12 became.
int scaledFromWindow(const TForm& form, int at96)
{
    return qRound(double(at96) * form.font().pixelSize() / 12);
}

QColor systemColor(QPalette::ColorRole role)
{
    return QApplication::palette().color(QPalette::Active, role);
}

}  // namespace

class FontColorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QStyle> qtStyle{QStyleFactory::create(QStringLiteral("Windows"))};

private slots:
    void aHeadingIsBoldAndAsLargeBesideTheTextAtEveryDpi()
    {
        auto form = readForm(nullptr, kHeadingWindow);
        auto* heading = part<TPanel>(*form, "Heading");
        auto* plain = part<TButton>(*form, "Plain");
        QVERIFY(heading && plain);
        QVERIFY(!heading->ParentFont());
        QVERIFY(plain->ParentFont());
        QVERIFY(heading->Font().bold());
        QVERIFY(!plain->Font().bold());
        // The face is the window's; the height went through the window's load-time scaling,
        // so that the heading keeps its size beside the text (16 to 12 at 96 dpi, 20 to 15 at
        // 120).
        QCOMPARE(heading->Font().family(), form->font().family());
        QCOMPARE(heading->Font().pixelSize() * 12, form->font().pixelSize() * 16);
        QCOMPARE(heading->FontHeight(), -heading->Font().pixelSize());
        QCOMPARE(plain->Font(), form->font());
    }

    void aBoldButtonIsQtsOwnButtonInABoldFont()
    {
        auto form = readForm(nullptr, kHeadingWindow);
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto* bold = part<TButton>(*form, "Bold");
        QVERIFY(bold);
        QFont boldFont = form->font();
        boldFont.setBold(true);
        QPushButton reference(QStringLiteral("Bold"), form->clientWidget());
        reference.setStyle(qtStyle.get());
        reference.setFont(boldFont);
        reference.setGeometry(QRect(QPoint(200, 120), bold->widget()->size()));
        reference.show();
        const QImage drawn = bold->widget()->grab().toImage();
        QCOMPARE(windowtest::differingPixels(drawn, reference.grab().toImage()), 0);
        // And the caption is bold indeed: the window's font draws it otherwise.
        reference.setFont(form->font());
        QVERIFY(windowtest::differingPixels(drawn, reference.grab().toImage()) > 0);
    }

    void aPanelsFontReachesTheControlsInIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("parentFont");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("at96");  // the pixel size at 96 dpi
        QTest::addColumn<bool>("blue");
        QTest::newRow("takes the panel's") << "Inherits" << true << false << true << 14 << true;
        QTest::newRow("a style of its own") << "OwnStyle" << false << true << false << 14 << true;
        QTest::newRow("a height of its own") << "OwnHeight" << false << false << true << 20 << true;
        QTest::newRow("ParentFont after a part") << "GivenUp" << true << false << true << 14 << true;
        QTest::newRow("ParentFont false alone") << "Fixed" << false << false << true << 14 << true;
        QTest::newRow("an edit box in it") << "InheritsEdit" << true << false << true << 14 << true;
        QTest::newRow("beside the panel") << "Outside" << true << false << false << 12 << false;
    }

    void aPanelsFontReachesTheControlsInIt()
    {
        QFETCH(QString, name);
        QFETCH(bool, parentFont);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(int, at96);
        QFETCH(bool, blue);
        auto form = readForm(nullptr, kPanelWindow);
        auto* c = dynamic_cast<TControl*>(form->findComponent(name));
        QVERIFY(c);
        QCOMPARE(c->ParentFont(), parentFont);
        QCOMPARE(c->Font().bold(), bold);
        QCOMPARE(c->Font().italic(), italic);
        QCOMPARE(c->Font().pixelSize(), scaledFromWindow(*form, at96));
        QCOMPARE(c->Font().family(), form->font().family());
        const QColor text = c->widget()->palette().color(QPalette::Active, QPalette::ButtonText);
        QCOMPARE(text == QColor(Qt::blue), blue);
        // An edit box's height follows the font it shows, whoever gives it.
        if (auto* edit = dynamic_cast<TEdit*>(c))
            QCOMPARE(edit->Height(), fonts::textHeight(c->Font()) + 8);
    }

    void aFontChangedByAHandlerReachesTheChildrenAndTheirHeights()
    {
        auto form = readForm(nullptr, kPanelWindow);
        auto* panel = part<TPanel>(*form, "Panel1");
        auto* inherits = part<TEdit>(*form, "InheritsEdit");
        auto* own = part<TEdit>(*form, "OwnHeight");
        QVERIFY(panel && inherits && own);
        const int ownHeight = own->Height();
        panel->setFontHeight(-30);
        panel->setFontStyle(0);
        QCOMPARE(panel->FontHeight(), -30);
        QCOMPARE(inherits->Font().pixelSize(), 30);
        QCOMPARE(inherits->FontStyle(), 0);
        QCOMPARE(inherits->Height(), fonts::textHeight(inherits->Font()) + 8);
        QVERIFY(inherits->Height() > fonts::textHeight(form->font()) + 8);
        // Its own height stays; the style it did not give is the panel's.
        QCOMPARE(own->Height(), ownHeight);
        QVERIFY(!own->Font().italic());
        own->setParentFont(true);
        QCOMPARE(own->Font().pixelSize(), 30);
        QCOMPARE(own->Height(), inherits->Height());
    }

    void eachKindShowsItsOwnColourOrWhatItStandsOn_data()
    {
        QTest::addColumn<QString>("control");  // a control of the kind, given a red window
        QTest::addColumn<QString>("settings");  // of the control
        QTest::addColumn<bool>("parentColor");
        // What the point shows: the window's red, the system's face, the system's window
        // colour, or the control's own yellow.
        QTest::addColumn<QString>("shows");
        const struct {
            const char* kind;
            const char* size;
            bool standsOn;  // the kind's ParentColor
            const char* systemShows;
        } kinds[] = {
            {"TPanel", "Width = 185; Height = 41; Caption = \"\";", true, ""},
            {"TRadioButton", "Width = 113; Height = 17;", true, ""},
            {"TGroupBox", "Width = 185; Height = 105;", true, ""},
            {"TButton", "Width = 75; Height = 25;", false, "face"},
            {"TSpeedButton", "Width = 23; Height = 22;", false, "face"},
            {"TEdit", "Width = 121; Height = 21;", false, "window"},
            {"TMemo", "Width = 185; Height = 89;", false, "window"},
        };
        for (const auto& k : kinds) {
            const QString control = QStringLiteral("Part: %1 { Left = 8; Top = 8; %2 ").arg(k.kind, k.size);
            QTest::addRow("%s as its row says", k.kind)
                << control << "" << k.standsOn << (k.standsOn ? "red" : k.systemShows);
            QTest::addRow("%s of a colour", k.kind) << control << "Color = clYellow;" << false << "yellow";
            QTest::addRow("%s of the system's face", k.kind) << control << "Color = clBtnFace;" << false << "face";
            QTest::addRow("%s on its parent's", k.kind) << control << "ParentColor = true;" << true << "red";
            QTest::addRow("%s coloured, then on its parent's", k.kind)
                << control << "Color = clYellow; ParentColor = true;" << true << "red";
            QTest::addRow("%s off its parent's", k.kind) << control << "ParentColor = false;" << false
                                                         << (k.standsOn ? "face" : k.systemShows);
        }
    }

    void eachKindShowsItsOwnColourOrWhatItStandsOn()
    {
        QFETCH(QString, control);
        QFETCH(QString, settings);
        QFETCH(bool, parentColor);
        QFETCH(QString, shows);
        const QString text
            = "Form1: TForm1 {\n  Width = 400; Height = 300; Color = clRed;\n  " + control + settings + " }\n}\n";
        auto form = readForm(nullptr, text.toStdString());
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto* c = dynamic_cast<TControl*>(form->findComponent(QStringLiteral("Part")));
        QVERIFY(c);
        QCOMPARE(c->ParentColor(), parentColor);
        const QColor expected = shows == "red" ? QColor(Qt::red)
            : shows == "yellow"                ? QColor(Qt::yellow)
            : shows == "window"                ? systemColor(QPalette::Base)
                                               : systemColor(QPalette::Button);
        QVERIFY(expected != QColor(Qt::red) || shows == "red");
        // A point of the face away from its bevel, frame, caption and mark.
        const QPoint at(c->Width() - 6, c->Height() - 6);
        const QImage drawn = windowtest::grabClient(*form);
        QCOMPARE(drawn.pixelColor(c->widget()->mapTo(form.get(), at)), expected);
    }

    void aColourSetByAHandlerReachesWhatStandsOnIt()
    {
        auto form = readForm(nullptr, R"(Form1: TForm1 {
  Width = 400; Height = 300;
  Panel1: TPanel { Left = 8; Top = 8; Width = 300; Height = 200; Caption = "";
    Button1: TButton { Left = 8; Top = 8; Width = 75; Height = 25; }
    Radio1: TRadioButton { Left = 8; Top = 40; Width = 113; Height = 17; }
    Edit1: TEdit { Left = 8; Top = 70; Width = 121; Height = 21; ParentColor = true; }
  }
}
)");
        auto* panel = part<TPanel>(*form, "Panel1");
        QVERIFY(panel);
        const auto colourOf = [&](const char* name, QPalette::ColorRole role) {
            auto* c = dynamic_cast<TControl*>(form->findComponent(QString::fromLatin1(name)));
            return windowtest::paletteColor(*c->widget(), role);
        };
        // As loaded, on the system's face, the edit box on its parent's colour shows that face,
        // as it does once a handler gives the panel the system's colour again below.
        QCOMPARE(colourOf("Edit1", QPalette::Base), systemColor(QPalette::Button));
        panel->setColor(Qt::green);
        QCOMPARE(panel->Color(), QColor(Qt::green));
        QCOMPARE(colourOf("Panel1", QPalette::Button), QColor(Qt::green));
        QCOMPARE(colourOf("Radio1", QPalette::Button), QColor(Qt::green));
        QCOMPARE(colourOf("Button1", QPalette::Button), systemColor(QPalette::Button));
        QCOMPARE(colourOf("Edit1", QPalette::Base), QColor(Qt::green));
        panel->setParentColor(true);
        for (const char* name : {"Panel1", "Radio1", "Button1"})
            QCOMPARE(colourOf(name, QPalette::Button), systemColor(QPalette::Button));
        QCOMPARE(colourOf("Edit1", QPalette::Base), systemColor(QPalette::Button));
    }
};

WINDOW_TEST_MAIN(FontColorTest)
#include "FontColorTest.moc"
