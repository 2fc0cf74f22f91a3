// The radio group remembers its checked button instead of searching for it: checking another
// must uncheck exactly that one, whatever the size of the group, however the first was checked,
// and a button that goes away must not stay remembered.

#include "WindowTest.h"

#include "toolkit/form/ReadForm.h"
#include "toolkit/kinds/TRadioButton.h"

#include <memory>
#include <vector>

namespace {

std::string radioWindow(int count, std::vector<int> storedChecked = {})
{
    std::string text = "Form1: TForm1 {\n  Width = 400; Height = 300;\n";
    for (int i = 1; i <= count; ++i) {
        text += "  Radio" + std::to_string(i) + ": TRadioButton { Left = " + std::to_string(8 + (i % 20) * 18)
            + "; Top = " + std::to_string(8 + (i / 20) * 18) + "; Width = 17; Height = 17; TabOrder = " + std::to_string(i);
        for (int n : storedChecked)
            if (n == i)
                text += "; Checked = true";
        text += "; }\n";
    }
    return text + "}\n";
}

std::vector<TRadioButton*> radios(const TForm& form)
{
    std::vector<TRadioButton*> out;
    for (TControl* c : form.controls())
        if (auto* r = dynamic_cast<TRadioButton*>(c))
            out.push_back(r);
    return out;
}

// The buttons that are checked, and those that are tab stops, by their place in the group.
std::vector<int> checkedOf(const std::vector<TRadioButton*>& group)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i]->isChecked())
            out.push_back(int(i));
    return out;
}

std::vector<int> tabStopsOf(const std::vector<TRadioButton*>& group)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i]->isTabStop())
            out.push_back(int(i));
    return out;
}

}  // namespace

class RadioGroupTest : public QObject {
    Q_OBJECT

private slots:
    void checkingUnchecksExactlyThePrevious_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("two") << 2 << QList<int>{0, 1, 0, 0, 1};
        QTest::newRow("a row") << 20 << QList<int>{19, 0, 7, 7, 8, 19};
        QTest::newRow("thousands") << 3000 << QList<int>{0, 2999, 1500, 1, 2998, 1500};
    }

    void checkingUnchecksExactlyThePrevious()
    {
        QFETCH(int, size);
        QFETCH(QList<int>, order);
        const std::string text = radioWindow(size);
        const auto form = readForm(nullptr, text);
        const auto group = radios(*form);
        QCOMPARE(int(group.size()), size);

        int on = 0, off = 0;
        for (TRadioButton* r : group)
            connect(r, &QAbstractButton::toggled, this, [&](bool checked) { ++(checked ? on : off); });
        int previous = -1;
        for (int n : order) {
            on = off = 0;
            group[std::size_t(n)]->check();
            const bool changed = n != previous;
            // Qt's listeners hear of each change once: the new button on, the previous one off.
            QCOMPARE(on, changed ? 1 : 0);
            QCOMPARE(off, changed && previous >= 0 ? 1 : 0);
            QCOMPARE(checkedOf(group), std::vector<int>{n});
            QCOMPARE(tabStopsOf(group), std::vector<int>{n});
            previous = n;
        }
    }

    void aStoredCheckedStateIsTheGroups()
    {
        // The last stored state wins, and the group knows which button holds it.
        const std::string text = radioWindow(12, {3, 7});
        const auto form = readForm(nullptr, text);
        const auto group = radios(*form);
        QCOMPARE(checkedOf(group), std::vector<int>{6});
        group[1]->check();
        QCOMPARE(checkedOf(group), std::vector<int>{1});
    }

    void aButtonThatGoesAwayIsForgotten()
    {
        const std::string text = radioWindow(5);
        const auto form = readForm(nullptr, text);
        auto group = radios(*form);
        group[2]->check();
        // Controls belong to the form; deleting one here stands for any early end of a button.
        delete group[2];
        group[4]->check();
        QVERIFY(group[4]->isChecked());
        QVERIFY(!group[0]->isChecked() && !group[1]->isChecked() && !group[3]->isChecked());
    }

    void theGroupEndsBeforeItsLaterButtons()
    {
        // The group is a child of the parent, made with the first button: the parent deletes it
        // before the buttons made after it, which must then leave it alone.
        auto form = readForm(nullptr, "Form1: TForm1 { A: TRadioButton { Checked = true; } "
                                        "B: TRadioButton {} C: TRadioButton { Checked = true; } }\n");
        QCOMPARE(checkedOf(radios(*form)), std::vector<int>{2});
        form.reset();
    }
};

WINDOW_TEST_MAIN(RadioGroupTest)
#include "RadioGroupTest.moc"
