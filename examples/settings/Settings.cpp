#include "TForm1.h"

// What the settings window does of its own: the menu's commands say what they did in the status
// strip, the notes' menu clears them, and OK and Cancel close the window.

void TForm1::SaveItemClick(TObject*)
{
    StatusStrip->setCaption(QStringLiteral("Saved: %1").arg(NameEdit->text()));
}

void TForm1::AboutItemClick(TObject*)
{
    StatusStrip->setCaption(QStringLiteral("A window of panels, pages, group boxes and menus"));
}

void TForm1::StatusItemClick(TObject*)
{
    StatusStrip->setVisible(StatusItem->action()->isChecked());
}

void TForm1::ZoomClick(TObject* sender)
{
    const auto* item = dynamic_cast<TMenuItem*>(sender);
    StatusStrip->setCaption(QStringLiteral("Zoom: %1").arg(item ? item->Caption().remove(QLatin1Char('&')) : QString()));
}

void TForm1::ClearItemClick(TObject*)
{
    NotesMemo->clear();
    StatusStrip->setCaption(QStringLiteral("The notes are cleared"));
}

void TForm1::OKButtonClick(TObject*)
{
    close();
}

void TForm1::CancelButtonClick(TObject*)
{
    close();
}
