#include "Recovery.h"

#include "DesignPanel.h"
#include "Designer.h"

#include "description/Files.h"
#include "tools/formview/editing/RecoveryFile.h"
#include "toolkit/form/TApplication.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace formview {

namespace {

QString nameOf(const std::string& file)
{
    return QFileInfo(QString::fromStdString(file)).fileName();
}

}  // namespace

Recovery::Recovery(Designer& designer)
    : m_designer(designer)
{
    qApp->installEventFilter(this);
    if (TApplication* application = TApplication::instance())
        application->setTermination([this] { onTermination(); });
    // The session manager's save comes before a log-off that may not wait for a question.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { keep(); });
    connect(qApp, &QGuiApplication::saveStateRequest, this, [this](QSessionManager&) { keep(); });
    // Once what the recovery files hold is written, or undone, they hold nothing to offer.
    connect(&designer, &Designer::edited, this, [this] {
        if (!m_designer.unwritten())
            forgetKept();
    });
}

Recovery::~Recovery()
{
    if (TApplication* application = TApplication::instance())
        application->setTermination({});
}

void Recovery::onTermination()
{
    m_ending = true;
    // A question open now is answered by the signal: its loop ends with the program's.
    if (keep())
        QCoreApplication::exit(1);
    else
        QCoreApplication::quit();
}

bool Recovery::keep()
{
    if (!m_designer.unwritten())
        return false;
    dropKeptAside();
    // A log-out saves, and then ends the program: the text kept once is not written and said twice.
    if (!m_kept.empty() && m_keptText == m_designer.editedText())
        return true;
    const std::string& file = m_designer.editedFile();
    const KeptRecovery kept = keepRecovery(file, m_designer.editedText(), stateFolder(), m_designer.keptAside(), m_kept);
    if (kept.path.empty()) {
        std::fprintf(stderr, "%s: error: the edits that could not be written are lost: %s\n", file.c_str(),
                     kept.failed.c_str());
    } else {
        std::fprintf(stderr, "%s: the edits that could not be written are kept in %s\n", file.c_str(), kept.path.c_str());
        if (std::find(m_kept.begin(), m_kept.end(), kept.path) == m_kept.end())
            m_kept.push_back(kept.path);
        m_keptText = m_designer.editedText();
    }
    std::fflush(stderr);
    return true;
}

void Recovery::dropKeptAside()
{
    // Taken over by edits another save could not take: those are not this session's to remove.
    const std::vector<std::string>& aside = m_designer.keptAside();
    std::erase_if(m_kept, [&aside](const std::string& path) { return std::find(aside.begin(), aside.end(), path) != aside.end(); });
    if (m_kept.empty())
        m_keptText.clear();
}

void Recovery::forgetKept()
{
    dropKeptAside();
    for (const std::string& path : m_kept)
        ::unlink(path.c_str());
    m_kept.clear();
    m_keptText.clear();
}

bool Recovery::eventFilter(QObject* watched, QEvent* e)
{
    // A quit formview did not ask for itself is the session's end (the manager's Die), which
    // closes every window and cannot wait for an answer: the edits are kept, and nothing asks.
    if (watched == qApp && e->type() == QEvent::Quit && !m_ending) {
        m_ending = true;
        keep();
        return QObject::eventFilter(watched, e);
    }
    if (e->type() != QEvent::Close || m_ending)
        return QObject::eventFilter(watched, e);
    // The native window hears of a close first and passes it on to its widget: the widget's is
    // the one to answer.
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool ours = widget && (widget == m_designer.form() || widget == m_designer.panel());
    if (!ours)
        return QObject::eventFilter(watched, e);
    if (m_asking) {
        e->ignore();
        return true;
    }
    if (!m_designer.unwritten())
        return QObject::eventFilter(watched, e);

    m_asking = true;
    const Closing answer = ask(widget);
    m_asking = false;
    if (answer == Closing::Stay) {
        e->ignore();
        return true;
    }
    if (answer == Closing::End) {
        m_ending = true;
        // Closing the panel alone would leave the window, and the edits let go, on screen.
        if (widget != m_designer.form() && m_designer.form())
            QTimer::singleShot(0, m_designer.form(), [form = m_designer.form()] { form->close(); });
    }
    return QObject::eventFilter(watched, e);
}

