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
        QCOMPARE(form::Scaling(from, to)(length), scaled);
    }

    void edgesScaleSoThatNeighboursStillMeet()
    {
        // Two controls side by side, 13 and 14 pixels wide: scaled by width they would overlap
        // or leave a gap; scaled by edge they share one.
        const form::Scaling s(12, 15);
        const QRect a = s(QRect(0, 0, 13, 10));
        const QRect b = s(QRect(13, 0, 14, 10));
        QCOMPARE(a.left() + a.width(), b.left());
        QCOMPARE(b, QRect(16, 0, 18, 13));
    }

    void boundsScaleByTheirEdges_data()
    {
        // Rectangles whose edges and sizes round apart: an edge scaled is not the other edge
        // plus the size scaled.
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QRect>("scaled");
        QTest::newRow("left down, right up") << QRect(1, 1, 1, 1) << QRect(1, 1, 2, 2);        // 1.25, 2.5
        QTest::newRow("both up") << QRect(2, 6, 2, 2) << QRect(3, 8, 2, 2);                    // 2.5 to 5, 7.5 to 10
        QTest::newRow("a radio button's width") << QRect(1, 0, 17, 17) << QRect(1, 0, 22, 21);  // 1.25 to 22.5
        QTest::newRow("left of the origin") << QRect(-2, -2, 1, 1) << QRect(-3, -3, 2, 2);     // -2.5 to -1.25
        QTest::newRow("empty") << QRect(2, 2, 0, 0) << QRect(3, 3, 0, 0);
    }

    void boundsScaleByTheirEdges()
    {
        QFETCH(QRect, bounds);
        QFETCH(QRect, scaled);
        QCOMPARE(form::Scaling(12, 15)(bounds), scaled);
    }

    void neighboursStillMeet_data()
    {
        // Side by side and one above the other, at places where each length alone rounds
        // otherwise than the edges between them.
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("second");
        QTest::newRow("side by side") << QRect(1, 0, 1, 5) << QRect(2, 0, 1, 5);
        QTest::newRow("one above the other") << QRect(0, 5, 9, 1) << QRect(0, 6, 9, 5);
        QTest::newRow("a lattice's pitch") << QRect(26, 25, 7, 7) << QRect(33, 25, 7, 7);
    }

    void neighboursStillMeet()
    {
        QFETCH(QRect, first);
        QFETCH(QRect, second);
        const form::Scaling s(12, 15);
        const QRect a = s(first);
        const QRect b = s(second);
        if (first.top() == second.top())
            QCOMPARE(a.left() + a.width(), b.left());
        else
            QCOMPARE(a.top() + a.height(), b.top());
    }

    void sayWhetherItChangesAnything()
    {
        QVERIFY(!form::Scaling(12, 12).changesAnything());
        QVERIFY(!form::Scaling(0, 15).changesAnything());
        QVERIFY(form::Scaling(12, 15).changesAnything());
    }
};

QTEST_APPLESS_MAIN(ScalingTest)
#include "ScalingTest.moc"
