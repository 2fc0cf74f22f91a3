#include "TForm1.h"

#include <QApplication>

// What the dialog does of its own: the colour chosen is repeated beside the combo box, the sound
// check box enables the volume's group, the volume's track bar moves the bar below it, the zoom
// bar's position shows beside it, the size chosen and the hint of the control with the focus
// show in the status bar, and OK and Cancel close the window.

void TForm1::FormActivate(TObject*)
{
    // The window activates each time it is raised; the focus is followed from the first time on,
    // for as long as the panel that shows it lives.
    static const bool following = connect(qApp, &QApplication::focusChanged, HintPanel, [panel = HintPanel](QWidget*, QWidget* now) {
        // The focus may be on a part of a control, such as the edit field of a combo box.
        for (QWidget* w = now; w; w = w->parentWidget())
            if (const auto* control = dynamic_cast<const TControl*>(w)) {
                panel->setText(control->Hint());
                return;
            }
    });
    Q_UNUSED(following);
}

void TForm1::ColourComboSelect(TObject*)
{
    ChoiceLabel->setCaption(QStringLiteral("%1 it is").arg(ColourCombo->Text()));
}

void TForm1::SizeGroupClick(TObject*)
{
    SizePanel->setText(SizeGroup->Items().value(SizeGroup->ItemIndex()));
}

void TForm1::SoundCheckClick(TObject*)
{
    SoundGroup->setEnabled(SoundCheck->Checked());
}

void TForm1::VolumeTrackChange(TObject*)
{
    VolumeBar->setPosition(VolumeTrack->Position());
}

void TForm1::ZoomBarChange(TObject*)
{
    ZoomValueLabel->setCaption(QStringLiteral("%1 %").arg(ZoomBar->Position()));
}

void TForm1::OKButtonClick(TObject*)
{
    close();
}

void TForm1::CancelButtonClick(TObject*)
{
    close();
}
