// A colour means one thing to the toolkit's controls and to every peer written from the same
// description.

#include "description/Blueprint.h"
#include "description/Colors.h"

#include <QtTest>

class ColorsTest : public QObject {
    Q_OBJECT

private slots:
    // The stored value's low byte is red and its third byte blue, so rgbOf reverses the three
    // bytes. 0x123456 gives 0x563412, and zero stays zero.
    void storedValuesAreBlueGreenRed()
    {
        QCOMPARE(desc::rgbOf(0x80FFFF), std::optional<std::uint32_t>(0xFFFF80));
        QCOMPARE(desc::rgbOf(0x123456), std::optional<std::uint32_t>(0x563412));
        QCOMPARE(desc::rgbOf(0), std::optional<std::uint32_t>(0));
    }

    // Each of these names maps to one fixed RGB value, written here with red in the high byte.
    void fixedNamedColors()
    {
        using enum desc::NamedColor;
        QCOMPARE(desc::rgbOf(desc::namedColor(clBlack)), std::optional<std::uint32_t>(0x000000));
        QCOMPARE(desc::rgbOf(desc::namedColor(clMaroon)), std::optional<std::uint32_t>(0x800000));
        QCOMPARE(desc::rgbOf(desc::namedColor(clNavy)), std::optional<std::uint32_t>(0x000080));
        QCOMPARE(desc::rgbOf(desc::namedColor(clSilver)), std::optional<std::uint32_t>(0xC0C0C0));
        QCOMPARE(desc::rgbOf(desc::namedColor(clYellow)), std::optional<std::uint32_t>(0xFFFF00));
        QCOMPARE(desc::rgbOf(desc::namedColor(clWhite)), std::optional<std::uint32_t>(0xFFFFFF));
    }

    void systemColorsAreThePalettes()
    {
        using enum desc::NamedColor;
        // System colours, clNone and clDefault have no fixed RGB, so rgbOf is expected to give an
        // empty optional for each.
        for (auto c : {clBtnFace, clBtnShadow, clWindowText, clHighlightText, clNone, clDefault})
            QCOMPARE(desc::rgbOf(desc::namedColor(c)), std::optional<std::uint32_t>());
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(ColorsTest)
#include "ColorsTest.moc"
