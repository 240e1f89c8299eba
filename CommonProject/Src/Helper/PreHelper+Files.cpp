#include "CommonProject/Src/Helper/PreHelper+Files.h"

#include <optional>

#include "foundation/DataDirectory.h"
#include "foundation/KeyedArchive.h"

namespace {

// A file name is one path component: anything that could leave the documents directory is refused.
std::optional<std::string> documentsPath(const std::string& fileName)
{
    if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos
        || fileName.find('\0') != std::string::npos)
        return std::nullopt;
    return sf::documentsDirectory() + "/" + fileName;
}

} // namespace

void PreHelper::ChangeDicToDateAndSave(const sf::Value& object, const std::string& fileName)
{
    auto path = documentsPath(fileName);
    if (!path)
        return;
    // An object the archive cannot hold must not replace the file that is there.
    std::string bytes = sf::KeyedArchive::archive(object, fileName);
    if (!bytes.empty())
        sf::writeFileAtomically(*path, bytes, 0600);
}

sf::Value PreHelper::readDataFromFileNamed(const std::string& fileName)
{
    auto path = documentsPath(fileName);
    if (!path)
        return {};
    auto bytes = sf::readWholeFile(*path);
    if (!bytes)
        return {};
    return sf::KeyedArchive::unarchive(*bytes, fileName);
}

sf::Value PreHelper::ReadDocmentsTempFile(const std::string& fileName)
{
    return readDataFromFileNamed(fileName);
}

bool PreHelper::hasFileNamed(const std::string& fileName)
{
    auto path = documentsPath(fileName);
    return path && sf::fileExists(*path);
}
