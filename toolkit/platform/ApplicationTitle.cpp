#include "ApplicationTitle.h"

#include <QString>

#include <filesystem>
#include <system_error>

namespace {

std::string_view fileName(std::string_view path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string applicationTitle(std::string_view programPath)
{
    const std::string_view file = fileName(programPath);
    const std::string_view name = file.substr(0, file.find('.'));
    // A class and an icon name of nothing leave the desktop nothing to show or to match.
    if (name.empty())
        return std::string(file);
    // Lower case is a matter of characters, not bytes: the file name may be any UTF-8.
    const QString q = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (q.isEmpty())
        return std::string(file);
    const qsizetype firstLength = q.at(0).isHighSurrogate() && q.size() > 1 ? 2 : 1;
    return (q.left(firstLength) + q.mid(firstLength).toLower()).toStdString();
}

std::string programFile(std::string_view argv0)
{
    if (!fileName(argv0).empty())
        return std::string(argv0);
    std::error_code failed;
    const std::filesystem::path ran = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string(argv0) : ran.string();
}
