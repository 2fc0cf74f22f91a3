#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace formview {

class Designer;

// What keeps an edit that could not be written from being lost when formview ends. A close by
// the person (the window's, the panel's) asks what is to become of it; a termination signal or
// the session manager's save, which cannot wait for an answer, keeps the text in a recovery file
// (editing/RecoveryFile.h), and the next design session of the file offers it back.
class Recovery : public QObject {
    Q_OBJECT

public:
    explicit Recovery(Designer& designer);
    ~Recovery() override;

    // On starting to design: a text kept from a session that ended before writing it is offered
    // back, unless it is what the file holds now, when it simply goes.
    void offer(QWidget* parent = nullptr);
    // Writes the edits not yet written to their recovery file and says where on standard error;
    // returns whether there were any.
    bool keep();

private:
    // What the person chose for the edits not written, when something is being closed.
    enum class Closing { Stay, Close, End };

    bool eventFilter(QObject* watched, QEvent* e) override;
    Closing ask(QWidget* closing);
    // The text saved in a file the person names: what failed, or an empty string; `chosen` is
    // false when no file was named.
    QString saveElsewhere(QWidget* parent, bool& chosen);
    void onTermination();
    // The recovery files this session wrote go once their text is written or let go.
    void forgetKept();
    // Those of them that edits another save could not take went to since are no longer its own.
    void dropKeptAside();

    Designer& m_designer;
    bool m_asking = false;
    bool m_ending = false;
    std::vector<std::string> m_kept;
    // The text they hold.
    std::string m_keptText;
};

}  // namespace formview
