#include "TForm1.h"

// The one piece of program logic: once the window first takes the focus, it is made wider.
void TForm1::FormActivate(TObject*)
{
    setWidth(842);
}
