#include "ToolkitPlugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

#include <set>

namespace config {
namespace {

// What a platform plugin declares itself to be; the toolkit takes no other.
const QString kPlatformPluginKind = QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3");

// The folders the toolkit looks in for platform plugins: the one it is told
// to look in first, itself and its "platforms" folder, then the "platforms"
// folder of each of its plugin folders.
QStringList PlatformPluginFolders(const std::string& firstFolder)
{
    QStringList folders;
    if (!firstFolder.empty()) {
        const QString first = QString::fromLocal8Bit(firstFolder.c_str());
        folders << first << first + QStringLiteral("/platforms");
    }
    for (const QString& folder : QCoreApplication::libraryPaths())
        folders << folder + QStringLiteral("/platforms");
    return folders;
}

} // namespace

std::vector<std::string> InstalledToolkitPlatforms(const std::string& firstFolder)
{
    std::set<std::string> names;
    for (const QString& folder : PlatformPluginFolders(firstFolder)) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            const QJsonObject description = QPluginLoader(file.absoluteFilePath()).metaData();
            if (description.value(QStringLiteral("IID")).toString() != kPlatformPluginKind)
                continue;
            const QJsonArray keys =
                description.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
            for (const auto& key : keys)
                names.insert(key.toString().toLower().toStdString());
        }
    }
    return {names.begin(), names.end()};
}

} // namespace config
