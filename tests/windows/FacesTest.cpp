// Faces that repeat are drawn once and copied; a window must show exactly what Qt's own style
// draws. Narrow radio buttons whose captions show a pixel column or a few, captions that share
// their start and differ after it, buttons over each other, checked, pressed, focused and
// disabled; edit boxes and buttons in a grid: drawn by the toolkit, then by Qt's style, and
// compared pixel for pixel.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TButton.h"
#include "toolkit/kinds/TEdit.h"
#include "toolkit/kinds/TRadioButton.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>
#include <string>
#include <vector>

namespace {

// Columns of buttons of one width each, the second of each pair over the first; captions whose
// glyphs reach back into the strip left of them ("j", an italic "f") and captions alike at the
// start and unlike after it.
std::string narrowWindow(bool italic)
{
    const char* captions[] = {"jolly", "jolly good", "fjord", "fjords", "RadioButton19", "RadioButton23", "", "y"};
    std::string text = "Form1: TForm1 {\n  Width = 420; Height = 300; Font.Name = \"ＭＳ Ｐゴシック\"; Font.Height = -12;\n";
    if (italic)
        text += "  Font.Style = {fsItalic};\n";
    int n = 0;
    for (int width : {17, 18, 19, 21, 24}) {
        for (int i = 0; i < int(std::size(captions)); ++i) {
            const int left = 8 + (n % 10) * 36 + (i % 2) * 6;
            const int top = 8 + (n / 10) * 30 + (i % 2) * 6;
            text += "  Radio" + std::to_string(++n) + ": TRadioButton { Left = " + std::to_string(left) + "; Top = "
                + std::to_string(top) + "; Width = " + std::to_string(width) + "; Height = 17; Caption = \""
                + captions[i] + "\"; }\n";
        }
    }
    return text + "}\n";
}

// Edit boxes and buttons in a grid, as the field-grid window has them, some of each a size of
// their own.
std::string gridWindow()
{
    std::string text = "Form1: TForm1 {\n  Width = 520; Height = 300; Font.Name = \"ＭＳ Ｐゴシック\"; Font.Height = -12;\n";
    for (int i = 0; i < 12; ++i)
        text += "  Edit" + std::to_string(i + 1) + ": TEdit { Left = " + std::to_string(8 + (i % 4) * 128) + "; Top = "
            + std::to_string(8 + (i / 4) * 32) + "; Width = " + std::to_string(i == 5 ? 90 : 121) + "; Height = "
            + std::to_string(i == 6 ? 24 : 20) + "; Text = \"Edit" + std::to_string(i + 1) + "\"; TabOrder = " + std::to_string(i)
            + "; }\n";
    for (int i = 0; i < 5; ++i)
        text += "  Button" + std::to_string(i + 1) + ": TButton { Left = " + std::to_string(8 + i * 88)
            + "; Top = 120; Width = 75; Height = 25; Caption = \"Button" + std::to_string(i + 1) + "\"; TabOrder = "
            + std::to_string(12 + i) + "; }\n";
    return text + "}\n";
}

}  // namespace

class FacesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QStyle> qtStyle{QStyleFactory::create(QStringLiteral("Windows"))};

