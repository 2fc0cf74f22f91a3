// The note-line window in the user's language: the edit boxes' and the memo's own menu reads as
// Qt's translation for the locale has it, while every text the description sets stays as
// described, and the window keeps its left-to-right layout even where the language is written
// from the right. CTest runs this once per locale, with LANG set: Qt reads the locale once,
// before the application object exists.

#include "TForm1.h"
#include "WindowTest.h"

#include "toolkit/kinds/TButton.h"
#include "toolkit/kinds/TMemo.h"
#include "toolkit/kinds/TPanel.h"
#include "toolkit/kinds/TSpeedButton.h"

#include <QApplication>
#include <QLocale>

namespace {

struct Catalogue {
    QLocale::Language language;
    // Undo, Redo, Cut, Copy, Paste, Delete, Select All, as Debian's Qt translations word them.
    QStringList editMenu;
};

const Catalogue kCatalogues[] = {
    {QLocale::Japanese,
     {QStringLiteral("元に戻す(&U)"), QStringLiteral("やり直す(&R)"), QStringLiteral("切り取り(&T)"),
      QStringLiteral("コピー(&C)"), QStringLiteral("貼り付け(&P)"), QStringLiteral("削除"),
      QStringLiteral("すべてを選択")}},
    {QLocale::German,
     {QStringLiteral("&Rückgängig"), QStringLiteral("Wieder&herstellen"), QStringLiteral("&Ausschneiden"),
      QStringLiteral("&Kopieren"), QStringLiteral("Einf&ügen"), QStringLiteral("Löschen"),
      QStringLiteral("Alles auswählen")}},
    {QLocale::Hebrew,
     {QStringLiteral("&בטל"), QStringLiteral("בצע &שוב"), QStringLiteral("&גזור"), QStringLiteral("הע&תק"),
      QStringLiteral("ה&דבק"), QStringLiteral("מחק"), QStringLiteral("בחר הכל")}},
};

const Catalogue* catalogueOfTheLocale()
{
    for (const Catalogue& c : kCatalogues)
        if (c.language == QLocale().language())
            return &c;
    return nullptr;
}

template <class T>
T* control(TForm1& f, const char* name)
{
    return dynamic_cast<T*>(f.findComponent(QString::fromLatin1(name)));
}

// The texts of the menu a right-click on `target` opens, without the shortcuts Qt appends
// after a tab.
QStringList contextMenuTexts(QWidget* target)
{
    const QStringList texts = windowtest::contextMenuOf([&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &event);
    });
    QStringList labels;
    for (const QString& t : texts)
        labels << t.section(QLatin1Char('\t'), 0, 0);
    return labels;
}

}  // namespace

class SystemTextsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    const Catalogue* catalogue = nullptr;

private slots:
    void initTestCase()
    {
        catalogue = catalogueOfTheLocale();
        QVERIFY2(catalogue, qPrintable(QStringLiteral("no expected texts for the locale %1 (LANG=%2)")
                                           .arg(QLocale().name(), qEnvironmentVariable("LANG"))));
    }

    void init() { form = windowtest::showWindow(Form1); }
    void cleanup() { form.reset(); }

    void editMenusReadInTheUsersLanguage()
    {
        QCOMPARE(contextMenuTexts(control<TEdit>(*form, "Edit1")), catalogue->editMenu);
        auto* memo = control<TMemo>(*form, "Memo1");
        QVERIFY(memo);
        QCOMPARE(contextMenuTexts(memo->viewport()), catalogue->editMenu);
    }

    void descriptionTextsStayAsDescribed()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Form_8032"));
        QCOMPARE(control<TEdit>(*form, "Edit1")->text(), QStringLiteral("Edit1"));
        QCOMPARE(control<TEdit>(*form, "Edit36")->text(), QStringLiteral("Edit36"));
        QCOMPARE(control<TButton>(*form, "Button1")->text(), QStringLiteral("Button1"));
        QCOMPARE(control<TButton>(*form, "Button4")->text(), QStringLiteral("bishop s.c."));
        QCOMPARE(control<TButton>(*form, "Button6")->text(), QStringLiteral("cc."));
        QCOMPARE(control<TPanel>(*form, "Panel1")->Caption(), QStringLiteral("Panel1"));
        QCOMPARE(control<TSpeedButton>(*form, "SpeedButton4")->Caption(), QStringLiteral("xx."));
        QCOMPARE(control<TMemo>(*form, "Memo1")->Lines(), QStringList{QStringLiteral("Memo1")});
    }

    void layoutStaysLeftToRight()
    {
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        for (const char* name : {"Edit1", "Memo1", "Button6"}) {
            auto* w = dynamic_cast<QWidget*>(form->findComponent(QString::fromLatin1(name)));
            QVERIFY2(w, name);
            QVERIFY2(!w->isRightToLeft(), name);
        }
        QCOMPARE(control<TEdit>(*form, "Edit1")->geometry(), QRect(56, 8, 121, 20));
    }
};

WINDOW_TEST_MAIN(SystemTextsTest)
#include "SystemTextsTest.moc"
