#include "ApplicationTitle.h"

#include <QString>

std::string applicationTitle(std::string_view programPath)
{
    const auto slash = programPath.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    // Lower case is a matter of characters, not bytes: the file name may be any UTF-8.
    const QString q = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (q.isEmpty())
        return {};
    const qsizetype firstLength = q.at(0).isHighSurrogate() && q.size() > 1 ? 2 : 1;
    return (q.left(firstLength) + q.mid(firstLength).toLower()).toStdString();
}
