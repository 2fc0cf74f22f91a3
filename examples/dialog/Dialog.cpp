#include "TForm1.h"

// What the dialog does of its own: the colour chosen is repeated beside the combo box, the sound
// check box enables the volume's group, the volume's track bar moves the bar below it, the zoom
// bar's position shows beside it, and OK and Cancel close the window.

void TForm1::ColourComboSelect(TObject*)
{
    ChoiceLabel->setText(QStringLiteral("%1 it is").arg(ColourCombo->currentText()));
}

void TForm1::SoundCheckClick(TObject*)
{
    SoundGroup->setEnabled(SoundCheck->isChecked());
}

void TForm1::VolumeTrackChange(TObject*)
{
    VolumeBar->setPosition(VolumeTrack->Position());
}

void TForm1::ZoomBarChange(TObject*)
{
    ZoomValueLabel->setText(QStringLiteral("%1 %").arg(ZoomBar->Position()));
}

void TForm1::OKButtonClick(TObject*)
{
    close();
}

void TForm1::CancelButtonClick(TObject*)
{
    close();
}