private slots:
    void narrowCaptionsAndOverlapsAreQtsOwn_data()
    {
        QTest::addColumn<bool>("italic");
        QTest::newRow("upright") << false;
        QTest::newRow("italic") << true;
    }

    void narrowCaptionsAndOverlapsAreQtsOwn()
    {
        QFETCH(bool, italic);
        auto form = readForm(nullptr, narrowWindow(italic));
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        std::vector<TRadioButton*> radios;
        for (TControl* c : form->controls())
            radios.push_back(dynamic_cast<TRadioButton*>(c));
        radios[1]->check();
        radios[9]->setFocus(Qt::TabFocusReason);
        radios[12]->setDown(true);
        radios[20]->setEnabled(false);
        radios[21]->check();
        radios[21]->setEnabled(false);
        const QImage live = windowtest::onScreen(*form);

        for (TRadioButton* r : radios)
            r->setStyle(qtStyle.get());
        form->repaint();
        QCOMPARE(windowtest::differingPixels(live, windowtest::onScreen(*form)), 0);
    }

    void editsAndButtonsAreQtsOwn()
    {
        // A caret that blinks would be drawn in one picture and not in the other.
        QApplication::setCursorFlashTime(0);
        auto form = readForm(nullptr, gridWindow());
        form->showWithState(ShowState::Normal);
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const auto edit = [&](int n) { return dynamic_cast<TEdit*>(form->findComponent(QStringLiteral("Edit%1").arg(n))); };
        const auto button = [&](int n) { return dynamic_cast<TButton*>(form->findComponent(QStringLiteral("Button%1").arg(n))); };
        edit(2)->setFocus(Qt::TabFocusReason);
        edit(3)->setEnabled(false);
        edit(4)->setReadOnly(true);
        button(2)->setDown(true);
        button(3)->setEnabled(false);
        button(4)->setDefault(true);
        const QImage live = windowtest::onScreen(*form);

        for (TControl* c : form->controls())
            c->widget()->setStyle(qtStyle.get());
        form->repaint();
        QCOMPARE(windowtest::differingPixels(live, windowtest::onScreen(*form)), 0);
    }

    void aFaceIsKeptForItsColourGroup_data()
    {
        QTest::addColumn<bool>("mark");  // the radio button's mark, or else a caption
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("then");
        for (const bool mark : {false, true}) {
            const char* what = mark ? "mark" : "caption";
            QTest::addRow("%s: active, then inactive", what) << mark << int(QPalette::Active) << int(QPalette::Inactive);
            QTest::addRow("%s: inactive, then active", what) << mark << int(QPalette::Inactive) << int(QPalette::Active);
            QTest::addRow("%s: active, then disabled", what) << mark << int(QPalette::Active) << int(QPalette::Disabled);
        }
    }

    void aFaceIsKeptForItsColourGroup()
    {
        // A face drawn in one colour group of a palette that colours the groups apart, then in
        // another with the same state, pen and background: only the group tells them apart.
        QFETCH(bool, mark);
        QFETCH(int, first);
        QFETCH(int, then);
        QPalette palette = QApplication::palette();
        const struct {
            QPalette::ColorGroup group;
            QColor colour;
        } texts[] = {{QPalette::Active, QColor(0, 0, 160)}, {QPalette::Inactive, QColor(192, 0, 0)}, {QPalette::Disabled, Qt::black}};
        for (const auto& t : texts)
            for (const auto role : {QPalette::WindowText, QPalette::Text})
                palette.setColor(t.group, role, t.colour);
        QImage background(64, 32, QImage::Format_RGB32);
        background.fill(palette.color(QPalette::Active, QPalette::Button));
        const auto draw = [&](const QStyle& style, int group) {
            QImage image = background.copy();
            QPainter painter(&image);
            painter.setPen(Qt::black);
            painter.setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
            QPalette p = palette;
            p.setCurrentColorGroup(QPalette::ColorGroup(group));
            if (mark) {
                QStyleOptionButton option;
                option.state = QStyle::State_Enabled | QStyle::State_On;
                option.rect = QRect(4, 4, 13, 13);
                option.palette = p;
                style.drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter);
            } else {
                // A caption in a strip narrower than itself, as a narrow radio button shows it.
                const int flags = int(QStyle::visualAlignment(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter));
                style.drawItemText(&painter, QRect(4, 4, 17, 17), flags, p, true,
                                   QStringLiteral("Radiobuttons"), QPalette::WindowText);
            }
            return image;
        };
        const QStyle& toolkit = *QApplication::style();
        draw(toolkit, first);
        const QImage drawn = draw(toolkit, then);
        const QImage qts = draw(*qtStyle, then);
        QVERIFY2(windowtest::differingPixels(draw(*qtStyle, first), qts) > 0, "the two groups draw alike");
        QCOMPARE(windowtest::differingPixels(drawn, qts), 0);
    }
};

WINDOW_TEST_MAIN(FacesTest)
#include "FacesTest.moc"
