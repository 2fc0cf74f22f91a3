// A colour means one thing to the toolkit's controls and to every peer written from the same
// description.

#include "description/Blueprint.h"
#include "description/Colours.h"

#include <QtTest>

class ColoursTest : public QObject {
    Q_OBJECT

private slots:
    void storedValuesAreBlueGreenRed()
    {
        // A stored value holds red in its low byte and blue in its third, so rgbOf reverses the
        // three bytes. 0x80FFFF gives 0xFFFF80, and zero stays zero.
        QCOMPARE(desc::rgbOf(0x80FFFF), std::optional<std::uint32_t>(0xFFFF80));
        QCOMPARE(desc::rgbOf(0x123456), std::optional<std::uint32_t>(0x563412));
        QCOMPARE(desc::rgbOf(0), std::optional<std::uint32_t>(0));
    }

    void fixedNamedColours()
    {
        using enum desc::NamedColour;
        // These named colours each stand for one fixed RGB value, here with red in the high byte.
        QCOMPARE(desc::rgbOf(desc::namedColour(clBlack)), std::optional<std::uint32_t>(0x000000));
        QCOMPARE(desc::rgbOf(desc::namedColour(clMaroon)), std::optional<std::uint32_t>(0x800000));
        QCOMPARE(desc::rgbOf(desc::namedColour(clNavy)), std::optional<std::uint32_t>(0x000080));
        QCOMPARE(desc::rgbOf(desc::namedColour(clSilver)), std::optional<std::uint32_t>(0xC0C0C0));
        QCOMPARE(desc::rgbOf(desc::namedColour(clYellow)), std::optional<std::uint32_t>(0xFFFF00));
        QCOMPARE(desc::rgbOf(desc::namedColour(clWhite)), std::optional<std::uint32_t>(0xFFFFFF));
    }

    void systemColoursAreThePalettes()
    {
        using enum desc::NamedColour;
        // System colours and the clNone and clDefault markers carry no fixed RGB, so an empty
        // optional is expected for each.
        for (auto c : {clBtnFace, clBtnShadow, clWindowText, clHighlightText, clNone, clDefault})
            QCOMPARE(desc::rgbOf(desc::namedColour(c)), std::optional<std::uint32_t>());
    }
};

// No application object is created, as these tests need neither events nor GUI.
QTEST_APPLESS_MAIN(ColoursTest)
#include "ColoursTest.moc"