Recovery::Closing Recovery::ask(QWidget* closing)
{
    const QString file = nameOf(m_designer.editedFile());
    QString said = m_designer.message();
    for (;;) {
        QMessageBox box(QMessageBox::Warning, tr("formview"), tr("The edits of %1 are not written.").arg(file),
                        QMessageBox::NoButton, closing);
        box.setObjectName(QStringLiteral("formview unwritten edits"));
        QString more = tr("Try to write them again, save the text in another file, or discard them and leave %1 as "
                          "it is on disk.")
                           .arg(file);
        if (!said.isEmpty())
            more = said + QStringLiteral("\n\n") + more;
        box.setInformativeText(more);
        QPushButton* again = box.addButton(tr("Try again"), QMessageBox::AcceptRole);
        QPushButton* elsewhere = box.addButton(tr("Save elsewhere…"), QMessageBox::ActionRole);
        QPushButton* discard = box.addButton(tr("Discard the edits"), QMessageBox::DestructiveRole);
        QPushButton* back = box.addButton(tr("Go back"), QMessageBox::RejectRole);
        box.setDefaultButton(again);
        box.setEscapeButton(back);
        box.exec();
        if (m_ending)
            return Closing::End;
        const QAbstractButton* chosen = box.clickedButton();
        if (chosen == again) {
            said = QString::fromStdString(m_designer.writeAgain());
            if (said.isEmpty()) {
                forgetKept();
                return Closing::Close;
            }
            said += QLatin1Char('.');
        } else if (chosen == elsewhere) {
            bool named = false;
            said = saveElsewhere(closing, named);
            if (named && said.isEmpty()) {
                forgetKept();
                return Closing::End;
            }
        } else if (chosen == discard) {
            forgetKept();
            return Closing::End;
        } else {
            return Closing::Stay;
        }
    }
}

QString Recovery::saveElsewhere(QWidget* parent, bool& chosen)
{
    const QFileInfo file(QString::fromStdString(m_designer.editedFile()));
    QFileDialog dialog(parent, tr("Save the edits of %1 elsewhere").arg(file.fileName()), file.absolutePath());
    dialog.setObjectName(QStringLiteral("formview save elsewhere"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr("Descriptions (*.window *.layer)"), tr("Any file (*)")});
    chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (!chosen)
        return {};
    const std::string failed = desc::replaceAtomically(dialog.selectedFiles().front().toStdString(), m_designer.editedText());
    return failed.empty() ? QString() : QString::fromStdString(failed) + QLatin1Char('.');
}

void Recovery::offer(QWidget* parent)
{
    const std::string& file = m_designer.editedFile();
    const std::string path = findRecovery(file, stateFolder());
    if (path.empty())
        return;
    const auto kept = desc::readFile(path).text;
    // Not ours to judge, nor to remove: a person may look at it.
    if (!kept)
        return;
    if (const auto disk = desc::readFile(file).text; disk && *disk == *kept) {
        ::unlink(path.c_str());
        return;
    }
    const QString name = nameOf(file);
    QMessageBox box(QMessageBox::Question, tr("formview"),
                    tr("Edits of %1 were kept when formview ended before it could write them.").arg(name),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("formview kept edits"));
    QString more = tr("They are in %1. Take them up again, to write or to undo, discard them, or keep them there "
                      "for later?")
                       .arg(QString::fromStdString(path));
    // They are the whole text as it was then: taken up over a later save, they stand in place of
    // its changes too.
    const QFileInfo disk(QString::fromStdString(file));
    const QFileInfo recovered(QString::fromStdString(path));
    if (disk.lastModified() > recovered.lastModified())
        more += QStringLiteral("\n\n")
                + tr("%1 was saved after they were kept: taken up, they also undo that save's changes, which Undo "
                     "gives back.")
                      .arg(name);
    box.setInformativeText(more);
    QPushButton* take = box.addButton(tr("Take them up"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(tr("Discard them"), QMessageBox::DestructiveRole);
    QPushButton* later = box.addButton(tr("Keep them for later"), QMessageBox::RejectRole);
    box.setDefaultButton(take);
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == take) {
        // Shown and kept here now; the file stays until they are written or let go, since
        // nothing else holds them should formview end without a signal (killed, or its display
        // gone), and a signal writes them there again.
        if (m_designer.takeUnwritten(*kept)) {
            m_kept.push_back(path);
            m_keptText = *kept;
        }
    } else if (box.clickedButton() == discard) {
        ::unlink(path.c_str());
    }
}

}  // namespace formview
