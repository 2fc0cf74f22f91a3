#pragma once

// The custom-painted parts of the windows for the two peers of the toolkit: plain widgets that
// draw each face by the same painting functions as the toolkit's kinds, and none of the
// toolkit's controls. Properties are Qt properties so that a .ui file can set them.

#include <QColor>
#include <QStringList>
#include <QWidget>

class BenchChart : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList title MEMBER m_title)
    Q_PROPERTY(QColor leftWall MEMBER m_leftWall)
    Q_PROPERTY(QColor bottomWall MEMBER m_bottomWall)
public:
    explicit BenchChart(QWidget* parent = nullptr);
    QStringList title() const { return m_title; }
    void setTitle(const QStringList& t) { m_title = t; }
    void setWalls(const QColor& left, const QColor& bottom) { m_leftWall = left, m_bottomWall = bottom; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList m_title;  // both peers give it, the table's default where the description has none
    QColor m_leftWall{255, 255, 128};
    QColor m_bottomWall{Qt::white};
};

class BenchPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption MEMBER m_caption)
    Q_PROPERTY(int outerCut MEMBER m_outer)
    Q_PROPERTY(int innerCut MEMBER m_inner)
public:
    enum Cut { None, Lowered, Raised };
    explicit BenchPanel(QWidget* parent = nullptr);
    QString caption() const { return m_caption; }
    void set(const QString& caption, int outer, int inner) { m_caption = caption, m_outer = outer, m_inner = inner; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_caption;
    int m_outer = Raised;
    int m_inner = None;
};

class BenchBevel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool raised MEMBER m_raised)
    Q_PROPERTY(bool frame MEMBER m_frame)
public:
    explicit BenchBevel(QWidget* parent = nullptr);
    void set(bool raised, bool frame) { m_raised = raised, m_frame = frame; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_raised = false;
    bool m_frame = false;
};

// An image area with no picture: it paints nothing and the window shows through.
class BenchImage : public QWidget {
    Q_OBJECT
public:
    explicit BenchImage(QWidget* parent = nullptr);
};

class BenchSpeedButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption MEMBER m_caption)
public:
    explicit BenchSpeedButton(QWidget* parent = nullptr);
    QString caption() const { return m_caption; }
    void setCaption(const QString& c) { m_caption = c; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_caption;
};
