// A toolkit platform plugin that the toolkit finds under its name
// ("velmora-unstartable") but cannot start: what it makes is no platform, as
// with a plugin whose hardware is missing. A test names its folder as the
// toolkit's platform folder.
#include <QObject>

class UnstartablePlatformPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "UnstartablePlatformPlugin.json")
};

#include "UnstartablePlatformPlugin.moc"
