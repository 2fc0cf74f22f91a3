#pragma once

// The custom-painted parts of the windows for the two peers of the toolkit: plain widgets that
// draw each face by the same painting functions as the toolkit's kinds, and none of the
// toolkit's controls. Properties are Qt properties so that a .ui file can set them.

#include <QColor>
#include <QLabel>
#include <QList>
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

// An image area: a label that shows the picture at its top left, as it is; with none it paints
// nothing and the window shows through.
class BenchImage : public QLabel {
    Q_OBJECT
public:
    explicit BenchImage(QWidget* parent = nullptr);
};

// A status bar: its panels side by side, each sunk into the bar, the last one filling what is
// left, and the size grip's ridges at the right-hand end. Qt's status bar lays its parts out
// itself and draws no panel frames, so it cannot show these.
class BenchStatusBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString panels READ panels WRITE setPanelTexts)
    Q_PROPERTY(QString widths READ widths WRITE setWidths)
public:
    explicit BenchStatusBar(QWidget* parent = nullptr);
    // Texts joined by '\n', widths by ','; a width of -1 fills what the others leave.
    QString panels() const { return m_texts.join(QLatin1Char('\n')); }
    QString widths() const;
    void setPanelTexts(const QString& texts) { m_texts = texts.split(QLatin1Char('\n')); }
    void setWidths(const QString& widths);
    void setPanels(const QString& texts, const QString& widths) { setPanelTexts(texts), setWidths(widths); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList m_texts;
    QList<int> m_widths;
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
