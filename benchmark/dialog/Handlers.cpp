// The example dialog's handlers for the benchmark's toolkit program. The start-up measured ends
// at the first paint, before a person could raise any of them, so they do nothing: the window,
// its controls and its tables are the example's own.

#include "TForm1.h"

void TForm1::FormActivate(TObject*) {}
void TForm1::ColourComboSelect(TObject*) {}
void TForm1::SizeGroupClick(TObject*) {}
void TForm1::SoundCheckClick(TObject*) {}
void TForm1::VolumeTrackChange(TObject*) {}
void TForm1::ZoomBarChange(TObject*) {}
void TForm1::OKButtonClick(TObject*) {}
void TForm1::CancelButtonClick(TObject*) {}
