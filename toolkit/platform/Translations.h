#pragma once

namespace translations {

// Qt's own texts (the edit boxes' context menu) in the user's language. The descriptions' own
// texts are never translated. Call once, after the application object exists.
void install();

}  // namespace translations
