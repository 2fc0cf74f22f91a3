// Load-time scaling's arithmetic: each length in proportion, to the nearest pixel, and never past
// the window system's 16-bit coordinates.

#include "toolkit/form/Scaling.h"

#include <QTest>

class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void lengths_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("scaled");
        QTest::newRow("the same text height") << 12 << 12 << 325 << 325;
        QTest::newRow("96 to 120 dpi") << 96 << 120 << -12 << -15;
        QTest::newRow("to the nearest pixel") << 12 << 15 << 9 << 11;  // 11.25
        QTest::newRow("halves away from zero") << 12 << 15 << 2 << 3;   // 2.5
        QTest::newRow("negative halves too") << 12 << 15 << -2 << -3;
        QTest::newRow("a text height far below the font's") << 1 << 40000 << 10 << 32767;
        QTest::newRow("and far above, the other way") << 1 << 40000 << -10 << -32768;
        QTest::newRow("nothing laid out to scale from") << 0 << 15 << 325 << 325;
    }

    void lengths()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, length);
        QFETCH(int, scaled);
        QCOMPARE(Scaling(from, to)(length), scaled);
    }

    void edgesScaleSoThatNeighboursStillMeet()
    {
        // Two controls side by side, 13 and 14 pixels wide: scaled by width they would overlap
        // or leave a gap; scaled by edge they share one.
        const Scaling s(12, 15);
        const QRect a = s(QRect(0, 0, 13, 10));
        const QRect b = s(QRect(13, 0, 14, 10));
        QCOMPARE(a.left() + a.width(), b.left());
        QCOMPARE(b, QRect(16, 0, 18, 13));
    }

    void sayWhetherItChangesAnything()
    {
        QVERIFY(!Scaling(12, 12).changesAnything());
        QVERIFY(!Scaling(0, 15).changesAnything());
        QVERIFY(Scaling(12, 15).changesAnything());
    }
};

QTEST_APPLESS_MAIN(ScalingTest)
#include "ScalingTest.moc"
