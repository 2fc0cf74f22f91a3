#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace typeahead {

// What a list has been typed so far: letters typed close together are the start of one item's
// text. The kinds that keep it hold the parts, so that their headers name nothing more.
struct Typed {
    QString& text;
    std::chrono::steady_clock::time_point& at;
};

// The item the letters `text`, typed now, lead to from the item `current` (-1 for none) of
// `count`, or -1 where no item starts so. A new letter, or one letter again and again, goes round
// the items after the current one that start with it; more letters of one word stay on the
// current item while it still starts with them. Letters are matched whatever their case.
int nextItem(Typed typed, const QString& text, int current, int count, const std::function<QString(int)>& itemText);

}  // namespace typeahead
