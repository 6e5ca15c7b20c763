#include "app/XmlSelectModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tolvik {

const XmlSelectModule* LoadXmlSelectModule(std::string& error)
{
    // Only the program's own folder is looked in: a library path from the
    // environment cannot put another module in its place.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tolvik-xmlselect.so"));
    static QLibrary library;
    if (!library.isLoaded()) {
        library.setFileName(path);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library.load()) {
            error = "cannot load the XML Select module " + path.toStdString() + ": "
                    + library.errorString().toStdString();
            return nullptr;
        }
    }
    using Entry = const XmlSelectModule* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(kXmlSelectModuleEntry));
    const XmlSelectModule* module = entry ? entry() : nullptr;
    if (!module || module->version != kXmlSelectModuleVersion) {
        error = "the XML Select module " + path.toStdString() + " does not belong to this program";
        return nullptr;
    }
    return module;
}

} // namespace tolvik
